#pragma once
// The warranty window's controller: the personal page, the three purchase
// pages, the serial-number help page and the moves between them, the
// form's checks and messages, and the requests it posts to the updater
// (registration, operation 24; the account's data, operation 26). It never
// speaks to the cloud: the updater forwards what it posts, and the main
// window controller hands it the replies. Everything runs on the main
// thread; the clicks that open pages do their work as a queued task after
// the click returns. The records carry personal data: they go to the
// updater's connection alone (the poster is the addressed one) and are
// never logged.

#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableViewDelegate.h"

#include <QDateTime>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QStackedWidget;
class QvUpdaterChannelPoster;
class QvWarrantyInfo;
class QvWarrantyNib;
class QvWarrantyViewControllerHost;
class QvTextLimitFormatter;

class QvWarrantyViewController : public QObject, public QvNotificationTableViewDelegate
{
    Q_OBJECT

public:
    // Channel operations and their keys.
    static constexpr int kOpRegisterWarranty = 24;
    static constexpr int kOpUpdateUserInfo = 26;
    static constexpr int kOpGetAllRegisteredDevices = 27;
    static constexpr const char *kRecordKey = "userInfo";
    // The label texts that steer the page flow.
    static constexpr const char *kNotAvailable = "Not Available";
    static constexpr const char *kUnknownProduct = "Unknown Product";
    // Messages.
    static constexpr const char *kNetworkNotAvailable = "*Network Not Available";
    static constexpr const char *kInvalidSerialNumber = "*Invalid product serial number.";
    static constexpr const char *kDateInFuture = "*Error. Date of purchase cannot be later than today.";
    static constexpr const char *kRequiredField = "*Required Field";
    static constexpr const char *kRequiredFields = "*Required Field(s)";
    // The support web site's address: a setting of the configurator's domain.
    static constexpr const char *kSupportSiteSetting = "SupportSiteAddress";
    static constexpr const char *kDefaultSupportSite = "https://support.quorvikhub.com";
    static constexpr const char *kContactUsPath = "/contact-us";

    explicit QvWarrantyViewController(std::shared_ptr<QvUpdaterChannelPoster> poster, QObject *parent = nullptr);
    ~QvWarrantyViewController() override;

    // Properties.
    [[nodiscard]] QWidget *view() const;
    [[nodiscard]] QvWarrantyNib &nib() const { return *mNib; }
    [[nodiscard]] QStackedWidget *_warrantyTabView() const;
    [[nodiscard]] QVariantMap &contentDictionary() { return mContentDictionary; }
    void setContentDictionary(const QVariantMap &content) { mContentDictionary = content; }
    [[nodiscard]] QvWarrantyViewControllerHost *mainViewController() const { return mMainViewController; }
    void setMainViewController(QvWarrantyViewControllerHost *host) { mMainViewController = host; }
    [[nodiscard]] const QString &savedCountry() const { return mSavedCountry; }
    [[nodiscard]] const QString &selectedDevicePID() const { return mSelectedDevicePID; }
    [[nodiscard]] const QString &currentUserEmail() const { return mCurrentUserEmail; }
    [[nodiscard]] int currentTab() const;
    // The current time of the date checks; tests put a fixed one in.
    void setCurrentTime(std::function<QDateTime()> now) { mNow = std::move(now); }

    // Prepares the view once (table delegate, spinners, contact link,
    // formatters, the list spinner).
    void awakeFromNib();

    // Starting a registration: the list row at that position, or a product
    // added by hand.
    void clickRegisterBtn(QObject *sender);
    void registerRow(int row);
    void clickAddProductBtn(QObject *sender);

    // Moving between pages.
    void showRegistrationWindowsWithFields();
    void clickNextInRegisterationBtn(QObject *sender);
    void showRegistrationWindowsPage2WithSNFields();
    void showRegistrationWindowsPage7WithOutSNFields();
    void showRegistrationWindowsPage8ForAddProduct();
    void clickProductRegCategory(QObject *sender);
    // The three layouts of the add-product page.
    void showSystemsSerialNumberAndSerialNumberFields();
    void showProductNumberFieldsOnly();
    void showProductNumberAndSerialNumberFields();
    void clickSNOrUniqueIDBtn(QObject *sender);
    void clickGoBackToPage1(QObject *sender);
    void clickGoBackToPage2(QObject *sender);
    void clickGoBackToPage3(QObject *sender);
    void closeWarrantyInfoWindow(QObject *sender);

    // Checks and markers.
    [[nodiscard]] bool isRegistrationFieldsOfPage1Valid() const;
    void showRequiredFieldsErrorMessageForPage1();
    void enableControlStateForPage1(bool enable);
    void clearAllErrorFieldsInPage1();
    void enableControlStateForPage2(bool enable);
    // Kept for the interface; nothing calls them.
    [[nodiscard]] bool isRegistrationFieldsOfPage2Valid() const;
    void showRequiredFieldsErrorMessageForPage2();
    void clearAllErrorFieldsInPage2();
    [[nodiscard]] static bool isSerialNumberFormatValidWithFirstTwoChar(const QString &first, const QString &second,
                                                                        const QString &third);
    // The test on a whole serial number (its characters 1-2, 3-4 and 5-6).
    [[nodiscard]] static bool isSerialNumberFormatValid(const QString &serialNumber);
    [[nodiscard]] static bool comparePurchaseDate(double purchaseTime, double currentTime);
    // Midnight (local time, Gregorian calendar) of the day, month position
    // and year title of the pop-ups, a day beyond the month's end rolling
    // into the next month; seconds since 1970.
    [[nodiscard]] static std::optional<double> purchaseTime(int dayIndex, int monthIndex, const QString &yearTitle);
    // Decimal text of a time, with no fraction for whole seconds.
    [[nodiscard]] static QString purchaseTimeText(double seconds);

    // Requests and replies.
    void clickSubmitRegistrationBtnFromPage3(QObject *sender);
    void clickSubmitRegistrationBtnFromPage7(QObject *sender);
    void clickSubmitRegistrationBtnFromPage8(QObject *sender);
    void updateUserInfoToTheServerWithCountryCode(const QString &countryCode);
    void queryAllRegisteredDevices();
    void updateUserInfoFromServerWithDetails(const std::optional<QVariantMap> &details);
    void setupContactUsLink();

private:
    enum class Page { WithSerialNumber, WithoutSerialNumber, AddProduct };
    struct DatePopups
    {
        QComboBox *day, *month, *year, *country;
    };

    void later(void (QvWarrantyViewController::*work)());
    [[nodiscard]] bool offline() const;
    void showTab(int tab);
    void attachFormatters();
    void moveSerialEntryTo(int tab);
    [[nodiscard]] DatePopups popupsOf(Page page) const;
    void fillDatePopups(const DatePopups &popups, const QvWarrantyInfo &info);
    void selectToday(const DatePopups &popups, const QvWarrantyInfo &info);
    [[nodiscard]] std::optional<double> purchaseTimeOf(const DatePopups &popups) const;
    [[nodiscard]] bool purchaseTimeIsValid(const std::optional<double> &time) const;
    [[nodiscard]] QString genderText() const;
    [[nodiscard]] QVariantMap registrationRecord(Page page, const QString &countryCode,
                                                 const QString &purchaseCountryCode, double purchaseTime,
                                                 const QString &serialNumber, const QString &productCode) const;
    void postRecord(int operation, const QVariantMap &record);
    void startRegistration();
    void saveCountryAndUpdateUser(const QString &countryCode);
    void showHelpForKind(int kind);

    std::shared_ptr<QvUpdaterChannelPoster> mPoster;
    std::unique_ptr<QvWarrantyNib> mNib;
    QvWarrantyViewControllerHost *mMainViewController = nullptr;
    QVariantMap mContentDictionary;
    std::function<QDateTime()> mNow;
    bool mAwoken = false;

    QString mSavedCountry;
    QString mSelectedDevicePID;
    QString mCurrentUserEmail;
    QVariantMap mWarrantyRegResultCode;
};
