// Per-model button layouts: the "Tolvane 2013" form and the mirrored
// orientation, each written and turned back.
#include "engine/storage/QvButtonLayoutConverter.h"

#include "engine/storage/tests/QvVariantMatch.h"

#include <gtest/gtest.h>

namespace qv {
namespace QvButtonLayoutConverterTests {

using C = QvButtonLayoutConverter;

TEST(TolvaneForm, ButtonsEightAndNineAreStoredAsPagedKeys)
{
    const QVariantMap profile{{"ProfileName", "A"},
                              {"Buttons", QVariantMap{{"01", "b1"}, {"08", "b8"}, {"09", "b9"}}},
                              {"QvKeys", QVariantMap{{"40", "old"}}}};
    const QVariantMap stored = C::tolvane2013ToCoreData(profile);
    EXPECT_TRUE(test::matches(stored, (QVariantMap{{"ProfileName", "A"},
                                   {"Buttons", QVariantMap{{"01", "b1"}}},
                                   {"QvKeys", QVariantMap{{"32", "b8"}, {"33", "b9"}}}})));
    EXPECT_TRUE(test::matches(C::tolvane2013FromCoreData(stored),
              (QVariantMap{{"ProfileName", "A"}, {"Buttons", QVariantMap{{"01", "b1"}, {"08", "b8"}, {"09", "b9"}}}})));
}

TEST(TolvaneForm, ProfilesWithoutTheirListsPassUnchanged)
{
    // Without "Buttons" the stored form keeps "QvKeys"; with "Buttons" but
    // neither button, "QvKeys" becomes empty.
    const QVariantMap pagedOnly{{"QvKeys", QVariantMap{{"32", "k"}}}};
    EXPECT_TRUE(test::matches(C::tolvane2013ToCoreData(pagedOnly), pagedOnly));
    EXPECT_TRUE(test::matches(C::tolvane2013ToCoreData(QVariantMap{{"Buttons", QVariantMap{{"01", "b"}}}}),
              (QVariantMap{{"Buttons", QVariantMap{{"01", "b"}}}, {"QvKeys", QVariantMap{}}})));
    // Read back, paged keys become buttons, even without stored buttons.
    EXPECT_TRUE(test::matches(C::tolvane2013FromCoreData(pagedOnly), (QVariantMap{{"Buttons", QVariantMap{{"08", "k"}}}})));
    EXPECT_TRUE(test::matches(C::tolvane2013FromCoreData(QVariantMap{{"Buttons", QVariantMap{{"01", "b"}}}}),
              (QVariantMap{{"Buttons", QVariantMap{{"01", "b"}}}})));
    EXPECT_EQ(C::tolvane2013ToCoreData(std::nullopt), QVariantMap{});
    EXPECT_EQ(C::tolvane2013FromCoreData(std::nullopt), QVariantMap{});
}

struct Layout
{
    QVariantMap buttons;
    QVariantMap qvKeys;
};

Layout mirrored(const Layout &layout, bool isSimple, bool pagedKeys)
{
    Layout result;
    C::updateButtonMappings(result.buttons, layout.buttons, layout.qvKeys, 2, isSimple);
    if (pagedKeys)
        C::updateQvKeyMappings(result.qvKeys, layout.buttons, layout.qvKeys, 2);
    else
        result.qvKeys = layout.qvKeys;
    return result;
}

TEST(MirroredOrientation, ExchangesPrimaryAndSideControls)
{
    const Layout layout{{{"01", "p"}, {"02", "q"}, {"03", "m"}, {"04", "r"}, {"05", "r5"}, {"06", "s6"},
                         {"07", "s7"}, {"08", "s"}},
                        {{"32", "k32"}, {"33", "k33"}, {"34", "t"}, {"35", "t5"}, {"36", "k36"}}};

    // Full form: side buttons and paged keys 34/35 trade places; controls
    // the exchange does not name stay where they are.
    const Layout full = mirrored(layout, false, true);
    EXPECT_TRUE(test::matches(full.buttons, (QVariantMap{{"01", "q"}, {"02", "p"}, {"03", "m"}, {"04", "t"}, {"05", "t5"},
                                         {"06", "s6"}, {"07", "s7"}, {"08", "s"}})));
    EXPECT_TRUE(test::matches(full.qvKeys,
              (QVariantMap{{"32", "k32"}, {"33", "k33"}, {"34", "r"}, {"35", "r5"}, {"36", "k36"}})));

    // Simple form: only the primary buttons trade places.
    const Layout simple = mirrored(layout, true, false);
    EXPECT_TRUE(test::matches(simple.buttons, (QVariantMap{{"01", "q"}, {"02", "p"}, {"03", "m"}, {"04", "r"}, {"05", "r5"},
                                           {"06", "s6"}, {"07", "s7"}, {"08", "s"}})));
}

TEST(MirroredOrientation, WritingTwiceGivesTheLayoutBack)
{
    const Layout layouts[] = {
        {{{"01", "p"}, {"02", "q"}, {"04", "r"}, {"08", "s"}}, {{"34", "t"}}},
        {{{"01", "p"}, {"05", "r"}, {"10", "x"}}, {{"35", "t"}, {"32", "u"}}},
        {{{"02", "q"}}, {}},
        {{}, {{"34", "t"}, {"40", "v"}}},
    };
    for (const Layout &layout : layouts) {
        for (const bool isSimple : {false, true}) {
            const Layout back = mirrored(mirrored(layout, isSimple, !isSimple), isSimple, !isSimple);
            EXPECT_TRUE(test::matches(back.buttons, layout.buttons)) << isSimple;
            EXPECT_TRUE(test::matches(back.qvKeys, layout.qvKeys)) << isSimple;
        }
    }
}

TEST(MirroredOrientation, OtherOrientationsFillNothing)
{
    const QVariantMap buttons{{"01", "p"}, {"02", "q"}};
    const QVariantMap qvKeys{{"34", "t"}};
    for (const qint32 orientation : {0, 1, 3, -2}) {
        QVariantMap filledButtons;
        QVariantMap filledKeys;
        C::updateButtonMappings(filledButtons, buttons, qvKeys, orientation, false);
        C::updateQvKeyMappings(filledKeys, buttons, qvKeys, orientation);
        EXPECT_TRUE(filledButtons.isEmpty()) << orientation;
        EXPECT_TRUE(filledKeys.isEmpty()) << orientation;
    }
}

} // namespace QvButtonLayoutConverterTests
} // namespace qv
