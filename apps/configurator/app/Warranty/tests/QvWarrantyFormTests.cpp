#include "apps/configurator/app/Warranty/tests/WarrantyTestFixture.h"

#include "Common/QvVendorID.h"
#include "apps/configurator/app/Warranty/QvWarrantyInfo.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"

#include <QButtonGroup>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>

namespace {

using Tab = QvWarrantyNib::Tab;

// Every key of the registration record but the page's own.
const QStringList kCommonRecordKeys = {
    QStringLiteral("firstName"),   QStringLiteral("lastName"),        QStringLiteral("gender"),
    QStringLiteral("city"),        QStringLiteral("country"),         QStringLiteral("line1"),
    QStringLiteral("line2"),       QStringLiteral("line3"),           QStringLiteral("name1"),
    QStringLiteral("name2"),       QStringLiteral("companyName"),     QStringLiteral("X-Warranty-Code"),
    QStringLiteral("faxPhone"),    QStringLiteral("phoneNumber"),     QStringLiteral("postalCode"),
    QStringLiteral("state"),       QStringLiteral("email"),           QStringLiteral("SN"),
    QStringLiteral("PurchaseLoc"), QStringLiteral("PurchaseCountry"), QStringLiteral("PurchaseDate"),
    QStringLiteral("ServiceCode"),
};

const QStringList kAccountRecordKeys = {
    QStringLiteral("FirstName"), QStringLiteral("LastName"), QStringLiteral("PhoneNumber"),
    QStringLiteral("Address1"),  QStringLiteral("Address2"), QStringLiteral("City"),
    QStringLiteral("State"),     QStringLiteral("Zipcode"),  QStringLiteral("Country"),
    QStringLiteral("Gender"),
};

QStringList sortedKeys(const QVariantMap &map)
{
    QStringList keys = map.keys();
    keys.sort();
    return keys;
}

QStringList withKeys(QStringList keys, const QStringList &more)
{
    keys.append(more);
    keys.sort();
    return keys;
}

double midnight(int year, int month, int day)
{
    return double(QDate(year, month, day).startOfDay(QTimeZone::systemTimeZone()).toSecsSinceEpoch());
}

class WarrantyRegistration : public WarrantyFormTest
{
protected:
    void choosePurchaseDate(QComboBox *day, QComboBox *month, QComboBox *year, int d, int m, int y)
    {
        day->setCurrentIndex(d - 1);
        month->setCurrentIndex(m - 1);
        select(year, QString::number(y));
    }
};

TEST_F(WarrantyRegistration, TheRecordOfEachPageCarriesTheFixedKeysAndOnlyTab6TheDeviceIds)
{
    fillPersonalPage();
    select(nib().mCountriesListPopup, QStringLiteral("Japan"));

    // Tab 2: a connected device with its serial number.
    addRow(QStringLiteral("AB1234567"), QStringLiteral("AB1234567"), QStringLiteral("1234"), QStringLiteral("RZ01"));
    controller->registerRow(0);
    clickNext();
    ASSERT_EQ(controller->currentTab(), Tab::kPurchaseTab);
    EXPECT_FALSE(nib().mSNOrUniqueIDTxt->isEnabled());
    EXPECT_EQ(nib().mSNOrUniqueIDTxt->text(), QStringLiteral("AB1234567"));
    // The purchase country follows the personal page.
    EXPECT_EQ(nib().mCountriesListPage2Popup->currentText(), QStringLiteral("Japan"));
    select(nib().mCountriesListPage2Popup, QStringLiteral("Germany"));
    choosePurchaseDate(nib().mDateListPopup, nib().mMonthListPopup, nib().mYearListPopup, 2, 3, 2026);
    controller->clickSubmitRegistrationBtnFromPage3(nullptr);
    EXPECT_EQ(controller->currentTab(), Tab::kProgressTab);
    EXPECT_TRUE(nib().mRegistrationProgressView->isAnimating());
    EXPECT_EQ(QvWarrantyNib::tag(nib().mDoneRegistrationBtn), int(Tab::kPurchaseTab));

    // Tab 6: a connected device without one.
    controller->contentDictionary().clear();
    addRow(QStringLiteral("row"), QStringLiteral("Not Available"), QStringLiteral("2500"));
    controller->registerRow(0);
    clickNext();
    ASSERT_EQ(controller->currentTab(), Tab::kPurchaseWithoutSerialNumberTab);
    EXPECT_TRUE(nib().mSNOrUniqueIDTxt->isEnabled());
    // The shared entry is on the page shown.
    EXPECT_EQ(nib().mSNOrUniqueIDTxt->parentWidget(), nib().warrantyTabView->currentWidget());
    nib().mSNOrUniqueIDTxt->setText(QStringLiteral("X7"));
    controller->clickSubmitRegistrationBtnFromPage7(nullptr);
    EXPECT_TRUE(nib().mSNOrUniqueIDTxt->text().isEmpty());

    // Tab 7: a product added by hand.
    addProduct();
    ASSERT_EQ(controller->currentTab(), Tab::kAddProductTab);
    chooseCategory(QStringLiteral("Mice"));
    nib().mProductNumber3Txt->setText(QStringLiteral("RZ01-0001"));
    nib().mSerialNumberValue3Txt->setText(QStringLiteral("PM2301004711"));
    controller->clickSubmitRegistrationBtnFromPage8(nullptr);
    EXPECT_TRUE(nib().mProductNumber3Txt->text().isEmpty());
    EXPECT_EQ(QvWarrantyNib::tag(nib().mDoneRegistrationBtn), int(Tab::kAddProductTab));

    const QList<QVariantMap> registrations = records(QvWarrantyViewController::kOpRegisterWarranty);
    ASSERT_EQ(registrations.size(), 3);
    for (const QVariantMap &record : registrations) {
        EXPECT_EQ(record.value(QStringLiteral("PurchaseLoc")), QVariant(QStringLiteral("Quorvik AP")));
        EXPECT_EQ(record.value(QStringLiteral("ServiceCode")), QVariant(QStringLiteral("0010")));
        EXPECT_EQ(record.value(QStringLiteral("country")), QVariant(QStringLiteral("JP")));
        EXPECT_EQ(record.value(QStringLiteral("gender")), QVariant(QStringLiteral("male")));
        EXPECT_EQ(record.value(QStringLiteral("name1")), QVariant(QStringLiteral("Ada")));
        EXPECT_EQ(record.value(QStringLiteral("faxPhone")), QVariant(QStringLiteral("+65 6123-4567")));
        EXPECT_EQ(record.value(QStringLiteral("phoneNumber")), QVariant(QStringLiteral("+65 6123-4567")));
        EXPECT_EQ(record.value(QStringLiteral("email")), QVariant(QStringLiteral("ada@example.com")));
        for (const QVariant &value : record)
            EXPECT_EQ(value.typeId(), QMetaType::QString);
    }
    const QVariantMap &withSerial = registrations[0];
    EXPECT_EQ(sortedKeys(withSerial), withKeys(kCommonRecordKeys, {QStringLiteral("ProdCode")}));
    EXPECT_EQ(withSerial.value(QStringLiteral("SN")), QVariant(QStringLiteral("AB1234567")));
    EXPECT_EQ(withSerial.value(QStringLiteral("ProdCode")), QVariant(QStringLiteral("RZ01")));
    EXPECT_EQ(withSerial.value(QStringLiteral("PurchaseCountry")), QVariant(QStringLiteral("DE")));
    EXPECT_EQ(withSerial.value(QStringLiteral("PurchaseDate")),
              QVariant(QString::number(qint64(midnight(2026, 3, 2)))));

    const QVariantMap &withoutSerial = registrations[1];
    EXPECT_EQ(sortedKeys(withoutSerial),
              withKeys(kCommonRecordKeys, {QStringLiteral("PID"), QStringLiteral("VID")}));
    EXPECT_EQ(withoutSerial.value(QStringLiteral("PID")), QVariant(QStringLiteral("2500")));
    EXPECT_EQ(withoutSerial.value(QStringLiteral("VID")), QVariant(QString::number(QvVendorID::value())));
    EXPECT_EQ(withoutSerial.value(QStringLiteral("SN")), QVariant(QStringLiteral("X7")));
    // Tab 6's pop-ups were filled when it opened: the first items.
    EXPECT_EQ(withoutSerial.value(QStringLiteral("PurchaseCountry")), QVariant(QStringLiteral("DE")));
    EXPECT_EQ(withoutSerial.value(QStringLiteral("PurchaseDate")),
              QVariant(QString::number(qint64(midnight(2024, 1, 1)))));

    const QVariantMap &added = registrations[2];
    EXPECT_EQ(sortedKeys(added), withKeys(kCommonRecordKeys, {QStringLiteral("ProdCode")}));
    EXPECT_EQ(added.value(QStringLiteral("ProdCode")), QVariant(QStringLiteral("RZ01-0001")));
    EXPECT_EQ(added.value(QStringLiteral("SN")), QVariant(QStringLiteral("PM2301004711")));
    // Today was selected on tab 7, and the purchase country follows the personal page.
    EXPECT_EQ(added.value(QStringLiteral("PurchaseDate")), QVariant(QString::number(qint64(midnight(2026, 6, 15)))));
    EXPECT_EQ(added.value(QStringLiteral("PurchaseCountry")), QVariant(QStringLiteral("JP")));

    // Each of the three sent the account record first.
    const QList<QVariantMap> accounts = records(QvWarrantyViewController::kOpUpdateUserInfo);
    ASSERT_EQ(accounts.size(), 3);
    for (const QVariantMap &account : accounts) {
        EXPECT_EQ(sortedKeys(account), [] { QStringList k = kAccountRecordKeys; k.sort(); return k; }());
        EXPECT_EQ(account.value(QStringLiteral("Country")), QVariant(QStringLiteral("JP")));
        EXPECT_EQ(account.value(QStringLiteral("Gender")), QVariant(QStringLiteral("male")));
    }
    EXPECT_EQ(controller->savedCountry(), QStringLiteral("Japan"));
}

TEST_F(WarrantyRegistration, AddProductLeadsToTab7WithBothSerialLabelsEmpty)
{
    fillPersonalPage();
    addRow(QStringLiteral("row"), QStringLiteral("Not Available"), QStringLiteral("2500"));
    controller->registerRow(0); // a row started earlier leaves nothing behind
    controller->clickAddProductBtn(nullptr);
    EXPECT_EQ(controller->currentTab(), Tab::kPersonalTab) << "the click's work waits for the click to return";
    settle();
    EXPECT_TRUE(nib().mSerialNumberValueTxt->text().isEmpty());
    EXPECT_TRUE(nib().mSerialNumberValue2Txt->text().isEmpty());
    EXPECT_EQ(nib().mProductTypeValueTxt->text(), QStringLiteral("Unknown Product"));
    EXPECT_TRUE(controller->selectedDevicePID().isEmpty());
    clickNext();
    EXPECT_EQ(controller->currentTab(), Tab::kAddProductTab);
    // Back from the help page returns here.
    controller->clickSNOrUniqueIDBtn(nullptr);
    EXPECT_EQ(controller->currentTab(), Tab::kSerialNumberHelpTab);
    controller->clickGoBackToPage3(nullptr);
    EXPECT_EQ(controller->currentTab(), Tab::kAddProductTab);
    controller->clickGoBackToPage2(nullptr);
    EXPECT_EQ(controller->currentTab(), Tab::kPersonalTab);
}

TEST_F(WarrantyRegistration, Tab7WithAShortSerialNumberNeedsBothFieldsUnlessTheHelpKindIs3)
{
    fillPersonalPage();
    addProduct();
    struct Case
    {
        const char *category;
        bool posted;
    };
    for (const Case c : {Case {"Mice", false}, Case {"Pads", true}}) {
        SCOPED_TRACE(c.category);
        chooseCategory(QLatin1String(c.category));
        nib().mProductNumber3Txt->setText(QStringLiteral("RZ02"));
        nib().mSerialNumberValue3Txt->setText(QStringLiteral("PM23010"));
        const qsizetype before = poster->posted().size();
        controller->clickSubmitRegistrationBtnFromPage8(nullptr);
        const QList<QVariantMap> posted = poster->posted().mid(before);
        if (c.posted) {
            ASSERT_EQ(posted.size(), 1) << "no account record";
            EXPECT_EQ(posted[0].value(QStringLiteral("PELLUX_UI_OPERATION")).toInt(), 24);
            EXPECT_EQ(posted[0].value(QStringLiteral("userInfo")).toMap().value(QStringLiteral("SN")),
                      QVariant(QStringLiteral("PM23010")));
            EXPECT_EQ(controller->currentTab(), Tab::kProgressTab);
        } else {
            EXPECT_TRUE(posted.isEmpty());
            EXPECT_TRUE(nib().mRequiredMsgForAddProductTxt->isVisibleTo(nib().view));
            EXPECT_EQ(nib().mRequiredMsgForAddProductTxt->text(), QStringLiteral("*Required Field(s)"));
            EXPECT_FALSE(nib().mSerialNumberValue3RequiredTxt->isHidden());
            EXPECT_FALSE(nib().mProductNumber3RequiredTxt->isHidden());
            EXPECT_EQ(controller->currentTab(), Tab::kAddProductTab);
        }
    }
}

TEST_F(WarrantyRegistration, Tab7ChecksItsFieldsAndItsLayouts)
{
    fillPersonalPage();
    addProduct();
    QvWarrantyNib &n = nib();
    struct Case
    {
        const char *category;
        const char *productNumber;
        const char *serialNumber;
        const char *message; // nullptr: posted
        bool productMarker, serialMarker;
    };
    const Case cases[] = {
        {"Mice", "", "", "*Required Field(s)", true, false},
        {"Mice", "", "PM2301004711", "*Required Field(s)", true, false},
        {"Mice", "RZ02", "P!2301004711", "*Invalid product serial number.", false, true},
        {"Mice", "RZ02", "PMAB01004711", "*Invalid product serial number.", false, true},
        {"Mouse Mats", "", "", "*Required Field(s)", true, false},
        {"Mouse Mats", "RZ03", "", nullptr, false, false},
        {"Systems", "SYS-1", "PM2301004711", nullptr, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.category) + " / " + c.productNumber + " / " + c.serialNumber);
        controller->showRegistrationWindowsPage8ForAddProduct();
        chooseCategory(QLatin1String(c.category));
        n.mProductNumber3Txt->setText(QLatin1String(c.productNumber));
        n.mSerialNumberValue3Txt->setText(QLatin1String(c.serialNumber));
        const qsizetype before = records(24).size();
        controller->clickSubmitRegistrationBtnFromPage8(nullptr);
        if (c.message) {
            EXPECT_EQ(records(24).size(), before);
            EXPECT_FALSE(n.mRequiredMsgForAddProductTxt->isHidden());
            EXPECT_EQ(n.mRequiredMsgForAddProductTxt->text(), QLatin1String(c.message));
            EXPECT_EQ(!n.mProductNumber3RequiredTxt->isHidden(), c.productMarker);
            EXPECT_EQ(!n.mSerialNumberValue3RequiredTxt->isHidden(), c.serialMarker);
        } else {
            ASSERT_EQ(records(24).size(), before + 1);
            EXPECT_EQ(records(24).last().value(QStringLiteral("ProdCode")), QVariant(QLatin1String(c.productNumber)));
            EXPECT_EQ(controller->currentTab(), Tab::kProgressTab);
        }
    }

    // The layouts: product number only, systems, both fields.
    chooseCategory(QStringLiteral("Mouse Mats"));
    EXPECT_TRUE(n.mSerialNumberValue3Txt->isHidden());
    EXPECT_TRUE(n.mSerialNumberValue3LabelTxt->isHidden());
    EXPECT_EQ(n.mSerialNumberFinderBtn->x(), 242);
    EXPECT_EQ(n.mProductNumber3LabelTxt->text(), QStringLiteral("Product Number"));
    EXPECT_EQ(n.mWarrantyProductSNLookupLabel->text(), QStringLiteral("MOUSE MATS"));
    const int finderY = n.mSerialNumberFinderBtn->y();
    chooseCategory(QStringLiteral("Systems"));
    EXPECT_FALSE(n.mSerialNumberValue3Txt->isHidden());
    EXPECT_EQ(n.mProductNumber3LabelTxt->text(), QStringLiteral("Systems Serial Number"));
    EXPECT_EQ(n.mSerialNumberFinderBtn->x(), 562) << "not left over the serial-number field";
    EXPECT_EQ(n.mWarrantyProductSNLookupLabel->text(), QStringLiteral("SYSTEMS"));
    chooseCategory(QStringLiteral("Mice"));
    EXPECT_EQ(n.mSerialNumberFinderBtn->pos(), QPoint(562, finderY));
    EXPECT_FALSE(n.mSerialNumberFinderBtn->isHidden());
    // Accessories have no help picture: no finder button.
    chooseCategory(QStringLiteral("Cables"));
    EXPECT_TRUE(n.mSerialNumberFinderBtn->isHidden());
    EXPECT_EQ(n.mWarrantyProductSNLookupLabel->text(), QStringLiteral("ACCESSORIES"));
}

TEST_F(WarrantyRegistration, OfflineEverySubmissionSaysSoAndPostsNothing)
{
    fillPersonalPage();
    addRow(QStringLiteral("AB1234567"), QStringLiteral("AB1234567"), QStringLiteral("1234"));
    controller->registerRow(0);
    clickNext();
    host.offline = true;
    controller->clickSubmitRegistrationBtnFromPage3(nullptr);
    controller->showRegistrationWindowsPage7WithOutSNFields();
    nib().mSNOrUniqueIDTxt->setText(QStringLiteral("AB1234567"));
    controller->clickSubmitRegistrationBtnFromPage7(nullptr);
    controller->showRegistrationWindowsPage8ForAddProduct();
    nib().mProductNumber3Txt->setText(QStringLiteral("RZ02"));
    controller->clickSubmitRegistrationBtnFromPage8(nullptr);
    for (QLabel *line : {nib().mNetworkNotAvailable, nib().mRequiredMsgReviewTxt, nib().mRequiredMsgForAddProductTxt}) {
        EXPECT_FALSE(line->isHidden());
        EXPECT_EQ(line->text(), QStringLiteral("*Network Not Available"));
    }
    EXPECT_TRUE(poster->posted().isEmpty());
    EXPECT_EQ(controller->currentTab(), Tab::kAddProductTab);
}

TEST_F(WarrantyRegistration, Tabs2And6RefuseWhatTheyCannotSend)
{
    fillPersonalPage();
    QvWarrantyNib &n = nib();
    addRow(QStringLiteral("row"), QString(), QStringLiteral("1234"));
    controller->registerRow(0);
    clickNext();
    ASSERT_EQ(controller->currentTab(), Tab::kPurchaseTab);
    EXPECT_TRUE(n.mSNOrUniqueIDTxt->isEnabled()) << "no serial number reported";
    for (const char *serial : {"", "AB12", "AB123", "ABCD56", "!B1234", "A 1234"}) {
        SCOPED_TRACE(serial);
        n.mSNOrUniqueIDTxt->setText(QLatin1String(serial));
        controller->clickSubmitRegistrationBtnFromPage3(nullptr);
        EXPECT_EQ(n.mNetworkNotAvailable->text(), QStringLiteral("*Invalid product serial number."));
    }
    // Tomorrow is refused, with the date marker.
    n.mSNOrUniqueIDTxt->setText(QStringLiteral("AB1234"));
    choosePurchaseDate(n.mDateListPopup, n.mMonthListPopup, n.mYearListPopup, 16, 6, 2026);
    controller->clickSubmitRegistrationBtnFromPage3(nullptr);
    EXPECT_EQ(n.mNetworkNotAvailable->text(), QStringLiteral("*Error. Date of purchase cannot be later than today."));
    EXPECT_FALSE(n.mPurchaseDateErrorTxt->isHidden());
    EXPECT_TRUE(poster->posted().isEmpty());

    // Tab 6: an empty entry, then a date in the future.
    controller->showRegistrationWindowsPage7WithOutSNFields();
    n.mSNOrUniqueIDTxt->clear();
    controller->clickSubmitRegistrationBtnFromPage7(nullptr);
    EXPECT_EQ(n.mRequiredMsgReviewTxt->text(), QStringLiteral("*Required Field"));
    EXPECT_FALSE(n.mSerialNumberTxtRequired->isHidden());
    n.mSNOrUniqueIDTxt->setText(QStringLiteral("?")); // no format test here
    choosePurchaseDate(n.mDateListPopup2, n.mMonthListPopup2, n.mYearListPopup2, 1, 1, 2027);
    controller->clickSubmitRegistrationBtnFromPage7(nullptr);
    EXPECT_EQ(n.mRequiredMsgReviewTxt->text(), QStringLiteral("*Error. Date of purchase cannot be later than today."));
    EXPECT_TRUE(n.mSerialNumberTxtRequired->isHidden());
    EXPECT_TRUE(poster->posted().isEmpty());
    choosePurchaseDate(n.mDateListPopup2, n.mMonthListPopup2, n.mYearListPopup2, 15, 6, 2026); // today
    controller->clickSubmitRegistrationBtnFromPage7(nullptr);
    EXPECT_EQ(records(24).size(), 1);
}

TEST_F(WarrantyRegistration, ThePersonalPageNeedsItsSixFields)
{
    QvWarrantyNib &n = nib();
    addRow(QStringLiteral("AB1234567"), QStringLiteral("AB1234567"), QStringLiteral("1234"));
    controller->registerRow(0);
    n.mFirstNameTxt->setText(QStringLiteral("Ada"));
    n.mCityTxt->setText(QStringLiteral("Singapore"));
    clickNext();
    EXPECT_EQ(controller->currentTab(), Tab::kPersonalTab);
    EXPECT_FALSE(n.mRequiredMsgTxt->isHidden());
    EXPECT_EQ(n.mRequiredMsgTxt->text(), QStringLiteral("*Required Field(s)"));
    const std::pair<QLabel *, bool> markers[] = {
        {n.mFirstNameTxtRequired, false},      {n.mLastNameTxtRequired, true}, {n.mHomePhoneNumberTxtRequired, true},
        {n.mAddressLine1TxtRequired, true},    {n.mCityTxtRequired, false},    {n.mPostalCodeTxtRequired, true},
        {n.mEmailAddressTxtRequired, false},   {n.mEmailAddressVerifyTxtRequired, false},
    };
    for (const auto &[marker, shown] : markers)
        EXPECT_EQ(!marker->isHidden(), shown);
    // Back to the list and in again: the markers are gone.
    controller->clickGoBackToPage1(nullptr);
    EXPECT_EQ(controller->currentTab(), Tab::kListTab);
    controller->registerRow(0);
    EXPECT_TRUE(n.mRequiredMsgTxt->isHidden());
    EXPECT_TRUE(n.mLastNameTxtRequired->isHidden());
}

TEST_F(WarrantyRegistration, AccountDataFillTheForm)
{
    QvWarrantyNib &n = nib();
    // An empty country: the country named for "SG"; no gender: female.
    controller->updateUserInfoFromServerWithDetails(QVariantMap {
        {QStringLiteral("FirstName"), QStringLiteral("Ada")},
        {QStringLiteral("Country"), QString()},
        {QStringLiteral("LoginID"), QStringLiteral("ada@example.com")},
    });
    EXPECT_EQ(n.mFirstNameTxt->text(), QStringLiteral("Ada"));
    EXPECT_EQ(n.mCountriesListPopup->currentText(), QStringLiteral("Singapore"));
    EXPECT_EQ(controller->savedCountry(), QStringLiteral("Singapore"));
    EXPECT_EQ(controller->currentUserEmail(), QStringLiteral("ada@example.com"));
    EXPECT_EQ(n.mGenderSelection->checkedId(), 1);
    // The pop-ups: sorted countries, categories, and today on tabs 2 and 7.
    EXPECT_EQ(n.mCountriesListPopup->count(), 4);
    EXPECT_EQ(n.mCountriesListPopup->itemText(0), QStringLiteral("Germany"));
    EXPECT_EQ(n.mProductRegCategoryPopupBtn->itemText(0), QStringLiteral("Cables"));
    for (QComboBox *month : {n.mMonthListPopup, n.mMonthListPopup3})
        EXPECT_EQ(month->currentText(), QStringLiteral("June"));
    for (QComboBox *day : {n.mDateListPopup, n.mDateListPopup3})
        EXPECT_EQ(day->currentText(), QStringLiteral("15"));
    for (QComboBox *year : {n.mYearListPopup, n.mYearListPopup3})
        EXPECT_EQ(year->currentText(), QStringLiteral("2026"));
    // Filled twice, nothing doubles.
    controller->updateUserInfoFromServerWithDetails(QVariantMap {{QStringLiteral("Gender"), QString()}});
    EXPECT_EQ(n.mCountriesListPopup->count(), 4);
    EXPECT_EQ(n.mDateListPopup->count(), 31);
    EXPECT_EQ(n.mGenderSelection->checkedId(), 0) << "an empty gender reads male";
    EXPECT_TRUE(n.mFirstNameTxt->text().isEmpty());

    // Nil data keep the fields and select female.
    n.mFirstNameTxt->setText(QStringLiteral("Kept"));
    controller->updateUserInfoFromServerWithDetails(std::nullopt);
    EXPECT_EQ(n.mFirstNameTxt->text(), QStringLiteral("Kept"));
    EXPECT_EQ(n.mGenderSelection->checkedId(), 1);
    EXPECT_EQ(n.mCountriesListPopup->currentText(), QStringLiteral("Singapore"));
    // A code of a known country selects it.
    controller->updateUserInfoFromServerWithDetails(QVariantMap {{QStringLiteral("Country"), QStringLiteral("US")}});
    EXPECT_EQ(n.mCountriesListPopup->currentText(), QStringLiteral("United States"));
}

TEST_F(WarrantyRegistration, AMissingCountryCodeTravelsAsTheEmptyString)
{
    // No "SG" in the list: the fallback name "Singapore" is not there to select.
    writeInfo(warrantyInfo(false));
    controller->updateUserInfoFromServerWithDetails(QVariantMap {{QStringLiteral("Country"), QStringLiteral("ZZ")}});
    EXPECT_EQ(controller->savedCountry(), QStringLiteral("Singapore"));
    EXPECT_EQ(nib().mCountriesListPopup->currentIndex(), -1);
    controller->updateUserInfoToTheServerWithCountryCode(
        QvWarrantyInfo::load().countryCode(nib().mCountriesListPopup->currentText()));
    const QList<QVariantMap> accounts = records(26);
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(sortedKeys(accounts[0]), [] { QStringList k = kAccountRecordKeys; k.sort(); return k; }());
    EXPECT_EQ(accounts[0].value(QStringLiteral("Country")), QVariant(QString()));
    for (const QVariant &value : accounts[0])
        EXPECT_EQ(value.typeId(), QMetaType::QString);
}

TEST(WarrantyChecks, SerialNumberFormat)
{
    struct Case
    {
        const char *serial;
        bool valid;
    };
    const Case cases[] = {
        {"AB1234", true},      {"ab12345678xyz", true}, {"9Z0000", true},   {"\u00c9\u03a912 34", true},
        {"AB+1-2", true},      {"AB 1 2", true},        {"ABCD56", false},  {"AB12CD", false},
        {"!B1234", false},     {"A-1234", false},       {"AB123", false},   {"", false},
        {"AB++12", false},     {"AB1 ", false},         {"AB1.12", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(QvWarrantyViewController::isSerialNumberFormatValid(QString::fromUtf8(c.serial)), c.valid);
    }
}

TEST(WarrantyChecks, PurchaseTimeIsLocalMidnightAndRollsOver)
{
    EXPECT_EQ(QvWarrantyViewController::purchaseTime(14, 5, QStringLiteral("2026")), midnight(2026, 6, 15));
    // The 31st of February is early March.
    EXPECT_EQ(QvWarrantyViewController::purchaseTime(30, 1, QStringLiteral("2026")), midnight(2026, 3, 3));
    EXPECT_EQ(QvWarrantyViewController::purchaseTime(30, 1, QStringLiteral("2024")), midnight(2024, 3, 2));
    // Nothing selected or a year that is no number: no time at all.
    EXPECT_FALSE(QvWarrantyViewController::purchaseTime(0, 0, QString()).has_value());
    EXPECT_FALSE(QvWarrantyViewController::purchaseTime(0, 0, QStringLiteral("soon")).has_value());
    EXPECT_TRUE(QvWarrantyViewController::comparePurchaseDate(100, 100));
    EXPECT_FALSE(QvWarrantyViewController::comparePurchaseDate(100.5, 100));
    EXPECT_EQ(QvWarrantyViewController::purchaseTimeText(1781474400), QStringLiteral("1781474400"));
    EXPECT_EQ(QvWarrantyViewController::purchaseTimeText(1.5), QStringLiteral("1.5"));
}

TEST_F(WarrantyRegistration, TheContactLinkAndClosingTheWindow)
{
    const QString text = nib().mContactUsTextView->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Contact Us")));
    EXPECT_TRUE(text.contains(QStringLiteral("https://support.quorvikhub.com/contact-us")));
    EXPECT_TRUE(nib().mContactUsTextView->openExternalLinks());
    // The list spinner runs until the list arrives; the proof note is hidden.
    EXPECT_TRUE(nib().mRefreshingListProgressView->isAnimating());
    EXPECT_TRUE(nib().mNeedsProofMsgDescTxt->isHidden());

    controller->closeWarrantyInfoWindow(nullptr);
    EXPECT_EQ(host.refreshes, 0) << "a window not shown is not closed";
    nib().view->show();
    controller->closeWarrantyInfoWindow(nullptr);
    EXPECT_TRUE(nib().view->isHidden());
    EXPECT_EQ(host.refreshes, 1);

    controller->queryAllRegisteredDevices();
    ASSERT_EQ(poster->posted().size(), 1);
    EXPECT_EQ(poster->posted()[0], (QVariantMap {{QStringLiteral("PELLUX_UI_OPERATION"), 27}}));
}

} // namespace

namespace {

TEST_F(WarrantyRegistration, TheBuiltInReferenceDataServeWhenTheFolderHasNone)
{
    ASSERT_TRUE(QFile::remove(resources.filePath(QStringLiteral("Warranty-Info.plist"))));
    const QvWarrantyInfo info = QvWarrantyInfo::load();
    EXPECT_EQ(info.countryName(QStringLiteral("SG")), QStringLiteral("Singapore"));
    EXPECT_EQ(info.monthTitles().size(), 12);
    EXPECT_EQ(info.dayTitles().size(), 31);
    EXPECT_TRUE(info.yearTitles().contains(QString::number(QDate::currentDate().year())));
    // Every category has a layout and a help kind of the help table.
    for (const QString &category : info.sortedCategoryNames()) {
        SCOPED_TRACE(category.toStdString());
        EXPECT_NE(info.layoutKind(category), 0);
        EXPECT_GE(info.serialNumberHelpKind(category), 1);
        EXPECT_LE(info.serialNumberHelpKind(category), 8);
    }
}

TEST_F(WarrantyRegistration, BrokenReferenceDataLeaveTheFormEmptyAndRefusingButWhole)
{
    QFile file(resources.filePath(QStringLiteral("Warranty-Info.plist")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<plist><dict><key>Countries</key>");
    file.close();
    fillPersonalPage();
    QvWarrantyNib &n = nib();
    EXPECT_EQ(n.mCountriesListPopup->count(), 0);
    EXPECT_EQ(controller->savedCountry(), QStringLiteral("Singapore"));
    addProduct();
    ASSERT_EQ(controller->currentTab(), Tab::kAddProductTab);
    n.mProductNumber3Txt->setText(QStringLiteral("RZ02"));
    controller->clickSubmitRegistrationBtnFromPage8(nullptr);
    EXPECT_EQ(n.mRequiredMsgForAddProductTxt->text(),
              QStringLiteral("*Error. Date of purchase cannot be later than today."));
    EXPECT_TRUE(poster->posted().isEmpty());
}

} // namespace
