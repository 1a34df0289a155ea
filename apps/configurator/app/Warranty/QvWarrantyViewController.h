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
#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewDataSource.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewDelegate.h"

#include <QDateTime>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QStackedWidget;
class QvUpdaterChannelPoster;
class QvWarrantyInfo;
class QvWarrantyNib;
class QvWarrantyViewControllerHost;
class QvTextLimitFormatter;
class QvCell;
class QvPopupWindowWithTBG;
class QvWarrantyProductImages;

class QvWarrantyViewController : public QObject,
                                 public QvNotificationTableViewDelegate,
                                 public QvTableViewDataSource,
                                 public QvTableViewDelegate
{
    Q_OBJECT

public:
    // Channel operations and their keys.
    static constexpr int kOpRegisterWarranty = 24;
    static constexpr int kOpUpdateUserInfo = 26;
    static constexpr int kOpGetAllRegisteredDevices = 27;
    static constexpr int kOpRemoveRegistration = 29;
    static constexpr qreal kRowHeight = 75.0;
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

    // The list's data source and delegate. Row r is the value of the r-th
    // key of the content dictionary.
    int numberOfRowsInTableView(QvPlainTableView *tableView) override;
    QVariant tableViewObjectValueForTableColumnRow(QvPlainTableView *tableView, QvTableColumn *column,
                                                   int row) override;
    void tableViewSetObjectValueForTableColumnRow(QvPlainTableView *, const QVariant &, QvTableColumn *,
                                                  int) override
    {
    }
    QvCell *tableViewDataCellForTableColumnRow(QvPlainTableView *tableView, QvTableColumn *column, int row) override;
    void tableViewWillDisplayCellForTableColumnRow(QvPlainTableView *tableView, QvCell *cell, QvTableColumn *column,
                                                   int row) override;
    qreal tableViewHeightOfRow(QvPlainTableView *, int) override { return kRowHeight; }
    bool tableViewShouldSelectRow(QvPlainTableView *tableView, int row) override;
    bool tableViewShouldSelectTableColumn(QvPlainTableView *, QvTableColumn *) override { return false; }
    bool tableViewShouldFocusCellAtColumnRow(QvPlainTableView *, QvCell *, int, int) override { return false; }
    void mouseHoveredOnTableCellWithIdentifier(int row) override { (void)row; }

    // The list.
    void updateWarrantyInfoTable();
    void updateWarrantyInfoTableWithAllRegisteredDevices(const QVariantMap &reply);
    void hideTheseProductsFromTheUser();
    void downloadAndProcessProductImages();
    [[nodiscard]] static int calculateDaysRemaining(const QDateTime &from, const QDateTime &to);
    // The status column of a row: its text, and whether the proof-of-purchase
    // mark (a green " *") follows it.
    struct StatusText
    {
        QString text;
        bool proofOfPurchase = false;
    };
    [[nodiscard]] StatusText statusTextOfRow(const QVariantMap &row) const;
    [[nodiscard]] QVariantMap rowAt(int row) const;
    [[nodiscard]] QString keyAt(int row) const;

    // Removal and hiding.
    void showRemoveWarrantyRegistrationWindow();
    void clickProceedRemoveRegistration(QObject *sender);
    void clickCancelRemoveRegisration(QObject *sender);
    void removeWarrantyRegistrationWithData(const std::optional<QVariantMap> &row);
    [[nodiscard]] QvPopupWindowWithTBG *removeWarrantyRegPromptWindow() const { return mRemoveWarrantyRegPromptWindow.get(); }

    // Registration results.
    void showRegistrationCompletionStatusWithInfo(const QVariantMap &reply);
    void updateRegistrationResultCode();
    [[nodiscard]] const QVariantMap &warrantyRegResultCode() const { return mWarrantyRegResultCode; }
    void updateImageForRegistrationCompletedWindow(const std::optional<QVariantMap> &item);
    void removeRegisteredSNFromPrefList(const QString &serialNumber);
    void clickDoneRegistration(QObject *sender);
    void clickDoneAfterSuccessfulRegistration(QObject *sender);
    // "dd/MM/yyyy" of seconds since 1970 (a number or its text), local time.
    [[nodiscard]] static QString shownDate(const QVariant &seconds);
    [[nodiscard]] QvWarrantyProductImages &productImages() const { return *mProductImages; }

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
    void reloadTable();
    void buildRemovePrompt();
    void setupWebsiteLink();
    void showCompletionPicture(const QImage &picture);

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

    // The list's cells of the rows shown, made anew at each reload.
    std::map<std::pair<int, QString>, std::unique_ptr<QvCell>> mRowCells;
    // Cells of earlier reloads the table may still track (a button held
    // down while a picture arrived); let go once no button is down.
    std::vector<std::unique_ptr<QvCell>> mRetiredCells;
    std::unique_ptr<QvWarrantyProductImages> mProductImages;
    QWidget *mRemoveWarrantyRegPromptView = nullptr;
    std::unique_ptr<QvPopupWindowWithTBG> mRemoveWarrantyRegPromptWindow;
    // The product code of the item the completion page shows.
    QString mCompletionProductCode;
};
