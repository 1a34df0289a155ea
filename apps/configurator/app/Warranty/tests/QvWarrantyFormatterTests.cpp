#include "apps/configurator/app/Warranty/CustomTextFieldWithPointingCursor.h"
#include "apps/configurator/app/Warranty/QvWarrantyFormatters.h"
#include "apps/configurator/app/Warranty/tests/WarrantyTestFixture.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

struct FormatterCase
{
    const char *name;
    std::function<QvTextLimitFormatter *()> make;
    int limit;
    bool upperCase;
};

const FormatterCase kFormatters[] = {
    {"OnlyIntegerValueWith64MaxLengthFormatter", [] { return new OnlyIntegerValueWith64MaxLengthFormatter; }, 32,
     false},
    {"OnlyIntegerValueWith32MaxLengthFormatter", [] { return new OnlyIntegerValueWith32MaxLengthFormatter; }, 32,
     false},
    {"CustomTextFieldWith255MaxLenghtFormatter", [] { return new CustomTextFieldWith255MaxLenghtFormatter; }, 255,
     false},
    {"CustomTextFieldWith125MaxLenghtFormatter", [] { return new CustomTextFieldWith125MaxLenghtFormatter; }, 125,
     false},
    {"CustomTextFieldWith64MaxLenghtFormatter", [] { return new CustomTextFieldWith64MaxLenghtFormatter; }, 64, false},
    {"CustomTextFieldWith32MaxLenghtFormatter", [] { return new CustomTextFieldWith32MaxLenghtFormatter; }, 32, false},
    {"CustomTextFieldWith29MaxLenghtFormatter", [] { return new CustomTextFieldWith29MaxLenghtFormatter; }, 29, true},
    {"CustomTextFieldWith25MaxLenghtFormatter", [] { return new CustomTextFieldWith25MaxLenghtFormatter; }, 25, true},
};

// A text every formatter takes as it is (digits, for the phone one too).
QString digits(int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(QChar(u'0' + i % 10));
    return text;
}

bool accepts(const QvTextLimitFormatter &formatter, const QString &text)
{
    QString partial = text;
    int selection = 0;
    return formatter.isPartialStringValid(&partial, &selection, QString(), 0, nullptr);
}

TEST(WarrantyFormatters, EachTakesEmptyTextAndTextUpToItsLimitAndRefusesOneUnitMore)
{
    for (const FormatterCase &c : kFormatters) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QvTextLimitFormatter> formatter(c.make());
        EXPECT_EQ(formatter->maximumLength(), c.limit);
        EXPECT_TRUE(accepts(*formatter, QString()));
        EXPECT_TRUE(accepts(*formatter, digits(c.limit)));
        EXPECT_FALSE(accepts(*formatter, digits(c.limit + 1)));
        formatter->setMaximumLength(3);
        EXPECT_TRUE(accepts(*formatter, digits(3)));
        EXPECT_FALSE(accepts(*formatter, digits(4)));
    }
}

TEST(WarrantyFormatters, ValuesAreThePlainTextAndNothingElseIsTouched)
{
    for (const FormatterCase &c : kFormatters) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QvTextLimitFormatter> formatter(c.make());
        EXPECT_EQ(formatter->stringForObjectValue(QStringLiteral("12 ab")), QStringLiteral("12 ab"));
        QVariant value;
        QString error = QStringLiteral("untouched");
        EXPECT_TRUE(formatter->getObjectValue(&value, QStringLiteral("0042"), &error));
        EXPECT_EQ(value, QVariant(QStringLiteral("0042"))); // never parsed as a number
        EXPECT_EQ(error, QStringLiteral("untouched"));
        EXPECT_FALSE(formatter->attributedStringForObjectValue(QStringLiteral("x"), {}).has_value());
        // A refused edit leaves the selection and the error text alone.
        QString partial = digits(c.limit + 1);
        int selection = 7;
        EXPECT_FALSE(formatter->isPartialStringValid(&partial, &selection, QString(), 0, &error));
        EXPECT_EQ(selection, 7);
        EXPECT_EQ(error, QStringLiteral("untouched"));
        EXPECT_EQ(partial, digits(c.limit + 1));
    }
}

TEST(WarrantyFormatters, OnlyThePhoneFormatterLimitsCharactersAndOnlyTwoForceUpperCase)
{
    struct Text
    {
        const char *text;
        bool phone;  // the phone formatter takes it
        bool others; // the formatters without a character rule take it
    };
    const Text texts[] = {
        {"+65 (6123) 456-789", true, true},
        {"0123456789", true, true},
        {"6123A", false, true},
        {"6123.45", false, true},
        {"SW1A 1AA", false, true},
        {"#12/B; UNIT \"9\"!", false, true}, // postal code: letters and any punctuation
    };
    for (const FormatterCase &c : kFormatters) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QvTextLimitFormatter> formatter(c.make());
        const bool isPhone = QLatin1String(c.name) == QLatin1String("OnlyIntegerValueWith64MaxLengthFormatter");
        for (const Text &t : texts) {
            SCOPED_TRACE(t.text);
            EXPECT_EQ(accepts(*formatter, QString::fromUtf8(t.text)), isPhone ? t.phone : t.others);
        }
        if (isPhone)
            continue;
        // Lower case: kept, or handed back in upper case and answered NO.
        QString partial = QStringLiteral("ab1c, d");
        int selection = 4;
        EXPECT_EQ(formatter->isPartialStringValid(&partial, &selection, QStringLiteral("ab1"), 3, nullptr),
                  !c.upperCase);
        EXPECT_EQ(partial, c.upperCase ? QStringLiteral("AB1C, D") : QStringLiteral("ab1c, d"));
    }
}

TEST(WarrantyFormatters, AnUpperCasingThatWouldPassTheLimitIsRefused)
{
    CustomTextFieldWith25MaxLenghtFormatter formatter;
    // 25 units that upper-case to 26 ("ß" becomes "SS").
    QString partial = QString(24, u'A') + QChar(0x00DF);
    int selection = 25;
    EXPECT_FALSE(formatter.isPartialStringValid(&partial, &selection, QString(24, u'A'), 24, nullptr));
    EXPECT_EQ(partial, QString(24, u'A') + QChar(0x00DF));
    // With room for it, the longer form is shown.
    partial = QString(23, u'A') + QChar(0x00DF);
    EXPECT_FALSE(formatter.isPartialStringValid(&partial, &selection, QString(23, u'A'), 23, nullptr));
    EXPECT_EQ(partial, QString(23, u'A') + QStringLiteral("SS"));
}

// The formatters as the form's fields use them.
class WarrantyFieldTest : public WarrantyFormTest
{
protected:
    static void paste(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->end(false);
        field->insert(text);
    }
};

TEST_F(WarrantyFieldTest, EachFieldHasTheLimitOfItsTable)
{
    QvWarrantyNib &n = nib();
    const std::pair<QLineEdit *, int> fields[] = {
        {n.mHomePhoneNumberTxt, 32}, {n.mPostalCodeTxt, 32},       {n.mFirstNameTxt, 255},
        {n.mLastNameTxt, 255},       {n.mAddressLine1Txt, 255},    {n.mAddressLine2Txt, 255},
        {n.mCityTxt, 125},           {n.mStateTxt, 64},            {n.mSerialNumberValue3Txt, 29},
        {n.mProductNumber3Txt, 25},
    };
    for (const auto &[field, limit] : fields) {
        SCOPED_TRACE(limit);
        const auto *formatter = qobject_cast<const QvTextLimitFormatter *>(field->validator());
        ASSERT_NE(formatter, nullptr);
        EXPECT_EQ(formatter->maximumLength(), limit);
        // Up to the limit goes in; one more is refused and the text stays.
        paste(field, digits(limit - 1));
        paste(field, QStringLiteral("7"));
        EXPECT_EQ(field->text(), digits(limit - 1) + QStringLiteral("7"));
        paste(field, QStringLiteral("8"));
        EXPECT_EQ(field->text(), digits(limit - 1) + QStringLiteral("7"));
        // Deleting everything is allowed.
        field->selectAll();
        field->del();
        EXPECT_TRUE(field->text().isEmpty());
        // A paste longer than the limit is refused whole, nothing cut.
        paste(field, QStringLiteral("12"));
        paste(field, digits(limit));
        EXPECT_EQ(field->text(), QStringLiteral("12"));
        field->clear();
    }
    // The four name and address fields share one formatter.
    EXPECT_EQ(n.mFirstNameTxt->validator(), n.mAddressLine2Txt->validator());
}

TEST_F(WarrantyFieldTest, PhoneRefusesALetterOrADotAndThe33rdCharacter)
{
    QLineEdit *phone = nib().mHomePhoneNumberTxt;
    paste(phone, QStringLiteral("+1 (555) 010-99"));
    EXPECT_EQ(phone->text(), QStringLiteral("+1 (555) 010-99"));
    paste(phone, QStringLiteral("12x4"));
    paste(phone, QStringLiteral("1.2"));
    EXPECT_EQ(phone->text(), QStringLiteral("+1 (555) 010-99"));
    phone->setText(digits(32));
    paste(phone, QStringLiteral("1"));
    EXPECT_EQ(phone->text(), digits(32));
}

TEST_F(WarrantyFieldTest, PostalCodeTakesLettersAndAnyPunctuationUpTo32)
{
    QLineEdit *postalCode = nib().mPostalCodeTxt;
    const QString text = QStringLiteral("sw1a-1aa, #7/b.(x)!?;:'\"&*%$@~^_");
    ASSERT_EQ(text.size(), 32);
    paste(postalCode, text);
    EXPECT_EQ(postalCode->text(), text);
    paste(postalCode, QStringLiteral("z"));
    EXPECT_EQ(postalCode->text(), text);
}

TEST_F(WarrantyFieldTest, AddProductNumbersShowUpperCaseAtOnceAndLongLowerCasePastesAreRefused)
{
    for (QLineEdit *field : {nib().mSerialNumberValue3Txt, nib().mProductNumber3Txt}) {
        nib().view->show();
        controller->showRegistrationWindowsPage8ForAddProduct();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("ab12c"));
        EXPECT_EQ(field->text(), QStringLiteral("AB12C"));
        field->clear();
        paste(field, QString(30, u'q'));
        EXPECT_TRUE(field->text().isEmpty());
        // An upper-casing that would pass the limit is refused.
        const int limit = qobject_cast<const QvTextLimitFormatter *>(field->validator())->maximumLength();
        paste(field, QString(limit - 1, u'A'));
        paste(field, QString(QChar(0x00DF)));
        EXPECT_EQ(field->text(), QString(limit - 1, u'A'));
        field->clear();
    }
}

TEST(CustomTextFieldWithPointingCursor, ShowsThePointingHandOverItsWholeBounds)
{
    CustomTextFieldWithPointingCursor link;
    link.setText(QStringLiteral("www"));
    link.resize(400, 20); // far wider than its text
    link.resetCursorRects();
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(link.rect().contains(QPoint(390, 10)));
    EXPECT_EQ(link.childAt(390, 10), nullptr); // nothing covers it with another cursor
}

} // namespace
