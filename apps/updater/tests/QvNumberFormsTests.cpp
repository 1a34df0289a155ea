// The number forms of the settings documents and their parsers, including
// text with more digits than the width holds (the build runs under UBSan).
#include "apps/updater/Documents/QvNumberForms.h"

#include <gtest/gtest.h>

namespace QvNumberFormsTests {
namespace {

using qv::updater::NumberForm;
using qv::updater::QvNumberForms;

TEST(QvNumberForms, EachFormWritesItsText)
{
    const struct
    {
        QVariant value;
        NumberForm form;
        const char *text;
    } cases[] = {
        {1, NumberForm::Button, "0x01"},
        {0x1ab, NumberForm::Button, "0x1ab"},
        {4, NumberForm::Hid, "000004"},
        {30, NumberForm::Hid, "00001e"},
        {-1, NumberForm::Hid, "ffffffff"},
        {qlonglong(1) << 40 | 7, NumberForm::Hid, "000007"}, // 32 bits of it
        {0, NumberForm::Modifier, "0000000000"},
        {qlonglong(0x123456789aLL), NumberForm::Modifier, "123456789a"},
        {qlonglong(0x7123456789abcdefLL), NumberForm::Modifier, "7123456789abcdef"},
        {true, NumberForm::Flag, "1"},
        {0, NumberForm::Flag, "0"},
        {7, NumberForm::Flag, "1"},
        {171, NumberForm::Philips, "0xab"},
        {0.25, NumberForm::Decimal, "0.25"},
        {false, NumberForm::Decimal, "0"},
        {2565, NumberForm::Decimal, "2565"},
        {QStringLiteral("abc"), NumberForm::Hid, "abc"},
        {QStringLiteral("0x7"), NumberForm::Button, "0x7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QvNumberForms::text(c.value, c.form), QLatin1String(c.text));
    }
}

TEST(QvNumberForms, ParsersReadLeadingDigitsAndKeepLowBits)
{
    EXPECT_EQ(QvNumberForms::decimal32("7a"), 7);
    EXPECT_EQ(QvNumberForms::decimal32(" -12.5"), -12);
    EXPECT_EQ(QvNumberForms::decimal32("x1"), 0);
    EXPECT_EQ(QvNumberForms::decimal32(""), 0);
    EXPECT_EQ(QvNumberForms::decimal32("4294967297"), 1);             // 2^32 + 1
    EXPECT_EQ(QvNumberForms::decimal32("2147483648"), -2147483647 - 1); // 2^31
    EXPECT_EQ(QvNumberForms::decimal64("18446744073709551617"), 1);     // 2^64 + 1
    EXPECT_EQ(QvNumberForms::decimal64("-9223372036854775808"), std::numeric_limits<qint64>::min());
    // Far more digits than any width: defined, and the same every time.
    const QString digits(500, u'9');
    EXPECT_EQ(QvNumberForms::decimal64(digits), QvNumberForms::decimal64(digits));
    EXPECT_EQ(QvNumberForms::hex32(QString(300, u'f')), -1);

    EXPECT_EQ(QvNumberForms::hex32("00001e"), 30);
    EXPECT_EQ(QvNumberForms::hex32("0x1F"), 31);
    EXPECT_EQ(QvNumberForms::hex32(" 0xzz"), 0);
    EXPECT_EQ(QvNumberForms::hex32("100000001"), 1);
    EXPECT_EQ(QvNumberForms::hex64("123456789a"), 0x123456789aLL);
    EXPECT_EQ(QvNumberForms::hex64("0x10000000000000002"), 2);
    EXPECT_EQ(QvNumberForms::hex64("ffffffffffffffff"), -1);

    EXPECT_EQ(QvNumberForms::philips("0xab"), 171u);
    EXPECT_EQ(QvNumberForms::philips("0x0xab"), 171u);
    EXPECT_EQ(QvNumberForms::philips("0xffffffff"), 0xffffffffu);
    EXPECT_EQ(QvNumberForms::philips("none"), 0u);

    EXPECT_EQ(QvNumberForms::decimalOrPrefixedHex32("2565"), 2565);
    EXPECT_EQ(QvNumberForms::decimalOrPrefixedHex32("0xa05"), 2565);
    EXPECT_DOUBLE_EQ(QvNumberForms::real("0.25"), 0.25);
    EXPECT_DOUBLE_EQ(QvNumberForms::real("x"), 0.0);
}

} // namespace
} // namespace QvNumberFormsTests
