// Reading integers, truth values and text out of property-list values.
#include "engine/storage/QvStorageValue.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace QvStorageValueTests {

using V = QvStorageValue;

TEST(StorageValue, IntegerValueOfEveryKind)
{
    const std::pair<QVariant, qint64> cases[] = {
        {7, 7},
        {qlonglong(1) << 40, qlonglong(1) << 40},
        {-3.9, -3},
        {1e30, std::numeric_limits<qint64>::max()},
        {true, 1},
        {"05", 5},
        {" -12ab", -12},
        {"ab", 0},
        {"", 0},
        {"99999999999999999999", std::numeric_limits<qint64>::max()},
        {QVariantMap{{"a", 1}}, 0},
        {QVariant(), 0},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(V::integerValue(value), expected) << value.toString().toStdString();
}

TEST(StorageValue, DecimalTextMustBeWholeNumber)
{
    EXPECT_EQ(V::decimalText("458756"), 458756);
    EXPECT_EQ(V::decimalText(" 9 "), 9);
    EXPECT_EQ(V::decimalText("-2"), -2);
    for (const QVariant &value : {QVariant("0x03"), QVariant("9a"), QVariant(""), QVariant("left"), QVariant(9)})
        EXPECT_EQ(V::decimalText(value), std::nullopt) << value.toString().toStdString();
}

TEST(StorageValue, TruthValuesAndText)
{
    for (const QVariant &value : {QVariant(true), QVariant(2), QVariant(0.5), QVariant("YES"), QVariant("true"),
                                  QVariant("1")})
        EXPECT_TRUE(V::boolValue(value)) << value.toString().toStdString();
    for (const QVariant &value : {QVariant(false), QVariant(0), QVariant("NO"), QVariant("0"), QVariant(""),
                                  QVariant(), QVariant(QVariantList{1})})
        EXPECT_FALSE(V::boolValue(value)) << value.toString().toStdString();
    EXPECT_TRUE(V::text(7).isNull());
    EXPECT_EQ(V::text("x"), QString("x"));
    EXPECT_EQ(V::controlName(5), QString("05"));
    EXPECT_EQ(V::controlName(232), QString("232"));
}

TEST(StorageValue, MacroIdsGoToTheStoreAsTextAndComeBackAsTheyWere)
{
    const struct
    {
        QVariant engine;
        QVariant stored;
        bool comesBack; // the engine value is what the stored one reads back as
    } cases[] = {
        {qint64(7), "7", true},
        {int(0), "0", true},
        {qint64(123456789012), "123456789012", true},
        {7.0, "7", false}, // comes back as the integer 7
        {7.5, 7.5, true},
        {true, true, true},
        {"6F9619FF-8B86-D011-B42D-00C04FC964FF", "6F9619FF-8B86-D011-B42D-00C04FC964FF", true},
        {"m-1", "m-1", true},
        {"07", "07", true},
        {"-7", "-7", true},
        {"", "", true},
        {QVariant(), QVariant(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.engine.toString().toStdString());
        EXPECT_EQ(V::storedMacroId(c.engine), c.stored);
        EXPECT_EQ(V::storedMacroId(c.engine).typeId(), c.stored.typeId());
        if (c.comesBack)
            EXPECT_EQ(V::engineMacroId(c.stored), c.engine);
    }
    EXPECT_EQ(V::engineMacroId("7"), QVariant(qint64(7)));
    EXPECT_EQ(V::engineMacroId("7").typeId(), QMetaType::LongLong);
    EXPECT_EQ(V::engineMacroId("1234567890123456789").typeId(), QMetaType::QString); // too long to be sure
}

} // namespace QvStorageValueTests
} // namespace qv
