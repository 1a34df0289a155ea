#include "apps/configurator/app/Warranty/QvWarrantyViewController.h"

#include "Common/QvVendorID.h"
#include "apps/configurator/QvUpdaterChannelPoster.h"
#include "apps/configurator/app/MainViewController.h"
#include "apps/configurator/app/QvConfiguratorResources.h"
#include "apps/configurator/app/Warranty/QvWarrantyFormatters.h"
#include "apps/configurator/app/Warranty/QvWarrantyInfo.h"
#include "apps/configurator/app/Warranty/QvWarrantyNib.h"
#include "apps/configurator/app/Warranty/QvWarrantyProductImages.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"
#include "apps/configurator/app/Warranty/QvWarrantyViewControllerHost.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvWarrantyTableView.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFlatFallback.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinResources.h"
#include "platform/foundation/UserDefaults.h"

#include <QButtonGroup>
#include <QCalendar>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimeZone>

#include <cmath>

namespace {

QString text(const QLineEdit *field)
{
    return field ? field->text() : QString();
}

QString selectedTitle(const QComboBox *popup)
{
    return popup && popup->currentIndex() >= 0 ? popup->currentText() : QString();
}

void selectTitle(QComboBox *popup, const QString &title)
{
    popup->setCurrentIndex(popup->findText(title, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void showMessage(QLabel *line, const char *message)
{
    line->setText(QLatin1String(message));
    line->show();
}

// Where to find the serial number, by help kind.
struct HelpKind
{
    int kind;
    const char *image;
    const char *title;
};
constexpr HelpKind kHelpKinds[] = {
    {1, "miceImg.png", "MICE"},
    {2, "headsetsImg.png", "HEADSETS"},
    {3, "MatsImg.png", "MOUSE MATS"},
    {4, "systemsImg.png", "SYSTEMS"},
    {5, "controllerImg.png", "CONTROLLERS"},
    {6, nullptr, "ACCESSORIES"},
    {7, "keyboardImg.png", "KEYBOARDS"},
    {8, "wearablesImg.png", "WEARABLES"},
};
// A kind outside the table.
constexpr HelpKind kOtherHelpKind {0, "MatsImg.png", "MICE"};

// Page layout kinds of the add-product page.
constexpr int kSystemsLayout = 3;
constexpr int kProductNumberOnlyLayout = 2;
constexpr int kFinderXProductNumberOnly = 242;
constexpr int kFinderXBothFields = 562;
// The help kind whose short serial numbers are accepted.
constexpr int kMouseMatsHelpKind = 3;
constexpr int kFullSerialNumberLength = 8;

// A help picture that reads without the image set.
QPixmap helpPicture(const char *imageName, const QString &title, QSize size)
{
    QString name = QLatin1String(imageName);
    name.chop(int(qstrlen(".png"))); // the resource folder adds the type
    const QImage image = QvConfiguratorResources::imageNamed(name);
    if (!image.isNull())
        return QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(QPointF(0, 0), QSizeF(size));
    QvFlatFallback::draw(painter, QvImageRole::Thumbnail, frame);
    painter.setPen(QColor(200, 200, 200));
    QFont font = QvFont::getDefaultRegularFont(13).value_or(QvFont::systemFontOfSize(13));
    painter.setFont(font);
    painter.drawText(frame.adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("%1\n\nThe serial number is printed on the label of the product "
                                    "or of its box.")
                         .arg(title));
    return QPixmap::fromImage(drawn);
}

} // namespace

QvWarrantyViewController::QvWarrantyViewController(std::shared_ptr<QvUpdaterChannelPoster> poster, QObject *parent)
    : QObject(parent)
    , QvTableViewDataSource({QStringLiteral("numberOfRowsInTableView"),
                             QStringLiteral("tableViewObjectValueForTableColumnRow"),
                             QStringLiteral("tableViewSetObjectValueForTableColumnRow")})
    , QvTableViewDelegate({QStringLiteral("tableViewDataCellForTableColumnRow"),
                           QStringLiteral("tableViewWillDisplayCellForTableColumnRow"),
                           QStringLiteral("tableViewHeightOfRow"), QStringLiteral("tableViewShouldSelectRow"),
                           QStringLiteral("tableViewShouldSelectTableColumn"),
                           QStringLiteral("tableViewShouldFocusCellAtColumnRow")})
    , mPoster(std::move(poster))
    , mNib(std::make_unique<QvWarrantyNib>())
    , mNow([] { return QDateTime::currentDateTime(); })
    , mProductImages(std::make_unique<QvWarrantyProductImages>())
{
    QvWarrantyNib &n = *mNib;
    auto on = [this](QPushButton *button, void (QvWarrantyViewController::*action)(QObject *)) {
        connect(button, &QPushButton::clicked, this, [this, button, action] { (this->*action)(button); });
    };
    on(n.mPersonalBackBtn, &QvWarrantyViewController::clickGoBackToPage1);
    on(n.mPersonalNextBtn, &QvWarrantyViewController::clickNextInRegisterationBtn);
    on(n.mPurchaseBackBtn, &QvWarrantyViewController::clickGoBackToPage2);
    on(n.mPurchaseSubmitBtn, &QvWarrantyViewController::clickSubmitRegistrationBtnFromPage3);
    on(n.mPurchase2BackBtn, &QvWarrantyViewController::clickGoBackToPage2);
    on(n.mPurchase2SubmitBtn, &QvWarrantyViewController::clickSubmitRegistrationBtnFromPage7);
    on(n.mSerialNumberFinder2Btn, &QvWarrantyViewController::clickSNOrUniqueIDBtn);
    on(n.mAddProductBackBtn, &QvWarrantyViewController::clickGoBackToPage2);
    on(n.mAddProductSubmitBtn, &QvWarrantyViewController::clickSubmitRegistrationBtnFromPage8);
    on(n.mSerialNumberFinderBtn, &QvWarrantyViewController::clickSNOrUniqueIDBtn);
    on(n.mDoneShowingSerialNumberBtn, &QvWarrantyViewController::clickGoBackToPage3);
    on(n.mAddProductBtn, &QvWarrantyViewController::clickAddProductBtn);
    on(n.mCloseWarrantyBtn, &QvWarrantyViewController::closeWarrantyInfoWindow);
    on(n.mRegistrationResultBtn, &QvWarrantyViewController::clickDoneRegistration);
    on(n.mDoneRegistrationBtn, &QvWarrantyViewController::clickDoneAfterSuccessfulRegistration);
    // The list's buttons: "REGISTER NOW" in the status column, delete in the
    // action column; either selects its row first.
    connect(n.tableView, &QvPlainTableView::action, this, [this] {
        QvWarrantyTableView *table = mNib->tableView;
        const int row = table->clickedRow();
        QvTableColumn *column = table->tableColumnAt(table->clickedColumn());
        if (row < 0 || !column)
            return;
        table->selectRow(row);
        if (column->identifier() == QLatin1String("STATUS"))
            clickRegisterBtn(table);
        else if (column->identifier() == QLatin1String("ACTION"))
            showRemoveWarrantyRegistrationWindow();
    });
    connect(n.mProductRegCategoryPopupBtn, &QComboBox::activated, this,
            [this] { clickProductRegCategory(mNib->mProductRegCategoryPopupBtn); });
}

QvWarrantyViewController::~QvWarrantyViewController() = default;

QWidget *QvWarrantyViewController::view() const
{
    return mNib->view;
}

QStackedWidget *QvWarrantyViewController::_warrantyTabView() const
{
    return mNib->warrantyTabView;
}

int QvWarrantyViewController::currentTab() const
{
    return mNib->warrantyTabView->currentIndex();
}

void QvWarrantyViewController::later(void (QvWarrantyViewController::*work)())
{
    QMetaObject::invokeMethod(this, [this, work] { (this->*work)(); }, Qt::QueuedConnection);
}

bool QvWarrantyViewController::offline() const
{
    return mMainViewController && mMainViewController->getOfflineState();
}

void QvWarrantyViewController::showTab(int tab)
{
    mNib->warrantyTabView->setCurrentIndex(tab);
}

// Creation.

void QvWarrantyViewController::awakeFromNib()
{
    if (mAwoken)
        return;
    mAwoken = true;
    QvWarrantyNib &n = *mNib;
    // 1. The list's hover delegate (it names the methods it answers once the
    // list's rows come; so do the data source and delegate).
    n.tableView->setNotificationTableViewDelegate(this);
    n.tableView->setDataSource(this);
    n.tableView->setDelegate(this);
    // 2.
    mCurrentUserEmail.clear();
    // 3. The spinners' frames.
    const QString frames = QvSkinResources::resourceFolder() + QStringLiteral("/CircularProgressIndicator");
    for (QvCircularProgressView *spinner : {n.mRegistrationProgressView, n.mRefreshingListProgressView})
        spinner->initializeViewWithImagePath(frames, QStringLiteral("load"), 0.07f);
    // 4.
    setupContactUsLink();
    attachFormatters();
    // 5. The list is loading until its first reply.
    n.mRefreshingListProgressView->startAnimation();
    // 6.
    n.mNeedsProofGreenIndicatorTxt->hide();
    n.mNeedsProofMsgDescTxt->hide();
}

void QvWarrantyViewController::attachFormatters()
{
    QvWarrantyNib &n = *mNib;
    n.mHomePhoneNumberTxt->setValidator(new OnlyIntegerValueWith64MaxLengthFormatter(this));
    n.mPostalCodeTxt->setValidator(new OnlyIntegerValueWith32MaxLengthFormatter(this));
    auto *names = new CustomTextFieldWith255MaxLenghtFormatter(this);
    for (QLineEdit *field : {n.mFirstNameTxt, n.mLastNameTxt, n.mAddressLine1Txt, n.mAddressLine2Txt})
        field->setValidator(names);
    n.mCityTxt->setValidator(new CustomTextFieldWith125MaxLenghtFormatter(this));
    n.mStateTxt->setValidator(new CustomTextFieldWith64MaxLenghtFormatter(this));
    n.mSerialNumberValue3Txt->setValidator(new CustomTextFieldWith29MaxLenghtFormatter(this));
    n.mProductNumber3Txt->setValidator(new CustomTextFieldWith25MaxLenghtFormatter(this));
}

void QvWarrantyViewController::setupContactUsLink()
{
    QLabel *link = mNib->mContactUsTextView;
    const qv::UserDefaults defaults{QLatin1String(MainViewController::kDefaultsDomain)};
    QString site = defaults.stringValue(QLatin1String(kSupportSiteSetting), QLatin1String(kDefaultSupportSite));
    while (site.endsWith(u'/'))
        site.chop(1);
    const QString address = site + QLatin1String(kContactUsPath);
    link->setFont(QvFont::getDefaultRegularFont(11).value_or(QvFont::systemFontOfSize(11)));
    link->setTextFormat(Qt::RichText);
    link->setText(QStringLiteral("<a href=\"%1\" style=\"color: rgb(128, 128, 128); text-decoration: underline;\">"
                                 "Contact Us</a>")
                      .arg(address.toHtmlEscaped()));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    link->setOpenExternalLinks(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(QString());
    link->setAutoFillBackground(false);
}

// Starting a registration.

void QvWarrantyViewController::clickRegisterBtn(QObject *sender)
{
    (void)sender;
    QMetaObject::invokeMethod(this, [this] { registerRow(mNib->tableView->selectedRow()); }, Qt::QueuedConnection);
}

void QvWarrantyViewController::registerRow(int row)
{
    const QStringList keys = mContentDictionary.keys();
    if (row < 0 || row >= keys.size())
        return;
    const QVariantMap entry = mContentDictionary.value(keys.at(row)).toMap();
    // A registered row's removal prompt comes with the list.
    if (entry.value(QStringLiteral("DeviceRegistrationStatus")).toString() == QLatin1String("Registered"))
        return;
    QvWarrantyNib &n = *mNib;
    showTab(QvWarrantyNib::kPersonalTab);
    enableControlStateForPage1(true);
    enableControlStateForPage2(true);
    n.mFirstNameTxt->setFocus();
    const QString serialNumber = entry.value(QStringLiteral("DeviceSerialNumber")).toString();
    const QString productName = entry.value(QStringLiteral("Product name")).toString();
    n.mSerialNumberValueTxt->setText(serialNumber);
    n.mSerialNumberValue2Txt->setText(serialNumber);
    n.mProductTypeValueTxt->setText(productName);
    n.mProductTypeValue2Txt->setText(productName);
    const QImage picture(entry.value(QStringLiteral("DeviceImagePath")).toString());
    if (picture.isNull())
        n.mConfirmationImageView->clear();
    else
        n.mConfirmationImageView->setPixmap(QPixmap::fromImage(
            picture.scaled(n.mConfirmationImageView->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    mSelectedDevicePID = entry.value(QStringLiteral("Product id")).toString();
}

void QvWarrantyViewController::clickAddProductBtn(QObject *sender)
{
    (void)sender;
    QMetaObject::invokeMethod(
        this,
        [this] {
            QvWarrantyNib &n = *mNib;
            showTab(QvWarrantyNib::kPersonalTab);
            enableControlStateForPage1(true);
            enableControlStateForPage2(true);
            n.mFirstNameTxt->setFocus();
            mSelectedDevicePID.clear();
            n.mSerialNumberValueTxt->clear();
            n.mSerialNumberValue2Txt->clear();
            n.mProductTypeValueTxt->setText(QLatin1String(kUnknownProduct));
            n.mProductTypeValue2Txt->setText(QLatin1String(kUnknownProduct));
            n.mConfirmationImageView->clear();
        },
        Qt::QueuedConnection);
}

// Moving between pages.

void QvWarrantyViewController::showRegistrationWindowsWithFields()
{
    showTab(QvWarrantyNib::kPersonalTab);
}

void QvWarrantyViewController::clickNextInRegisterationBtn(QObject *sender)
{
    (void)sender;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isRegistrationFieldsOfPage1Valid()) {
                showRequiredFieldsErrorMessageForPage1();
                return;
            }
            if (mNib->mSerialNumberValueTxt->text() == QLatin1String(kNotAvailable))
                showRegistrationWindowsPage7WithOutSNFields();
            else if (mNib->mProductTypeValueTxt->text() == QLatin1String(kUnknownProduct))
                showRegistrationWindowsPage8ForAddProduct();
            else
                showRegistrationWindowsPage2WithSNFields();
        },
        Qt::QueuedConnection);
}

void QvWarrantyViewController::moveSerialEntryTo(int tab)
{
    QLineEdit *entry = mNib->mSNOrUniqueIDTxt;
    QWidget *page = mNib->warrantyTabView->widget(tab);
    if (entry->parentWidget() != page) {
        entry->setParent(page);
        entry->setGeometry(QvWarrantyNib::kSerialEntryX, QvWarrantyNib::kSerialEntryY,
                           QvWarrantyNib::kSerialEntryWidth, QvWarrantyNib::kFieldHeight);
        entry->show();
    }
}

void QvWarrantyViewController::showRegistrationWindowsPage2WithSNFields()
{
    QvWarrantyNib &n = *mNib;
    moveSerialEntryTo(QvWarrantyNib::kPurchaseTab);
    showTab(QvWarrantyNib::kPurchaseTab);
    const QString serialNumber = n.mSerialNumberValueTxt->text();
    if (serialNumber == QLatin1String(kNotAvailable) || serialNumber.isEmpty()) {
        n.mSNOrUniqueIDTxt->setEnabled(true);
    } else {
        n.mSNOrUniqueIDTxt->setEnabled(false);
        n.mSNOrUniqueIDTxt->setText(serialNumber);
    }
    selectTitle(n.mCountriesListPage2Popup, selectedTitle(n.mCountriesListPopup));
    for (QLabel *line : {n.mRequiredMsgReviewTxt, n.mSerialNumberTxtRequired, n.mNetworkNotAvailable,
                         n.mPurchaseDateErrorTxt})
        line->hide();
    n.mSystemsSerialNumberTxt->setFocus();
}

void QvWarrantyViewController::showRegistrationWindowsPage7WithOutSNFields()
{
    QvWarrantyNib &n = *mNib;
    moveSerialEntryTo(QvWarrantyNib::kPurchaseWithoutSerialNumberTab);
    showTab(QvWarrantyNib::kPurchaseWithoutSerialNumberTab);
    const DatePopups popups = popupsOf(Page::WithoutSerialNumber);
    for (QComboBox *popup : {popups.day, popups.month, popups.year, popups.country})
        popup->clear();
    fillDatePopups(popups, QvWarrantyInfo::load());
    n.mSNOrUniqueIDTxt->setEnabled(true);
    n.mRequiredMsgReviewTxt->hide();
    n.mSerialNumberTxtRequired->hide();
    n.mSNOrUniqueIDTxt->setFocus();
}

void QvWarrantyViewController::showRegistrationWindowsPage8ForAddProduct()
{
    QvWarrantyNib &n = *mNib;
    showTab(QvWarrantyNib::kAddProductTab);
    clickProductRegCategory(n.mProductRegCategoryPopupBtn);
    selectTitle(n.mCountriesListPage2Popup3, selectedTitle(n.mCountriesListPopup));
    n.mSNOrUniqueID3Txt->setFocus();
    for (QLabel *line : {n.mRequiredMsgForAddProductTxt, n.mSerialNumberValue3RequiredTxt,
                         n.mProductNumber3RequiredTxt, n.mPurchaseDateErrorTxt, n.mAddProductPurchaseDateErrorTxt})
        line->hide();
}

void QvWarrantyViewController::clickProductRegCategory(QObject *sender)
{
    (void)sender;
    QvWarrantyNib &n = *mNib;
    const QvWarrantyInfo info = QvWarrantyInfo::load();
    const QString category = selectedTitle(n.mProductRegCategoryPopupBtn);
    const int layout = info.layoutKind(category);
    if (layout == kSystemsLayout)
        showSystemsSerialNumberAndSerialNumberFields();
    else if (layout == kProductNumberOnlyLayout)
        showProductNumberFieldsOnly();
    else
        showProductNumberAndSerialNumberFields();
    for (QLabel *line : {n.mRequiredMsgForAddProductTxt, n.mProductNumber3RequiredTxt,
                         n.mSerialNumberValue3RequiredTxt, n.mAddProductPurchaseDateErrorTxt})
        line->hide();
    showHelpForKind(info.serialNumberHelpKind(category));
}

void QvWarrantyViewController::showSystemsSerialNumberAndSerialNumberFields()
{
    QvWarrantyNib &n = *mNib;
    QPushButton *finder = n.mSerialNumberFinderBtn;
    n.mProductNumber3LabelTxt->setText(QStringLiteral("Systems Serial Number"));
    for (QWidget *shown : std::initializer_list<QWidget *> {n.mProductNumber3LabelTxt, n.mProductNumber3Txt,
                                                            n.mSerialNumberValue3LabelTxt, n.mSerialNumberValue3Txt,
                                                            finder})
        shown->show();
    // Where a product-number-only category left it, the button would cover
    // the serial-number field.
    if (finder->geometry().intersects(n.mSerialNumberValue3Txt->geometry()))
        finder->move(kFinderXBothFields, finder->y());
}

void QvWarrantyViewController::showProductNumberFieldsOnly()
{
    QvWarrantyNib &n = *mNib;
    QPushButton *finder = n.mSerialNumberFinderBtn;
    n.mProductNumber3LabelTxt->setText(QStringLiteral("Product Number"));
    n.mProductNumber3LabelTxt->show();
    n.mProductNumber3Txt->show();
    n.mSerialNumberValue3Txt->hide();
    n.mSerialNumberValue3LabelTxt->hide();
    finder->move(kFinderXProductNumberOnly, finder->y());
    finder->show();
}

void QvWarrantyViewController::showProductNumberAndSerialNumberFields()
{
    QvWarrantyNib &n = *mNib;
    QPushButton *finder = n.mSerialNumberFinderBtn;
    n.mProductNumber3LabelTxt->setText(QStringLiteral("Product Number"));
    for (QWidget *shown : std::initializer_list<QWidget *> {n.mProductNumber3LabelTxt, n.mProductNumber3Txt,
                                                            n.mSerialNumberValue3LabelTxt, n.mSerialNumberValue3Txt})
        shown->show();
    finder->move(kFinderXBothFields, finder->y());
    finder->show();
}

void QvWarrantyViewController::showHelpForKind(int kind)
{
    QvWarrantyNib &n = *mNib;
    const HelpKind *help = &kOtherHelpKind;
    for (const HelpKind &entry : kHelpKinds) {
        if (entry.kind == kind)
            help = &entry;
    }
    const QString title = QLatin1String(help->title);
    n.mWarrantyProductSNLookupLabel->setText(title);
    if (help->image)
        n.mWarrantyProductSNLookupImgview->setPixmap(
            helpPicture(help->image, title, n.mWarrantyProductSNLookupImgview->size()));
    else
        n.mSerialNumberFinderBtn->hide();
}

void QvWarrantyViewController::clickSNOrUniqueIDBtn(QObject *sender)
{
    (void)sender;
    const bool notAvailable = mNib->mSerialNumberValueTxt->text() == QLatin1String(kNotAvailable);
    QvWarrantyNib::setTag(mNib->mDoneShowingSerialNumberBtn, notAvailable
                                                                 ? QvWarrantyNib::kPurchaseWithoutSerialNumberTab
                                                                 : QvWarrantyNib::kAddProductTab);
    showTab(QvWarrantyNib::kSerialNumberHelpTab);
}

void QvWarrantyViewController::clickGoBackToPage1(QObject *sender)
{
    (void)sender;
    showTab(QvWarrantyNib::kListTab);
}

void QvWarrantyViewController::clickGoBackToPage2(QObject *sender)
{
    (void)sender;
    clearAllErrorFieldsInPage1();
    mNib->mFirstNameTxt->setFocus();
    showTab(QvWarrantyNib::kPersonalTab);
}

void QvWarrantyViewController::clickGoBackToPage3(QObject *sender)
{
    (void)sender;
    mNib->mSystemsSerialNumberTxt->setFocus();
    const int tab = QvWarrantyNib::tag(mNib->mDoneShowingSerialNumberBtn);
    if (tab >= 0 && tab < QvWarrantyNib::kTabCount)
        showTab(tab);
}

void QvWarrantyViewController::closeWarrantyInfoWindow(QObject *sender)
{
    (void)sender;
    // The window that holds the view: the overlay it is shown in (a child
    // of the main window, whose own hide ends its showing), else the view's
    // own top-level window.
    if (auto *overlay = qobject_cast<QvOverlayWindow *>(QvWindow::windowOf(view()))) {
        if (overlay->isHidden())
            return;
        overlay->hide();
    } else {
        QWidget *window = view()->window();
        if (!window || window->isHidden())
            return;
        window->hide();
    }
    if (mMainViewController)
        mMainViewController->refreshWarrantyStatus();
}

// Checks and markers.

bool QvWarrantyViewController::isRegistrationFieldsOfPage1Valid() const
{
    const QvWarrantyNib &n = *mNib;
    for (const QLineEdit *field :
         {n.mFirstNameTxt, n.mLastNameTxt, n.mHomePhoneNumberTxt, n.mAddressLine1Txt, n.mCityTxt, n.mPostalCodeTxt}) {
        if (field->text().isEmpty())
            return false;
    }
    return true;
}

void QvWarrantyViewController::showRequiredFieldsErrorMessageForPage1()
{
    QvWarrantyNib &n = *mNib;
    showMessage(n.mRequiredMsgTxt, kRequiredFields);
    const std::pair<QLineEdit *, QLabel *> markers[] = {
        {n.mFirstNameTxt, n.mFirstNameTxtRequired},         {n.mLastNameTxt, n.mLastNameTxtRequired},
        {n.mHomePhoneNumberTxt, n.mHomePhoneNumberTxtRequired}, {n.mAddressLine1Txt, n.mAddressLine1TxtRequired},
        {n.mCityTxt, n.mCityTxtRequired},                   {n.mPostalCodeTxt, n.mPostalCodeTxtRequired},
    };
    for (const auto &[field, marker] : markers)
        marker->setVisible(field->text().isEmpty());
}

void QvWarrantyViewController::enableControlStateForPage1(bool enable)
{
    if (!enable)
        return;
    QvWarrantyNib &n = *mNib;
    for (QLabel *line : {n.mRequiredMsgTxt, n.mFirstNameTxtRequired, n.mLastNameTxtRequired,
                         n.mHomePhoneNumberTxtRequired, n.mEmailAddressTxtRequired, n.mEmailAddressVerifyTxtRequired,
                         n.mAddressLine1TxtRequired, n.mCityTxtRequired, n.mPostalCodeTxtRequired})
        line->hide();
}

void QvWarrantyViewController::clearAllErrorFieldsInPage1()
{
    enableControlStateForPage1(true);
}

bool QvWarrantyViewController::isRegistrationFieldsOfPage2Valid() const
{
    return false;
}

void QvWarrantyViewController::showRequiredFieldsErrorMessageForPage2() {}

void QvWarrantyViewController::clearAllErrorFieldsInPage2() {}

void QvWarrantyViewController::enableControlStateForPage2(bool enable)
{
    if (!enable)
        return;
    mNib->mProductTypeValueTxt->clear();
    mNib->mSystemsSerialNumberTxt->clear();
    mNib->mSNOrUniqueIDTxt->clear();
}

bool QvWarrantyViewController::isSerialNumberFormatValidWithFirstTwoChar(const QString &first, const QString &second,
                                                                         const QString &third)
{
    if (first.size() < 2 || !first.at(0).isLetterOrNumber() || !first.at(1).isLetterOrNumber())
        return false;
    // The whole text one decimal integer: white space first, a sign, digits,
    // nothing else but white space after them.
    auto isInteger = [](const QString &part) {
        qsizetype i = 0;
        while (i < part.size() && part.at(i).isSpace())
            ++i;
        if (i < part.size() && (part.at(i) == u'+' || part.at(i) == u'-'))
            ++i;
        const qsizetype digitsFrom = i;
        while (i < part.size() && part.at(i) >= u'0' && part.at(i) <= u'9')
            ++i;
        if (i == digitsFrom)
            return false;
        while (i < part.size() && part.at(i).isSpace())
            ++i;
        return i == part.size();
    };
    return isInteger(second) && isInteger(third);
}

bool QvWarrantyViewController::isSerialNumberFormatValid(const QString &serialNumber)
{
    if (serialNumber.size() < 6)
        return false;
    return isSerialNumberFormatValidWithFirstTwoChar(serialNumber.mid(0, 2), serialNumber.mid(2, 2),
                                                     serialNumber.mid(4, 2));
}

bool QvWarrantyViewController::comparePurchaseDate(double purchaseTime, double currentTime)
{
    return currentTime - purchaseTime >= 0;
}

std::optional<double> QvWarrantyViewController::purchaseTime(int dayIndex, int monthIndex, const QString &yearTitle)
{
    bool ok = false;
    const int year = yearTitle.trimmed().toInt(&ok);
    const QCalendar gregorian(QCalendar::System::Gregorian);
    const QDate first(year, 1, 1, gregorian);
    if (!ok || !first.isValid())
        return std::nullopt;
    // Calendar arithmetic: a day or month past the end rolls over.
    const QDate date = first.addMonths(monthIndex, gregorian).addDays(dayIndex);
    if (!date.isValid())
        return std::nullopt;
    const QDateTime midnight = date.startOfDay(QTimeZone::systemTimeZone());
    if (!midnight.isValid())
        return std::nullopt;
    return double(midnight.toMSecsSinceEpoch()) / 1000.0;
}

QString QvWarrantyViewController::purchaseTimeText(double seconds)
{
    if (std::floor(seconds) == seconds && std::abs(seconds) < 9.0e15)
        return QString::number(qint64(seconds));
    return QString::number(seconds, 'g', QLocale::FloatingPointShortest);
}

QvWarrantyViewController::DatePopups QvWarrantyViewController::popupsOf(Page page) const
{
    const QvWarrantyNib &n = *mNib;
    switch (page) {
    case Page::WithSerialNumber:
        return {n.mDateListPopup, n.mMonthListPopup, n.mYearListPopup, n.mCountriesListPage2Popup};
    case Page::WithoutSerialNumber:
        return {n.mDateListPopup2, n.mMonthListPopup2, n.mYearListPopup2, n.mCountriesListPage2Popup2};
    case Page::AddProduct:
        break;
    }
    return {n.mDateListPopup3, n.mMonthListPopup3, n.mYearListPopup3, n.mCountriesListPage2Popup3};
}

void QvWarrantyViewController::fillDatePopups(const DatePopups &popups, const QvWarrantyInfo &info)
{
    popups.day->addItems(info.dayTitles());
    popups.month->addItems(info.monthTitles());
    popups.year->addItems(info.yearTitles());
    popups.country->addItems(info.sortedCountryNames());
}

void QvWarrantyViewController::selectToday(const DatePopups &popups, const QvWarrantyInfo &info)
{
    const QCalendar gregorian(QCalendar::System::Gregorian);
    const QCalendar::YearMonthDay today = gregorian.partsFromDate(mNow().toLocalTime().date());
    selectTitle(popups.month, info.monthTitle(today.month));
    selectTitle(popups.day, QString::number(today.day));
    selectTitle(popups.year, QString::number(today.year));
}

std::optional<double> QvWarrantyViewController::purchaseTimeOf(const DatePopups &popups) const
{
    return purchaseTime(popups.day->currentIndex(), popups.month->currentIndex(), selectedTitle(popups.year));
}

bool QvWarrantyViewController::purchaseTimeIsValid(const std::optional<double> &time) const
{
    return time && comparePurchaseDate(*time, double(mNow().toMSecsSinceEpoch()) / 1000.0);
}

// Requests and replies.

QString QvWarrantyViewController::genderText() const
{
    return mNib->mGenderSelection->checkedId() != 0 ? QStringLiteral("female") : QStringLiteral("male");
}

QVariantMap QvWarrantyViewController::registrationRecord(Page page, const QString &countryCode,
                                                         const QString &purchaseCountryCode, double purchaseTime,
                                                         const QString &serialNumber,
                                                         const QString &productCode) const
{
    const QvWarrantyNib &n = *mNib;
    const QString phone = text(n.mHomePhoneNumberTxt);
    QVariantMap record {
        {QStringLiteral("firstName"), text(n.mFirstNameTxt)},
        {QStringLiteral("lastName"), text(n.mLastNameTxt)},
        {QStringLiteral("gender"), genderText()},
        {QStringLiteral("city"), text(n.mCityTxt)},
        {QStringLiteral("country"), countryCode},
        {QStringLiteral("line1"), text(n.mAddressLine1Txt)},
        {QStringLiteral("line2"), text(n.mAddressLine2Txt)},
        {QStringLiteral("line3"), QString()},
        {QStringLiteral("name1"), text(n.mFirstNameTxt)},
        {QStringLiteral("name2"), QString()},
        {QStringLiteral("companyName"), QString()},
        {QStringLiteral("X-Warranty-Code"), QString()},
        {QStringLiteral("faxPhone"), phone},
        {QStringLiteral("phoneNumber"), phone},
        {QStringLiteral("postalCode"), text(n.mPostalCodeTxt)},
        {QStringLiteral("state"), text(n.mStateTxt)},
        {QStringLiteral("email"), mCurrentUserEmail},
        {QStringLiteral("SN"), serialNumber},
        {QStringLiteral("PurchaseLoc"), QStringLiteral("Quorvik AP")},
        {QStringLiteral("PurchaseCountry"), purchaseCountryCode},
        {QStringLiteral("PurchaseDate"), purchaseTimeText(purchaseTime)},
        {QStringLiteral("ServiceCode"), QStringLiteral("0010")},
    };
    if (page == Page::WithoutSerialNumber) {
        record.insert(QStringLiteral("PID"), mSelectedDevicePID);
        record.insert(QStringLiteral("VID"), QString::number(QvVendorID::value()));
    } else {
        record.insert(QStringLiteral("ProdCode"), productCode);
    }
    return record;
}

void QvWarrantyViewController::postRecord(int operation, const QVariantMap &record)
{
    if (!mPoster)
        return;
    QVariantMap keys;
    if (!record.isEmpty())
        keys.insert(QLatin1String(kRecordKey), record);
    mPoster->post(QvUpdaterChannelPoster::withOperation(keys, operation));
}

void QvWarrantyViewController::startRegistration()
{
    mNib->mRegistrationProgressView->startAnimation();
    showTab(QvWarrantyNib::kProgressTab);
}

void QvWarrantyViewController::saveCountryAndUpdateUser(const QString &countryCode)
{
    mSavedCountry = selectedTitle(mNib->mCountriesListPopup);
    updateUserInfoToTheServerWithCountryCode(countryCode);
}

void QvWarrantyViewController::clickSubmitRegistrationBtnFromPage3(QObject *sender)
{
    (void)sender;
    QvWarrantyNib &n = *mNib;
    QLabel *message = n.mNetworkNotAvailable;
    if (offline()) {
        showMessage(message, kNetworkNotAvailable);
        return;
    }
    const QString serialNumber = n.mSNOrUniqueIDTxt->text();
    if (!isSerialNumberFormatValid(serialNumber)) {
        showMessage(message, kInvalidSerialNumber);
        return;
    }
    const DatePopups popups = popupsOf(Page::WithSerialNumber);
    const std::optional<double> time = purchaseTimeOf(popups);
    if (!purchaseTimeIsValid(time)) {
        showMessage(message, kDateInFuture);
        n.mPurchaseDateErrorTxt->show();
        return;
    }
    const QvWarrantyInfo info = QvWarrantyInfo::load();
    const QString countryCode = info.countryCode(selectedTitle(n.mCountriesListPopup));
    const QString purchaseCountryCode = info.countryCode(selectedTitle(popups.country));
    const QString productCode =
        mContentDictionary.value(serialNumber).toMap().value(QStringLiteral("ProdCode")).toString();
    saveCountryAndUpdateUser(countryCode);
    message->hide();
    startRegistration();
    QvWarrantyNib::setTag(n.mDoneRegistrationBtn, n.mSerialNumberValueTxt->text().isEmpty()
                                                      ? QvWarrantyNib::kAddProductTab
                                                      : QvWarrantyNib::kPurchaseTab);
    postRecord(kOpRegisterWarranty, registrationRecord(Page::WithSerialNumber, countryCode, purchaseCountryCode,
                                                       *time, serialNumber, productCode));
}

void QvWarrantyViewController::clickSubmitRegistrationBtnFromPage7(QObject *sender)
{
    (void)sender;
    QvWarrantyNib &n = *mNib;
    QLabel *message = n.mRequiredMsgReviewTxt;
    if (offline()) {
        showMessage(message, kNetworkNotAvailable);
        return;
    }
    const QString serialNumber = n.mSNOrUniqueIDTxt->text();
    if (serialNumber.isEmpty()) {
        showMessage(message, kRequiredField);
        n.mSerialNumberTxtRequired->show();
        return;
    }
    const DatePopups popups = popupsOf(Page::WithoutSerialNumber);
    const std::optional<double> time = purchaseTimeOf(popups);
    if (!purchaseTimeIsValid(time)) {
        showMessage(message, kDateInFuture);
        n.mSerialNumberTxtRequired->hide();
        return;
    }
    startRegistration();
    const QvWarrantyInfo info = QvWarrantyInfo::load();
    const QString countryCode = info.countryCode(selectedTitle(n.mCountriesListPopup));
    const QString purchaseCountryCode = info.countryCode(selectedTitle(popups.country));
    saveCountryAndUpdateUser(countryCode);
    postRecord(kOpRegisterWarranty, registrationRecord(Page::WithoutSerialNumber, countryCode, purchaseCountryCode,
                                                       *time, serialNumber, QString()));
    n.mSNOrUniqueIDTxt->clear();
}

void QvWarrantyViewController::clickSubmitRegistrationBtnFromPage8(QObject *sender)
{
    (void)sender;
    QvWarrantyNib &n = *mNib;
    QLabel *message = n.mRequiredMsgForAddProductTxt;
    QLabel *productMarker = n.mProductNumber3RequiredTxt;
    QLabel *serialMarker = n.mSerialNumberValue3RequiredTxt;
    if (offline()) {
        showMessage(message, kNetworkNotAvailable);
        return;
    }
    const QvWarrantyInfo info = QvWarrantyInfo::load();
    const QString countryCode = info.countryCode(selectedTitle(n.mCountriesListPopup));
    const DatePopups popups = popupsOf(Page::AddProduct);
    const QString purchaseCountryCode = info.countryCode(selectedTitle(popups.country));
    const std::optional<double> time = purchaseTimeOf(popups);
    if (!purchaseTimeIsValid(time)) {
        showMessage(message, kDateInFuture);
        productMarker->hide();
        serialMarker->hide();
        n.mAddProductPurchaseDateErrorTxt->show();
        return;
    }
    const QString productNumber = n.mProductNumber3Txt->text();
    const QString serialNumber = n.mSerialNumberValue3Txt->text();
    auto post = [&] {
        postRecord(kOpRegisterWarranty, registrationRecord(Page::AddProduct, countryCode, purchaseCountryCode, *time,
                                                           serialNumber, productNumber));
    };
    // The product-number-only layout.
    if (n.mSerialNumberValue3Txt->isHidden()) {
        if (!productNumber.isEmpty()) {
            startRegistration();
            post();
        } else {
            showMessage(message, kRequiredFields);
            productMarker->show();
            serialMarker->hide();
        }
        return;
    }
    const int helpKind = info.serialNumberHelpKind(selectedTitle(n.mProductRegCategoryPopupBtn));
    if (serialNumber.size() >= kFullSerialNumberLength && !productNumber.isEmpty()) {
        if (!isSerialNumberFormatValid(serialNumber)) {
            showMessage(message, kInvalidSerialNumber);
            serialMarker->show();
            return;
        }
        QvWarrantyNib::setTag(n.mDoneRegistrationBtn, n.mSerialNumberValueTxt->text().isEmpty()
                                                          ? QvWarrantyNib::kAddProductTab
                                                          : QvWarrantyNib::kPurchaseTab);
        saveCountryAndUpdateUser(countryCode);
        startRegistration();
        post();
        n.mProductNumber3Txt->clear();
        n.mSerialNumberValue3Txt->clear();
    } else if (!productNumber.isEmpty() && helpKind == kMouseMatsHelpKind) {
        startRegistration();
        post();
    } else if (!productNumber.isEmpty()) {
        showMessage(message, kRequiredFields);
        serialMarker->show();
        productMarker->show();
    } else {
        showMessage(message, kRequiredFields);
        serialMarker->hide();
        productMarker->show();
    }
}

void QvWarrantyViewController::updateUserInfoToTheServerWithCountryCode(const QString &countryCode)
{
    const QvWarrantyNib &n = *mNib;
    postRecord(kOpUpdateUserInfo, {
                                      {QStringLiteral("FirstName"), text(n.mFirstNameTxt)},
                                      {QStringLiteral("LastName"), text(n.mLastNameTxt)},
                                      {QStringLiteral("PhoneNumber"), text(n.mHomePhoneNumberTxt)},
                                      {QStringLiteral("Address1"), text(n.mAddressLine1Txt)},
                                      {QStringLiteral("Address2"), text(n.mAddressLine2Txt)},
                                      {QStringLiteral("City"), text(n.mCityTxt)},
                                      {QStringLiteral("State"), text(n.mStateTxt)},
                                      {QStringLiteral("Zipcode"), text(n.mPostalCodeTxt)},
                                      {QStringLiteral("Country"), countryCode},
                                      {QStringLiteral("Gender"), genderText()},
                                  });
}

void QvWarrantyViewController::queryAllRegisteredDevices()
{
    postRecord(kOpGetAllRegisteredDevices, {});
}

void QvWarrantyViewController::updateUserInfoFromServerWithDetails(const std::optional<QVariantMap> &details)
{
    QvWarrantyNib &n = *mNib;
    const QvWarrantyInfo info = QvWarrantyInfo::load();
    // 1. The personal fields and the country code.
    QString countryCode = QLatin1String(QvWarrantyInfo::kFallbackCountryCode);
    if (details) {
        const std::pair<QLineEdit *, const char *> fields[] = {
            {n.mFirstNameTxt, "FirstName"}, {n.mLastNameTxt, "LastName"}, {n.mHomePhoneNumberTxt, "PhoneNumber"},
            {n.mAddressLine1Txt, "Address1"}, {n.mAddressLine2Txt, "Address2"}, {n.mCityTxt, "City"},
            {n.mStateTxt, "State"},           {n.mPostalCodeTxt, "Zipcode"},
        };
        for (const auto &[field, key] : fields)
            field->setText(details->value(QLatin1String(key)).toString());
        mCurrentUserEmail = details->value(QStringLiteral("LoginID")).toString();
        const QString country = details->value(QStringLiteral("Country")).toString();
        if (!country.isEmpty())
            countryCode = country;
    }
    // 2. Its name.
    QString countryName = info.countryName(countryCode);
    if (countryName.isEmpty())
        countryName = QLatin1String(QvWarrantyInfo::kFallbackCountryName);
    mSavedCountry = countryName;
    // 3.
    for (QComboBox *popup : {n.mCountriesListPopup, n.mCountriesListPage2Popup, n.mCountriesListPage2Popup3,
                             n.mProductRegCategoryPopupBtn, n.mDateListPopup, n.mMonthListPopup, n.mYearListPopup,
                             n.mMonthListPopup3, n.mDateListPopup3, n.mYearListPopup3})
        popup->clear();
    // 4.
    n.mCountriesListPopup->addItems(info.sortedCountryNames());
    selectTitle(n.mCountriesListPopup, countryName);
    // 5 and 6: tab 2, with today selected.
    const DatePopups purchase = popupsOf(Page::WithSerialNumber);
    fillDatePopups(purchase, info);
    selectToday(purchase, info);
    // 7.
    n.mProductRegCategoryPopupBtn->addItems(info.sortedCategoryNames());
    // 8. Tab 7 the same way.
    const DatePopups addProduct = popupsOf(Page::AddProduct);
    fillDatePopups(addProduct, info);
    selectToday(addProduct, info);
    // 9. Male only when said so (or said with an empty text).
    bool male = false;
    if (details && details->contains(QStringLiteral("Gender"))) {
        const QString gender = details->value(QStringLiteral("Gender")).toString();
        male = gender == QLatin1String("male") || gender.isEmpty();
    }
    (male ? n.mGenderMale : n.mGenderFemale)->setChecked(true);
}
