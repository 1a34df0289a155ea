#include "apps/configurator/app/Warranty/QvWarrantyNib.h"

#include "apps/configurator/app/Warranty/CustomTextFieldWithPointingCursor.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvWarrantyTableView.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

constexpr const char *kTagProperty = "qvTag";

// Columns and rows of the form pages.
constexpr int kLeft = 30, kLabelWidth = 190, kFieldX = 230, kFieldWidth = 260, kMarkerX = 496, kMarkerWidth = 14;
constexpr int kFirstRow = 70, kRowPitch = 34, kRowHeight = QvWarrantyNib::kFieldHeight;
constexpr int kMessageY = 416, kButtonY = 450, kButtonWidth = 110, kButtonHeight = 30;
constexpr int kDateRowY = 196, kCountryRowY = 230;

// The whole window's look: the skin's dark fill, light text, dark boxes
// with a grey outline, red markers and message lines, green buttons.
constexpr const char *kStyleSheet = R"(
QWidget#QvWarrantyView { background: rgb(45, 45, 45); }
QLabel { color: rgb(200, 200, 200); }
QLabel[qvRole="title"] { color: white; }
QLabel[qvRole="error"] { color: rgb(230, 40, 40); }
QLineEdit, QComboBox { background: rgb(30, 30, 30); color: rgb(220, 220, 220);
                       border: 1px solid rgb(150, 150, 150); padding: 1px 4px; }
QLineEdit:disabled { color: rgb(150, 150, 150); }
QComboBox QAbstractItemView { background: rgb(30, 30, 30); color: rgb(220, 220, 220);
                              selection-background-color: rgb(0, 100, 0); }
QRadioButton { color: rgb(200, 200, 200); }
QPushButton { background: rgb(0, 150, 0); color: white; border: none; padding: 2px 8px; }
QPushButton:pressed { background: rgb(0, 100, 0); }
QPushButton[qvRole="secondary"] { background: rgb(70, 70, 70); }
)";

QFont regularFont(double size)
{
    if (auto font = QvFont::getDefaultRegularFont(float(size)))
        return *font;
    return QvFont::systemFontOfSize(float(size));
}

QFont boldFont(double size)
{
    if (auto font = QvFont::getDefaultBoldFont(float(size)))
        return *font;
    QFont font = QvFont::systemFontOfSize(float(size));
    font.setBold(true);
    return font;
}

QLabel *label(QWidget *page, const QString &text, const QRect &frame, double size = 12)
{
    auto *field = new QLabel(text, page);
    field->setGeometry(frame);
    field->setFont(regularFont(size));
    return field;
}

QLabel *title(QWidget *page, const QString &text)
{
    QLabel *field = label(page, text, QRect(kLeft, 20, QvWarrantyNib::kWidth - 2 * kLeft, 30));
    field->setFont(boldFont(18));
    field->setProperty("qvRole", "title");
    return field;
}

QLabel *rowLabel(QWidget *page, const QString &text, int y)
{
    return label(page, text, QRect(kLeft, y, kLabelWidth, kRowHeight));
}

QLabel *marker(QWidget *page, int x, int y)
{
    QLabel *field = label(page, QStringLiteral("*"), QRect(x, y, kMarkerWidth, kRowHeight), 14);
    field->setProperty("qvRole", "error");
    field->hide();
    return field;
}

QLabel *messageLine(QWidget *page)
{
    QLabel *field = label(page, QString(), QRect(kLeft, kMessageY, QvWarrantyNib::kWidth - 2 * kLeft, kRowHeight));
    field->setProperty("qvRole", "error");
    field->hide();
    return field;
}

QLineEdit *field(QWidget *page, const QRect &frame)
{
    auto *edit = new QLineEdit(page);
    edit->setGeometry(frame);
    edit->setFont(regularFont(12));
    return edit;
}

QLineEdit *rowField(QWidget *page, int y)
{
    return field(page, QRect(kFieldX, y, kFieldWidth, kRowHeight));
}

QComboBox *popup(QWidget *page, const QRect &frame)
{
    auto *box = new QComboBox(page);
    box->setGeometry(frame);
    box->setFont(regularFont(12));
    return box;
}

QPushButton *button(QWidget *page, const QString &text, const QRect &frame, bool secondary = false)
{
    auto *push = new QPushButton(text, page);
    push->setGeometry(frame);
    push->setFont(boldFont(12));
    push->setCursor(Qt::PointingHandCursor);
    if (secondary)
        push->setProperty("qvRole", "secondary");
    return push;
}

QPushButton *backButton(QWidget *page)
{
    return button(page, QStringLiteral("BACK"), QRect(kLeft, kButtonY, kButtonWidth, kButtonHeight), true);
}

QPushButton *forwardButton(QWidget *page, const QString &text)
{
    return button(page, text,
                  QRect(QvWarrantyNib::kWidth - kLeft - kButtonWidth, kButtonY, kButtonWidth, kButtonHeight));
}

struct DateRow
{
    QComboBox *day, *month, *year;
};

// Day, month and year pop-ups of the date of purchase, and its marker.
DateRow dateRow(QWidget *page, int y, QLabel **dateMarker)
{
    rowLabel(page, QStringLiteral("Date of Purchase"), y);
    DateRow row {popup(page, QRect(kFieldX, y, 60, kRowHeight)), popup(page, QRect(kFieldX + 66, y, 114, kRowHeight)),
                 popup(page, QRect(kFieldX + 186, y, 74, kRowHeight))};
    if (dateMarker)
        *dateMarker = marker(page, kMarkerX, y);
    return row;
}

QComboBox *countryRow(QWidget *page, int y, const QString &text)
{
    rowLabel(page, text, y);
    return popup(page, QRect(kFieldX, y, kFieldWidth, kRowHeight));
}

QvCircularProgressView *spinner(QWidget *page)
{
    auto *view = new QvCircularProgressView(page);
    view->setGeometry(QRect((QvWarrantyNib::kWidth - 60) / 2, 190, 60, 60));
    return view;
}

} // namespace

int QvWarrantyNib::tag(const QWidget *button)
{
    return button ? button->property(kTagProperty).toInt() : 0;
}

void QvWarrantyNib::setTag(QWidget *button, int tag)
{
    if (button)
        button->setProperty(kTagProperty, tag);
}

QvWarrantyNib::QvWarrantyNib()
{
    view = new QWidget;
    mOwnedView = view;
    view->setObjectName(QStringLiteral("QvWarrantyView"));
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(QLatin1String(kStyleSheet));
    view->resize(kWidth, kHeight);
    warrantyTabView = new QStackedWidget(view);
    warrantyTabView->setGeometry(0, 0, kWidth, kHeight);

    void (QvWarrantyNib::*builders[kTabCount])(QWidget *) = {
        &QvWarrantyNib::buildListPage,     &QvWarrantyNib::buildPersonalPage,
        &QvWarrantyNib::buildPurchasePage, &QvWarrantyNib::buildProgressPage,
        &QvWarrantyNib::buildResultPage,   &QvWarrantyNib::buildHelpPage,
        &QvWarrantyNib::buildPurchaseWithoutSerialNumberPage, &QvWarrantyNib::buildAddProductPage,
        &QvWarrantyNib::buildLoadingPage,  &QvWarrantyNib::buildCompletionPage,
    };
    for (auto builder : builders) {
        auto *page = new QWidget;
        (this->*builder)(page);
        warrantyTabView->addWidget(page);
    }
}

QvWarrantyNib::~QvWarrantyNib()
{
    delete mOwnedView.data();
}

void QvWarrantyNib::buildListPage(QWidget *page)
{
    title(page, QStringLiteral("WARRANTY STATUS"));
    // Column titles over the rows; the columns' identifiers are their titles.
    constexpr int kTableY = 84, kTableHeight = 316;
    const std::pair<const char *, int> columns[] = {{"ICON", 100}, {"DEVICE", 300}, {"STATUS", 240}, {"ACTION", 60}};
    QVariantList columnValues;
    int x = kLeft;
    for (const auto &[name, width] : columns) {
        const QString identifier = QLatin1String(name);
        columnValues.append(QVariantMap {{QvNibKey::identifier, identifier},
                                         {QvNibKey::title, identifier},
                                         {QvNibKey::width, qreal(width)}});
        if (identifier == QLatin1String("DEVICE") || identifier == QLatin1String("STATUS")) {
            QLabel *heading = label(page, identifier, QRect(x, kTableY - 24, width, 20), 12);
            heading->setProperty("qvRole", "title");
        }
        x += width;
    }
    tableView = new QvWarrantyTableView(page);
    tableView->initWithCoder({{QvNibKey::frame, QRectF(kLeft, kTableY, kWidth - 2 * kLeft, kTableHeight)},
                              {QvNibKey::columns, columnValues},
                              {QvNibKey::rowHeight, 75.0}});
    tableView->setGeometry(kLeft, kTableY, kWidth - 2 * kLeft, kTableHeight);
    mNeedsProofGreenIndicatorTxt = label(page, QStringLiteral("*"), QRect(kLeft, 406, 14, 20));
    mNeedsProofGreenIndicatorTxt->setStyleSheet(QStringLiteral("color: rgb(0, 200, 0);"));
    mNeedsProofMsgDescTxt = label(page, QStringLiteral("Proof of purchase still required for warranty claims."),
                                  QRect(kLeft + 20, 406, 500, 20), 11);
    mContactUsTextView = label(page, QString(), QRect(kLeft, kButtonY + 6, 120, 20), 11);
    mAddProductBtn = button(page, QStringLiteral("ADD PRODUCT"),
                            QRect(kWidth - kLeft - 2 * kButtonWidth - 40, kButtonY, kButtonWidth + 30, kButtonHeight));
    mCloseWarrantyBtn = forwardButton(page, QStringLiteral("CLOSE"));
    mCloseWarrantyBtn->setProperty("qvRole", "secondary");
}

void QvWarrantyNib::buildPersonalPage(QWidget *page)
{
    title(page, QStringLiteral("PERSONAL INFORMATION"));
    int y = kFirstRow;
    auto row = [&](const QString &text, QLineEdit **edit, QLabel **required) {
        rowLabel(page, text, y);
        *edit = rowField(page, y);
        if (required)
            *required = marker(page, kMarkerX, y);
        y += kRowPitch;
    };
    row(QStringLiteral("First Name"), &mFirstNameTxt, &mFirstNameTxtRequired);
    row(QStringLiteral("Last Name"), &mLastNameTxt, &mLastNameTxtRequired);
    rowLabel(page, QStringLiteral("Gender"), y);
    mGenderMale = new QRadioButton(QStringLiteral("Male"), page);
    mGenderMale->setGeometry(kFieldX, y, 90, kRowHeight);
    mGenderFemale = new QRadioButton(QStringLiteral("Female"), page);
    mGenderFemale->setGeometry(kFieldX + 100, y, 100, kRowHeight);
    for (QRadioButton *radio : {mGenderMale, mGenderFemale})
        radio->setFont(regularFont(12));
    mGenderSelection = new QButtonGroup(page);
    mGenderSelection->addButton(mGenderMale, 0);
    mGenderSelection->addButton(mGenderFemale, 1);
    mGenderFemale->setChecked(true);
    y += kRowPitch;
    row(QStringLiteral("Phone Number"), &mHomePhoneNumberTxt, &mHomePhoneNumberTxtRequired);
    row(QStringLiteral("Address Line 1"), &mAddressLine1Txt, &mAddressLine1TxtRequired);
    row(QStringLiteral("Address Line 2 (optional)"), &mAddressLine2Txt, nullptr);
    row(QStringLiteral("City"), &mCityTxt, &mCityTxtRequired);
    row(QStringLiteral("State (optional)"), &mStateTxt, nullptr);
    row(QStringLiteral("Postal Code"), &mPostalCodeTxt, &mPostalCodeTxtRequired);
    mCountriesListPopup = countryRow(page, y, QStringLiteral("Country"));
    // The e-mail markers are only ever hidden.
    mEmailAddressTxtRequired = marker(page, kMarkerX + 20, kFirstRow);
    mEmailAddressVerifyTxtRequired = marker(page, kMarkerX + 20, kFirstRow + kRowPitch);
    mRequiredMsgTxt = messageLine(page);
    mPersonalBackBtn = backButton(page);
    mPersonalNextBtn = forwardButton(page, QStringLiteral("NEXT"));
}

void QvWarrantyNib::buildPurchasePage(QWidget *page)
{
    title(page, QStringLiteral("PRODUCT REGISTRATION"));
    rowLabel(page, QStringLiteral("Product"), kFirstRow);
    mProductTypeValueTxt = label(page, QString(), QRect(kFieldX, kFirstRow, kFieldWidth, kRowHeight));
    rowLabel(page, QStringLiteral("Serial Number"), kFirstRow + kRowPitch);
    mSerialNumberValueTxt = label(page, QString(), QRect(kFieldX, kFirstRow + kRowPitch, kFieldWidth, kRowHeight));
    rowLabel(page, QStringLiteral("Enter Serial Number"), kSerialEntryY);
    mSNOrUniqueIDTxt = field(page, QRect(kSerialEntryX, kSerialEntryY, kSerialEntryWidth, kFieldHeight));
    // Emptied and focused, never read: kept out of sight.
    mSystemsSerialNumberTxt = field(page, QRect(kFieldX, kSerialEntryY, kFieldWidth, kRowHeight));
    mSystemsSerialNumberTxt->hide();
    const DateRow date = dateRow(page, kDateRowY, &mPurchaseDateErrorTxt);
    mDateListPopup = date.day;
    mMonthListPopup = date.month;
    mYearListPopup = date.year;
    mCountriesListPage2Popup = countryRow(page, kCountryRowY, QStringLiteral("Country of Purchase"));
    mConfirmationImageView = label(page, QString(), QRect(540, kFirstRow, 180, 180));
    mConfirmationImageView->setAlignment(Qt::AlignCenter);
    mNetworkNotAvailable = messageLine(page);
    mPurchaseBackBtn = backButton(page);
    mPurchaseSubmitBtn = forwardButton(page, QStringLiteral("SUBMIT"));
}

void QvWarrantyNib::buildProgressPage(QWidget *page)
{
    title(page, QStringLiteral("PRODUCT REGISTRATION"));
    mRegistrationProgressView = spinner(page);
    label(page, QStringLiteral("Registering your product..."), QRect(kLeft, 270, kWidth - 2 * kLeft, kRowHeight))
        ->setAlignment(Qt::AlignCenter);
}

void QvWarrantyNib::buildResultPage(QWidget *page)
{
    title(page, QStringLiteral("PRODUCT REGISTRATION"));
    mRegistrationStatusTxt = label(page, QString(), QRect(kLeft, 200, kWidth - 2 * kLeft, 40), 14);
    mRegistrationStatusTxt->setAlignment(Qt::AlignCenter);
    mRegistrationStatusTxt->setWordWrap(true);
    mRegistrationResultBtn = forwardButton(page, QStringLiteral("BACK"));
}

void QvWarrantyNib::buildHelpPage(QWidget *page)
{
    mWarrantyProductSNLookupLabel = title(page, QString());
    label(page, QStringLiteral("Where to find the serial number"), QRect(kLeft, 50, kWidth - 2 * kLeft, kRowHeight));
    mWarrantyProductSNLookupImgview = label(page, QString(), QRect((kWidth - 420) / 2, 90, 420, 300));
    mWarrantyProductSNLookupImgview->setAlignment(Qt::AlignCenter);
    mDoneShowingSerialNumberBtn = backButton(page);
    mDoneShowingSerialNumberBtn->setText(QStringLiteral("RETURN"));
}

void QvWarrantyNib::buildPurchaseWithoutSerialNumberPage(QWidget *page)
{
    title(page, QStringLiteral("PRODUCT REGISTRATION"));
    rowLabel(page, QStringLiteral("Product"), kFirstRow);
    mProductTypeValue2Txt = label(page, QString(), QRect(kFieldX, kFirstRow, kFieldWidth, kRowHeight));
    rowLabel(page, QStringLiteral("Serial Number"), kFirstRow + kRowPitch);
    mSerialNumberValue2Txt = label(page, QString(), QRect(kFieldX, kFirstRow + kRowPitch, kFieldWidth, kRowHeight));
    rowLabel(page, QStringLiteral("Enter Serial Number"), kSerialEntryY);
    mSerialNumberTxtRequired = marker(page, kMarkerX, kSerialEntryY);
    mSerialNumberFinder2Btn = button(page, QStringLiteral("WHERE IS IT?"),
                                     QRect(kMarkerX + 20, kSerialEntryY, 130, kRowHeight), true);
    const DateRow date = dateRow(page, kDateRowY, nullptr);
    mDateListPopup2 = date.day;
    mMonthListPopup2 = date.month;
    mYearListPopup2 = date.year;
    mCountriesListPage2Popup2 = countryRow(page, kCountryRowY, QStringLiteral("Country of Purchase"));
    mRequiredMsgReviewTxt = messageLine(page);
    mPurchase2BackBtn = backButton(page);
    mPurchase2SubmitBtn = forwardButton(page, QStringLiteral("SUBMIT"));
}

void QvWarrantyNib::buildAddProductPage(QWidget *page)
{
    title(page, QStringLiteral("ADD PRODUCT"));
    rowLabel(page, QStringLiteral("Product Category"), kFirstRow);
    mProductRegCategoryPopupBtn = popup(page, QRect(kFieldX, kFirstRow, kFieldWidth, kRowHeight));
    constexpr int labelY = 116, fieldY = 140;
    mProductNumber3LabelTxt = label(page, QStringLiteral("Product Number"), QRect(kLeft, labelY, 190, 20));
    mProductNumber3Txt = field(page, QRect(kLeft, fieldY, 190, kRowHeight));
    mProductNumber3RequiredTxt = marker(page, kLeft + 194, fieldY);
    mSerialNumberValue3LabelTxt = label(page, QStringLiteral("Serial Number"), QRect(340, labelY, 200, 20));
    mSerialNumberValue3Txt = field(page, QRect(340, fieldY, 200, kRowHeight));
    mSerialNumberValue3RequiredTxt = marker(page, 544, fieldY);
    mSerialNumberFinderBtn = button(page, QStringLiteral("WHERE IS IT?"), QRect(562, fieldY, 150, kRowHeight), true);
    // Focused when the page opens, never read: kept out of sight.
    mSNOrUniqueID3Txt = field(page, QRect(kFieldX, fieldY, kFieldWidth, kRowHeight));
    mSNOrUniqueID3Txt->hide();
    const DateRow date = dateRow(page, kDateRowY, &mAddProductPurchaseDateErrorTxt);
    mDateListPopup3 = date.day;
    mMonthListPopup3 = date.month;
    mYearListPopup3 = date.year;
    mCountriesListPage2Popup3 = countryRow(page, kCountryRowY, QStringLiteral("Country of Purchase"));
    mRequiredMsgForAddProductTxt = messageLine(page);
    mAddProductBackBtn = backButton(page);
    mAddProductSubmitBtn = forwardButton(page, QStringLiteral("SUBMIT"));
}

void QvWarrantyNib::buildLoadingPage(QWidget *page)
{
    title(page, QStringLiteral("WARRANTY STATUS"));
    mRefreshingListProgressView = spinner(page);
    label(page, QStringLiteral("Loading your products..."), QRect(kLeft, 270, kWidth - 2 * kLeft, kRowHeight))
        ->setAlignment(Qt::AlignCenter);
}

void QvWarrantyNib::buildCompletionPage(QWidget *page)
{
    title(page, QStringLiteral("PRODUCT REGISTRATION"));
    constexpr int kPictureY = 70, kTextX = kLeft + 105, kTextWidth = kWidth - kTextX - kLeft;
    mRegistrationDoneImgView = label(page, QString(), QRect(kLeft, kPictureY, 85, 65));
    mRegSuccessCongratulationTxt = label(page, QString(), QRect(kTextX, kPictureY, kTextWidth, 44), 13);
    mRegSuccessCongratulationTxt->setWordWrap(true);
    mRegSuccessCongratulationTxt->setProperty("qvRole", "title");
    constexpr int kRowsY = 160, kValueX = kTextX + 190, kValueWidth = kWidth - kValueX - kLeft;
    mRegSuccessSerialOrProductCodeLabelTxt =
        label(page, QStringLiteral("Serial Number            :"), QRect(kTextX, kRowsY, 185, kRowHeight));
    mRegSuccessSerialNumberTxt = label(page, QString(), QRect(kValueX, kRowsY, kValueWidth, kRowHeight));
    label(page, QStringLiteral("Product Type               :"), QRect(kTextX, kRowsY + kRowPitch, 185, kRowHeight));
    mRegSuccessProductTypeTxt = label(page, QString(), QRect(kValueX, kRowsY + kRowPitch, kValueWidth, kRowHeight));
    label(page, QStringLiteral("Date of Purchase         :"), QRect(kTextX, kRowsY + 2 * kRowPitch, 185, kRowHeight));
    mRegSuccessDateOfPurchaseTxt =
        label(page, QString(), QRect(kValueX, kRowsY + 2 * kRowPitch, kValueWidth, kRowHeight));
    label(page, QStringLiteral("Country of Purchase   :"), QRect(kTextX, kRowsY + 3 * kRowPitch, 185, kRowHeight));
    mRegSuccessCountryOfPurchaseTxt =
        label(page, QString(), QRect(kValueX, kRowsY + 3 * kRowPitch, kValueWidth, kRowHeight));
    constexpr int kNotesY = kRowsY + 4 * kRowPitch;
    mRegSuccessMessageDescriptionTxt = label(page, QString(), QRect(kTextX, kNotesY, kTextWidth, kRowHeight));
    mRegSuccessValidityTxt = label(page, QString(), QRect(kTextX, kNotesY + 26, kTextWidth, kRowHeight), 13);
    mRegSuccessValidityTxt->setProperty("qvRole", "title");
    // The web link follows the instruction on its line (the controller
    // narrows the instruction to its text when the link shows).
    mRegSuccessProofOfPurchaseInstructionTxt =
        label(page, QString(), QRect(kTextX, kNotesY + 26 + kRowPitch, kTextWidth, kRowHeight), 11);
    mRegSuccessWebsiteLinkTxt = new CustomTextFieldWithPointingCursor(page);
    mRegSuccessWebsiteLinkTxt->setGeometry(kTextX + 270, kNotesY + 26 + kRowPitch, 120, kRowHeight);
    mRegSuccessProofOfPurchaseReseller =
        label(page, QStringLiteral("Please keep the receipt from your reseller for your records."),
              QRect(kTextX, kNotesY + 26 + 2 * kRowPitch, kTextWidth, kRowHeight), 11);
    mDoneRegistrationBtn = forwardButton(page, QStringLiteral("DONE"));
}
