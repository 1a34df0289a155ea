// Layers, key numbers, frames, colour scales, preset patterns and matrix sizes.
#include "engine/lighting/QvPrismelColor.h"
#include "engine/lighting/QvPrismelFrame.h"
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/QvPrismelMatrixSize.h"
#include "engine/lighting/QvPrismelPresetPatterns.h"
#include "testing/lighting-fakes/QvFakePrismelDeviceManager.h"

#include <gtest/gtest.h>

namespace qv {
namespace QvPrismelVocabularyTests {

QVariantMap keyTable(int count, const QVariant &groupid)
{
    QVariantMap keys;
    for (int column = 0; column < count; ++column) {
        QVariantMap key{{"row", 1}, {"column", column}};
        if (groupid.isValid())
            key.insert("groupid", groupid);
        keys.insert(QString::number(100 + column), key);
    }
    return keys;
}

QVariantMap layer(const QString &effect, const QVariant &enabled, const QVariantMap &keys, const QVariant &groups)
{
    QVariantMap result{{"uuid", "layer-1"}, {"effect", effect}, {"layerKeys", keys}};
    if (enabled.isValid())
        result.insert("enabled", enabled);
    if (groups.isValid())
        result.insert("groups", groups);
    return result;
}

TEST(EffectName, MatchesExactTextOnly)
{
    const std::pair<const char *, std::optional<QvPrismelEffectKind>> cases[] = {
        {"STATIC", QvPrismelEffectKind::Static},
        {"BLINK", QvPrismelEffectKind::Blink},
        {"SPECTRUM CYCLING", QvPrismelEffectKind::SpectrumCycling},
        {"BREATHING", QvPrismelEffectKind::Breathing},
        {"REACTIVE", QvPrismelEffectKind::Reactive},
        {"WAVE", QvPrismelEffectKind::Wave},
        {"STARLIGHT", QvPrismelEffectKind::Starlight},
        {"RIPPLE", QvPrismelEffectKind::Ripple},
        {"FIRE", QvPrismelEffectKind::Fire},
        {"SPECTRUM", std::nullopt},
        {"static", std::nullopt},
        {"STATIC ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[name, kind] : cases) {
        EXPECT_EQ(QvPrismelEffectName::kindOf(QString::fromLatin1(name)), kind) << name;
        if (kind) {
            EXPECT_EQ(QvPrismelEffectName::nameOf(*kind), QString::fromLatin1(name));
        }
    }
}

TEST(KeyNumber, IsRowTimesHundredPlusColumn)
{
    EXPECT_EQ(QvPrismelKeyPosition::fromKeyNumber(512), (QvPrismelKeyPosition{5, 12}));
    EXPECT_EQ((QvPrismelKeyPosition{5, 12}).keyText(), "512");
    EXPECT_EQ(QvPrismelKeyPosition::fromKeyNumber(3), (QvPrismelKeyPosition{0, 3}));
    EXPECT_EQ((QvPrismelKeyPosition{0, 3}).keyText(), "3");
    EXPECT_EQ((QvPrismelKeyPosition{6, 22}).keyNumber(), 622);
}

TEST(FrameEntry, SendsTheLowByteOfTheIntegerValue)
{
    const std::pair<double, int> cases[] = {{127.5, 127}, {300, 44}, {255, 255}, {0, 0}, {0.9, 0}, {256, 0}};
    for (const auto &[value, sent] : cases)
        EXPECT_EQ(QvPrismelFrameEntry::channelByte(value), sent) << value;
}

TEST(Frame, KeepsOneEntryPerKeyAndConvertsToTheDictionaryForm)
{
    QvPrismelFrame frame;
    frame.insert({5, 12, 1, 2, 3});
    frame.insert({0, 3, 4, 5, 6});
    frame.insert({5, 12, 7, 8, 9}); // replaces
    ASSERT_EQ(frame.size(), 2);
    EXPECT_EQ(frame.begin()->key, 3);
    EXPECT_EQ(frame.find(512)->red, 7);
    EXPECT_FALSE(frame.contains(13));

    const QVariantMap form = frame.toVariantMap();
    EXPECT_EQ(form.keys(), QStringList({"3", "512"}));
    EXPECT_EQ(form.value("512").toMap(),
              QVariantMap({{"row", 5}, {"column", 12}, {"red", 7.0}, {"green", 8.0}, {"blue", 9.0}}));
    EXPECT_EQ(QvPrismelFrame::fromVariantMap(form), frame);

    QVariantMap odd = form;
    odd.insert("x", QVariantMap{{"row", 1}, {"column", 1}});
    odd.insert("101", QVariantMap{{"row", 1}});
    odd.insert("202", QVariantMap{{"row", 2}, {"column", 2}, {"red", 255}});
    const QvPrismelFrame read = QvPrismelFrame::fromVariantMap(odd);
    EXPECT_EQ(read.size(), 3) << "keys that are not numbers and entries without a column are skipped";
    EXPECT_EQ(*read.find(202), (QvPrismelFrameEntry{2, 2, 255, 0, 0}));
    EXPECT_EQ(frame.cleared().find(512)->blue, 0);
}

struct LayerCase
{
    const char *name;
    QVariantMap layer;
    std::map<QString, int> keysPerGroup; // group id -> number of layer keys
};

void PrintTo(const LayerCase &c, std::ostream *os)
{
    *os << c.name;
}

class LayerTest : public testing::TestWithParam<LayerCase>
{
};

TEST_P(LayerTest, ShowsTheGroupsThatHaveKeys)
{
    const QMap<QString, QVariantMap> shown = QvPrismelLayer::effectSettingsByGroup(GetParam().layer);
    std::map<QString, int> counts;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        counts[it.key()] = int(it.value().value("layerKeys").toList().size());
    EXPECT_EQ(counts, GetParam().keysPerGroup);
}

const QVariantMap twoGroups{{"0", QVariantMap{{"speed", 5}}}, {"1", QVariantMap()}};

INSTANTIATE_TEST_SUITE_P(
    Layers, LayerTest,
    testing::Values(
        LayerCase{"EmptyGroupsStandForGroupZero", layer("STATIC", 1, keyTable(5, 0), QVariantMap()), {{"0", 5}}},
        LayerCase{"EmptyGroupsLightNoOtherGroup", layer("STATIC", 1, keyTable(5, 1), QVariantMap()), {}},
        LayerCase{"GroupIdAsTextIsNotLit", layer("STATIC", 1, keyTable(5, "0"), QVariantMap()), {}},
        LayerCase{"KeysWithoutGroupIdAreNotLit", layer("STATIC", 1, keyTable(5, QVariant()), QVariantMap()), {}},
        LayerCase{"EnabledMissing", layer("STATIC", QVariant(), keyTable(5, 0), QVariantMap()), {}},
        LayerCase{"EnabledZero", layer("STATIC", 0, keyTable(5, 0), QVariantMap()), {}},
        LayerCase{"UnknownEffectName", layer("SPECTRUM", 1, keyTable(5, 0), QVariantMap()), {}},
        LayerCase{"GroupsMissing", layer("STATIC", 1, keyTable(5, 0), QVariant()), {}},
        LayerCase{"GroupWithoutKeys", layer("WAVE", true, keyTable(3, 0), twoGroups), {{"0", 3}}},
        LayerCase{"RealGroupIdKeepsItsIntegerValue", layer("WAVE", 1, keyTable(2, 1.0), twoGroups), {{"1", 2}}}),
    [](const testing::TestParamInfo<LayerCase> &info) { return std::string(info.param.name); });

TEST(Layer, GivesEachGroupItsKeysAndSettings)
{
    QVariantMap keys = keyTable(2, 0);
    keys.insert("300", QVariantMap{{"row", 3}, {"column", 0}, {"groupid", 1}});
    keys.insert("9", QVariantMap{{"groupid", 1}}); // no position: still the group's, lit by nobody
    const QMap<QString, QVariantMap> shown =
        QvPrismelLayer::effectSettingsByGroup(layer("BLINK", 1, keys, twoGroups));
    ASSERT_EQ(shown.keys(), QStringList({"0", "1"}));
    EXPECT_EQ(shown["0"].value("settings").toMap(), QVariantMap({{"speed", 5}}));
    EXPECT_EQ(shown["1"].value("settings").toMap(), QVariantMap());
    EXPECT_EQ(shown["1"].value("layerKeys").toList().size(), 2);
    EXPECT_EQ(QvPrismelLayer::position(QVariantMap{{"groupid", 1}}), std::nullopt);
    EXPECT_EQ(QvPrismelLayer::position(QVariantMap{{"row", 3}, {"column", 0}}), (QvPrismelKeyPosition{3, 0}));
}

TEST(ColourScale, ReadsEachListOnTheScaleItIsStoredIn)
{
    const std::tuple<const char *, QVariantList, QvPrismelColorScale> cases[] = {
        {"stored fractions", {QVariantMap{{"red", 1}, {"green", 0.5}, {"blue", 0}}}, QvPrismelColorScale::Fraction},
        {"whole numbers", {QVariantMap{{"red", 255}, {"green", 128}, {"blue", 0}}}, QvPrismelColorScale::WholeNumber},
        {"whole numbers in a later colour",
         {QVariantMap{{"red", 0}, {"green", 0}, {"blue", 1}}, QVariantMap{{"red", 12}, {"green", 0}, {"blue", 0}}},
         QvPrismelColorScale::WholeNumber},
        {"whole numbers as text", {QVariantMap{{"red", "255"}, {"green", "0"}, {"blue", "0"}}},
         QvPrismelColorScale::WholeNumber},
        {"random entry", {QVariantMap{{"random", true}}}, QvPrismelColorScale::Fraction},
        {"empty", {}, QvPrismelColorScale::Fraction},
    };
    for (const auto &[name, colours, scale] : cases)
        EXPECT_EQ(QvPrismelColor::scaleOfColors(colours), scale) << name;

    // Whole numbers are taken as they are, fractions scaled and cut.
    const QVariantMap whole{{"red", 255}, {"green", 128}, {"blue", 0}};
    const QVariantMap fraction{{"red", 1}, {"green", 0.5}, {"blue", 0}};
    EXPECT_EQ(QvPrismelColor::gradientColor(whole, QvPrismelColorScale::WholeNumber), (QvPrismelRgb{255, 128, 0}));
    EXPECT_EQ(QvPrismelColor::gradientColor(fraction, QvPrismelColorScale::Fraction), (QvPrismelRgb{255, 127, 0}));
    const QvPrismelColor::Channels f = QvPrismelColor::fractions(whole, QvPrismelColorScale::WholeNumber);
    EXPECT_DOUBLE_EQ(f.green, 128 / 255.0);
}

TEST(PresetPatterns, HeldFormListsOneStopPerMarker)
{
    const QVariantMap input{
        {"Sunset",
         QVariantMap{{"0", QVariantMap{{"Red", 1}, {"Green", 0.5}, {"Blue", 0}}},
                     {"100", QVariantMap{{"Red", 0}, {"Blue", 1}}}}},
        {"Broken", "not a pattern"},
    };
    const QVariantMap held = QvPrismelPresetPatterns::heldForm(input);
    ASSERT_EQ(held.keys(), QStringList({"Sunset"}));
    EXPECT_EQ(held.value("Sunset").toList(),
              QVariantList({QVariantMap{{"marker", "0"}, {"red", 1}, {"green", 0.5}, {"blue", 0}},
                            QVariantMap{{"marker", "100"}, {"red", 0}, {"blue", 1}}}));
}

struct MatrixCase
{
    const char *name;
    QVariantMap product;
    QvPrismelMatrixSize expected;
};

void PrintTo(const MatrixCase &c, std::ostream *os)
{
    *os << c.name;
}

class MatrixSizeTest : public testing::TestWithParam<MatrixCase>
{
};

TEST_P(MatrixSizeTest, ReadsTheProductAndStaysWithinTheKeyMatrix)
{
    EXPECT_EQ(QvPrismelMatrixSize::fromProductProperties(GetParam().product), GetParam().expected);
    const QvFakePrismelDeviceManager manager(GetParam().product);
    EXPECT_EQ(manager.prismelMatrixMaxRow(), GetParam().expected.rows);
    EXPECT_EQ(manager.prismelMatrixMaxColumn(), GetParam().expected.columns);
    EXPECT_EQ(manager.prismelMatrixColumnEnd(), GetParam().expected.columnEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Products, MatrixSizeTest,
    testing::Values(MatrixCase{"NoSizes", {}, {6, 22, 21}},
                    MatrixCase{"ZeroMeansDefault", {{"MatrixMaxRow", 0}, {"MatrixMaxColumns", 0}}, {6, 22, 21}},
                    MatrixCase{"SevenByTwentyThree", {{"MatrixMaxRow", 7}, {"MatrixMaxColumns", 23}}, {7, 23, 22}},
                    MatrixCase{"ColumnEndValueWithoutColumns", {{"MatrixColumnEndValue", 20}}, {6, 22, 20}},
                    MatrixCase{"ColumnsWinOverColumnEndValue",
                               {{"MatrixMaxColumns", 18}, {"MatrixColumnEndValue", 20}},
                               {6, 18, 17}},
                    MatrixCase{"TooManyRowsAndColumns", {{"MatrixMaxRow", 40}, {"MatrixMaxColumns", 300}}, {7, 23, 22}},
                    MatrixCase{"ColumnEndValueTooLarge", {{"MatrixColumnEndValue", 300}}, {6, 22, 22}},
                    MatrixCase{"Negative", {{"MatrixMaxRow", -3}, {"MatrixMaxColumns", -4}}, {1, 1, 0}},
                    MatrixCase{"Unreadable", {{"MatrixMaxRow", "many"}, {"MatrixMaxColumns", QVariantList{}}},
                               {6, 22, 21}}),
    [](const testing::TestParamInfo<MatrixCase> &info) { return std::string(info.param.name); });

TEST(FakeDeviceManager, TakesLightingTransitionsOnPlatform4001Only)
{
    EXPECT_TRUE(QvFakePrismelDeviceManager({}, 0x4001).isProductSupportsLightingTransition());
    EXPECT_FALSE(QvFakePrismelDeviceManager({}, 0x4000).isProductSupportsLightingTransition());
    EXPECT_FALSE(QvFakePrismelDeviceManager({}, 0x2500).isProductSupportsLightingTransition());
    QvFakePrismelDeviceManager manager;
    EXPECT_EQ(manager.layout(), 0);
    manager.setLayout(12);
    EXPECT_EQ(manager.layout(), 12);
}

} // namespace QvPrismelVocabularyTests
} // namespace qv
