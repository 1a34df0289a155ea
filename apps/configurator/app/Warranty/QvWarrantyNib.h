#pragma once
// The warranty window's content built in code: one stacked widget whose
// page indexes are the form's tab indexes, and the controls of each page
// (the outlets the controller works with). The list, result and completion
// pages hold only what the form itself touches. The serial-number entry is
// one field shared by the two purchase pages; the controller moves it onto
// the page it shows. Main thread.

#include <QPointer>

class CustomTextFieldWithPointingCursor;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class QvCircularProgressView;
class QvWarrantyTableView;

class QvWarrantyNib
{
public:
    // Tab indexes.
    enum Tab {
        kListTab = 0,
        kPersonalTab = 1,
        kPurchaseTab = 2,
        kProgressTab = 3,
        kResultTab = 4,
        kSerialNumberHelpTab = 5,
        kPurchaseWithoutSerialNumberTab = 6,
        kAddProductTab = 7,
        kLoadingTab = 8,
        kCompletionTab = 9,
        kTabCount = 10,
    };
    static constexpr int kWidth = 760;
    static constexpr int kHeight = 500;
    // Where the serial-number entry sits on both purchase pages.
    static constexpr int kSerialEntryX = 230, kSerialEntryY = 150, kSerialEntryWidth = 260, kFieldHeight = 24;

    QvWarrantyNib();
    ~QvWarrantyNib();
    QvWarrantyNib(const QvWarrantyNib &) = delete;
    QvWarrantyNib &operator=(const QvWarrantyNib &) = delete;

    // Owns every control below; the caller may take it (setParent).
    QWidget *view = nullptr;
    QStackedWidget *warrantyTabView = nullptr;

    // List (0).
    QvWarrantyTableView *tableView = nullptr;
    QLabel *mContactUsTextView = nullptr;
    QLabel *mNeedsProofGreenIndicatorTxt = nullptr, *mNeedsProofMsgDescTxt = nullptr;

    // Personal page (1).
    QLineEdit *mFirstNameTxt = nullptr, *mLastNameTxt = nullptr, *mHomePhoneNumberTxt = nullptr,
              *mAddressLine1Txt = nullptr, *mAddressLine2Txt = nullptr, *mCityTxt = nullptr, *mStateTxt = nullptr,
              *mPostalCodeTxt = nullptr;
    // Column 0 male, column 1 female (the buttons' ids).
    QButtonGroup *mGenderSelection = nullptr;
    QRadioButton *mGenderMale = nullptr, *mGenderFemale = nullptr;
    QComboBox *mCountriesListPopup = nullptr;
    QLabel *mFirstNameTxtRequired = nullptr, *mLastNameTxtRequired = nullptr, *mHomePhoneNumberTxtRequired = nullptr,
           *mEmailAddressTxtRequired = nullptr, *mEmailAddressVerifyTxtRequired = nullptr,
           *mAddressLine1TxtRequired = nullptr, *mCityTxtRequired = nullptr, *mPostalCodeTxtRequired = nullptr,
           *mRequiredMsgTxt = nullptr;
    QPushButton *mPersonalBackBtn = nullptr, *mPersonalNextBtn = nullptr;

    // Purchase page with a serial number (2).
    QLabel *mProductTypeValueTxt = nullptr, *mSerialNumberValueTxt = nullptr, *mNetworkNotAvailable = nullptr,
           *mConfirmationImageView = nullptr, *mPurchaseDateErrorTxt = nullptr;
    QLineEdit *mSystemsSerialNumberTxt = nullptr;
    // The serial-number entry of tabs 2 and 6.
    QLineEdit *mSNOrUniqueIDTxt = nullptr;
    QComboBox *mDateListPopup = nullptr, *mMonthListPopup = nullptr, *mYearListPopup = nullptr,
              *mCountriesListPage2Popup = nullptr;
    QPushButton *mPurchaseBackBtn = nullptr, *mPurchaseSubmitBtn = nullptr;

    // Purchase page without a serial number (6).
    QLabel *mProductTypeValue2Txt = nullptr, *mSerialNumberValue2Txt = nullptr, *mSerialNumberTxtRequired = nullptr,
           *mRequiredMsgReviewTxt = nullptr;
    QComboBox *mDateListPopup2 = nullptr, *mMonthListPopup2 = nullptr, *mYearListPopup2 = nullptr,
              *mCountriesListPage2Popup2 = nullptr;
    QPushButton *mSerialNumberFinder2Btn = nullptr, *mPurchase2BackBtn = nullptr, *mPurchase2SubmitBtn = nullptr;

    // Add-product page (7).
    QComboBox *mProductRegCategoryPopupBtn = nullptr;
    QLabel *mProductNumber3LabelTxt = nullptr, *mProductNumber3RequiredTxt = nullptr,
           *mSerialNumberValue3LabelTxt = nullptr, *mSerialNumberValue3RequiredTxt = nullptr,
           *mAddProductPurchaseDateErrorTxt = nullptr, *mRequiredMsgForAddProductTxt = nullptr;
    QLineEdit *mProductNumber3Txt = nullptr, *mSerialNumberValue3Txt = nullptr, *mSNOrUniqueID3Txt = nullptr;
    QPushButton *mSerialNumberFinderBtn = nullptr, *mAddProductBackBtn = nullptr, *mAddProductSubmitBtn = nullptr;
    QComboBox *mDateListPopup3 = nullptr, *mMonthListPopup3 = nullptr, *mYearListPopup3 = nullptr,
              *mCountriesListPage2Popup3 = nullptr;

    QPushButton *mAddProductBtn = nullptr, *mCloseWarrantyBtn = nullptr;

    // Progress (3), result (4), loading (8) and completion (9).
    QvCircularProgressView *mRegistrationProgressView = nullptr, *mRefreshingListProgressView = nullptr;
    QLabel *mRegistrationStatusTxt = nullptr;
    // The result page's button (back to the page its tag names).
    QPushButton *mRegistrationResultBtn = nullptr;
    // The completion page's done button: "DONE" back to the list, "BACK" to
    // the purchase page its tag names.
    QPushButton *mDoneRegistrationBtn = nullptr;
    QLabel *mRegistrationDoneImgView = nullptr, *mRegSuccessSerialOrProductCodeLabelTxt = nullptr,
           *mRegSuccessSerialNumberTxt = nullptr, *mRegSuccessProductTypeTxt = nullptr,
           *mRegSuccessDateOfPurchaseTxt = nullptr, *mRegSuccessCountryOfPurchaseTxt = nullptr,
           *mRegSuccessCongratulationTxt = nullptr, *mRegSuccessValidityTxt = nullptr,
           *mRegSuccessMessageDescriptionTxt = nullptr, *mRegSuccessProofOfPurchaseInstructionTxt = nullptr,
           *mRegSuccessProofOfPurchaseReseller = nullptr;
    CustomTextFieldWithPointingCursor *mRegSuccessWebsiteLinkTxt = nullptr;

    // Serial-number help (5).
    QLabel *mWarrantyProductSNLookupImgview = nullptr, *mWarrantyProductSNLookupLabel = nullptr;
    QPushButton *mDoneShowingSerialNumberBtn = nullptr;

    // A button's tag (the page it leads back to).
    [[nodiscard]] static int tag(const QWidget *button);
    static void setTag(QWidget *button, int tag);

private:
    // The view may go first with the overlay that hosts it.
    QPointer<QWidget> mOwnedView;
    void buildListPage(QWidget *page);
    void buildPersonalPage(QWidget *page);
    void buildPurchasePage(QWidget *page);
    void buildProgressPage(QWidget *page);
    void buildResultPage(QWidget *page);
    void buildHelpPage(QWidget *page);
    void buildPurchaseWithoutSerialNumberPage(QWidget *page);
    void buildAddProductPage(QWidget *page);
    void buildLoadingPage(QWidget *page);
    void buildCompletionPage(QWidget *page);
};
