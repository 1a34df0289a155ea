// MainViewController: the warranty notice next to the loaded device, the
// warranty window and its connected-device rows, the status queries of the
// connected devices (the engine's serial numbers, operations 25, 27 and 28)
// and their replies (operations 14, 15 and 17), the "Unregistered" record
// and the registration prompt. Main thread, except the engine's
// serial-number replies, which are handed to it.

#include "apps/configurator/app/MainViewController.h"

#include "apps/configurator/QvConfiguratorKeys.h"
#include "apps/configurator/app/QvConfiguratorResources.h"
#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "apps/configurator/app/QvProductTileSource.h"
#include "apps/configurator/app/Warranty/QvWarrantyNib.h"
#include "apps/configurator/app/Warranty/QvWarrantyViewController.h"
#include "apps/configurator/app/Warranty/QvWarrantyViewControllerHost.h"
#include "apps/configurator/sdk/QvConfiguratorPluginController.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <cstdio>

using namespace QvProductSelectorKeys;

namespace {

constexpr int kOpGetUserInfo = 25;
constexpr int kOpGetAllRegistrations = 27;
constexpr int kOpGetRegistrationStatus = 28;
const QString kUnregistered = QStringLiteral("Unregistered");
const QString kNoticeLink = QStringLiteral("showWarrantyInfoWindow:");

QString textOf(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

// The warranty form's questions, answered by the main window controller.
// The offline state is the account side's; without it the user counts as
// online.
class MainWarrantyHost final : public QvWarrantyViewControllerHost
{
public:
    explicit MainWarrantyHost(MainViewController &controller)
        : mController(controller)
    {
    }
    bool getOfflineState() const override
    {
        return mController.ask<bool>(QvConfiguratorOperationDelegate::kQueryOfflineState).value_or(false);
    }
    void refreshWarrantyStatus() override { mController.refreshWarrantyStatus(); }
    void getAllRegisteredAndConnectedDvicesFromTheServer() override
    {
        mController.getAllRegisteredAndConnectedDvicesFromTheServer();
    }

private:
    MainViewController &mController;
};

} // namespace

QvWarrantyViewController *MainViewController::warrantyViewController()
{
    if (!mWarrantyViewController) {
        mWarrantyHost = std::make_unique<MainWarrantyHost>(*this);
        mWarrantyViewController = std::make_unique<QvWarrantyViewController>(mServices.poster);
        mWarrantyViewController->setMainViewController(mWarrantyHost.get());
        mWarrantyViewController->awakeFromNib();
        mWarrantyInfoView = mWarrantyViewController->view();
    }
    return mWarrantyViewController.get();
}

void MainViewController::setupWarrantyRegistrationTextView()
{
    (void)warrantyViewController();
    if (mWarrantyInfoTextView)
        return;
    QWidget *holder = mUpdateButton ? mUpdateButton->parentWidget() : mMainView.data();
    if (!holder)
        return;
    const QRect update = mUpdateButton ? mUpdateButton->geometry() : QRect(24, holder->height() - 44, 90, 26);
    // In the bottom right corner, two lines above the update button's, over
    // the link and the settings and feedback buttons and clear of the tile
    // strip in the middle.
    constexpr int kNoticeWidth = 150;
    constexpr int kLinesAbove = 64;
    const int x = holder->width() - 24 - kNoticeWidth;
    const int centerY = update.center().y() - kLinesAbove;
    auto *image = new QLabel(holder);
    image->setGeometry(x - 18, centerY - 6, 12, 12);
    image->setPixmap(QPixmap::fromImage(
        QvConfiguratorResources::imageNamed(QStringLiteral("warranty_notice"), QvImageRole::ConnectedMark, QSize(12, 12))));
    auto *notice = new QLabel(holder);
    notice->setObjectName(QStringLiteral("mWarrantyInfoTextView"));
    notice->setGeometry(x, centerY - 10, kNoticeWidth, 20);
    const QString regular12 = QvFont::getDefaultRegularFont(12).value_or(QvFont::systemFontOfSize(12)).family();
    notice->setTextFormat(Qt::RichText);
    notice->setText(QStringLiteral("<span style=\"color: rgb(128, 128, 128); font-family: '%1'; font-size: 12px;\">"
                                   "Warranty: </span><a href=\"%2\" style=\"color: rgb(0, 200, 0); "
                                   "text-decoration: underline; font-family: '%1'; font-size: 11px;\">Register Now</a>")
                        .arg(regular12.toHtmlEscaped(), kNoticeLink));
    notice->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    notice->setOpenExternalLinks(false);
    notice->setAutoFillBackground(false);
    notice->setToolTip(QString());
    connect(notice, &QLabel::linkActivated, this, [this](const QString &link) {
        if (link == kNoticeLink)
            showWarrantyInfoWindow(mWarrantyInfoTextView);
    });
    mWarrantyInfoTextView = notice;
    mWarrantyInfoImgView = image;
    notice->hide();
    image->hide();

    // The registration prompt's content; its overlay comes on first use.
    auto *prompt = new QWidget;
    prompt->setObjectName(QStringLiteral("QvWarrantyRegPrompt"));
    prompt->setFixedSize(420, 200);
    prompt->setAttribute(Qt::WA_StyledBackground);
    prompt->setStyleSheet(QStringLiteral(
        "QWidget#QvWarrantyRegPrompt { background: rgb(30, 30, 30); border: 1px solid rgb(90, 90, 90); }"
        "QLabel { color: rgb(200, 200, 200); }"
        "QPushButton { background: rgb(0, 150, 0); color: white; border: none; padding: 2px 8px; }"
        "QPushButton[qvRole=\"secondary\"] { background: rgb(70, 70, 70); }"));
    auto *question = new QLabel(prompt);
    question->setGeometry(20, 20, 380, 40);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    auto *list = new QLabel(prompt);
    list->setGeometry(40, 64, 340, 80);
    list->setWordWrap(true);
    list->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *registerButton = new QPushButton(QStringLiteral("REGISTER"), prompt);
    registerButton->setGeometry(90, 152, 110, 30);
    auto *later = new QPushButton(QStringLiteral("LATER"), prompt);
    later->setProperty("qvRole", "secondary");
    later->setGeometry(220, 152, 110, 30);
    connect(registerButton, &QPushButton::clicked, this,
            [this, registerButton] { clickRegisterThroughPopup(registerButton); });
    connect(later, &QPushButton::clicked, this, [this, later] { clickRegisterLaterThroughPopup(later); });
    mWarrantyRegPromptView = prompt;
    mWarrantyRegPopupMsgTxt = question;
    mWarrantyRegPopupMsgTxtView = list;
}

// Rows and queries.

void MainViewController::buildWarrantyRows()
{
    QVariantMap &rows = warrantyViewController()->contentDictionary();
    rows.clear();
    for (const QVariant &id : std::as_const(mConnectedDevices)) {
        const QString idText = QString::number(id.toLongLong());
        const std::optional<QVariantMap> info = getInstalledProductInfoDictWithPID(idText);
        if (!info)
            continue;
        const QString product = textOf(*info, kProductName);
        const QString bundle = QvProductTileSource::bundlePath(product);
        if (!QvProductTileSource::isPlainName(product) || !QDir(bundle).exists())
            continue;
        if (!mConnectedDevicesSerialNumberInfo.contains(idText))
            continue;
        const QVariantMap serial = mConnectedDevicesSerialNumberInfo.value(idText).toMap();
        const QString identification = textOf(*info, kProductionIdentification);
        rows.insert(identification,
                    QVariantMap {
                        {QStringLiteral("Product name"), identification},
                        {QStringLiteral("DeviceImagePath"),
                         QvProductTileSource::bundleResource(bundle, product + QStringLiteral("_ON"),
                                                             QStringLiteral("png"))},
                        {QStringLiteral("DeviceSerialNumber"), textOf(serial, "SerialNumber")},
                        {QStringLiteral("Product id"), idText},
                        {QStringLiteral("DeviceRegistrationStatus"), QStringLiteral("Not Registered")},
                    });
    }
}

void MainViewController::showWarrantyInfoWindow(QObject *sender)
{
    (void)sender;
    if (!mNetworkStatusIsOnline) {
        call(QvConfiguratorOperationDelegate::kQueryShowOfflinePrompt);
        return;
    }
    getUserInfoFromServer();
    QvWarrantyViewController *warranty = warrantyViewController();
    if (!mWarrantyInfoWindow) {
        mWarrantyInfoWindow = QvPopupWindowWithTBG::initWithPopupTBGView(mWarrantyInfoView, mMainWindow);
        mWarrantyInfoWindow->setWindowBackgroundImage(
            QvConfiguratorResources::imageNamed(QStringLiteral("WarrantyInfoWindowBg")));
        mWarrantyInfoWindow->setBackgroundClickEnabled(false);
    }
    buildWarrantyRows();
    warranty->updateWarrantyInfoTable();
    const QVariantMap rows = warranty->contentDictionary();
    if (!rows.isEmpty())
        getDevicesRegistrationStatus(rows);
    else
        getAllRegisteredDevicesFromServer();
    warranty->enableControlStateForPage1(true);
    warranty->enableControlStateForPage2(true);
    warranty->_warrantyTabView()->setCurrentIndex(QvWarrantyNib::kLoadingTab);
    mWarrantyInfoWindow->show();
}

void MainViewController::getAllRegisteredAndConnectedDvicesFromTheServer()
{
    if (!mNetworkStatusIsOnline) {
        call(QvConfiguratorOperationDelegate::kQueryShowOfflinePrompt);
        return;
    }
    buildWarrantyRows();
    const QVariantMap rows = warrantyViewController()->contentDictionary();
    if (!rows.isEmpty())
        getDevicesRegistrationStatus(rows);
    else
        getAllRegisteredDevicesFromServer();
}

void MainViewController::getUserInfoFromServer()
{
    postUpdaterOperation(kOpGetUserInfo);
}

void MainViewController::getAllRegisteredDevicesFromServer()
{
    postUpdaterOperation(kOpGetAllRegistrations);
}

void MainViewController::getDevicesRegistrationStatus(const QVariantMap &devices)
{
    if (devices.isEmpty())
        return;
    postUpdaterOperation(kOpGetRegistrationStatus, {{QStringLiteral("userInfo"), devices}});
}

void MainViewController::replyForWarrantySerialNumber(const QVariantMap &reply)
{
    // From the engine client's reply thread: the record is the main thread's.
    QMetaObject::invokeMethod(
        this,
        [this, reply] {
            const QVariant productId = reply.value(QLatin1String(QvConfiguratorKeys::kEngineProductId));
            if (!productId.isValid())
                return;
            const QString key = productId.toString();
            mConnectedDevicesSerialNumberInfo.insert(key, reply);
            const QString serialNumber = textOf(reply, "SerialNumber");
            checkForWarrantyInformation({{QStringLiteral("SerialNumber"), serialNumber},
                                         {QStringLiteral("Product name"), serialNumber},
                                         {QStringLiteral("PID"), productId}});
        },
        Qt::QueuedConnection);
}

void MainViewController::checkForWarrantyInformation(const QVariantMap &info)
{
    const QString serialNumber = textOf(info, "SerialNumber");
    const QVariant pid = info.value(QStringLiteral("PID"));
    if (serialNumber.isEmpty() || !pid.canConvert<QString>() || pid.toString().isEmpty())
        return;
    const QString pidText = pid.toString();
    QMetaObject::invokeMethod(
        this,
        [this, serialNumber, pidText] {
            getDevicesRegistrationStatus({{serialNumber, QVariantMap {{QStringLiteral("Product name"), serialNumber},
                                                                      {QStringLiteral("Product id"), pidText},
                                                                      {QStringLiteral("DeviceSerialNumber"),
                                                                       serialNumber}}}});
        },
        Qt::QueuedConnection);
}

void MainViewController::queryWarrantyStatusOfShownProduct()
{
    const QVariantMap loaded = currentProductLoadedInfo();
    if (loaded.isEmpty())
        return;
    QList<quint32> ids {getIntOfHexStr(textOf(loaded, kProductId))};
    if (loaded.contains(QLatin1String(kDockId)))
        ids.append(getIntOfHexStr(textOf(loaded, kDockId)));
    for (const quint32 id : std::as_const(ids)) {
        const QVariantMap reply = mConnectedDevicesSerialNumberInfo.value(QString::number(id)).toMap();
        if (id == 0 || reply.isEmpty())
            continue;
        const QString serialNumber = textOf(reply, "SerialNumber");
        checkForWarrantyInformation({{QStringLiteral("SerialNumber"), serialNumber},
                                     {QStringLiteral("Product name"), serialNumber},
                                     {QStringLiteral("PID"), reply.value(QLatin1String(QvConfiguratorKeys::kEngineProductId))}});
    }
}

void MainViewController::refreshWarrantyStatus()
{
    if (mCurrentProductController)
        mCurrentProductController->queryDeviceSerialNumber();
}

// Status replies.

void MainViewController::processWarrantyForThisDevice(const QVariantMap &reply)
{
    const QVariantMap entries = reply.value(QStringLiteral("DeviceContents")).toMap();
    if (entries.isEmpty())
        return;
    const QVariantMap loaded = currentProductLoadedInfo();
    auto setNoticeVisible = [this](bool visible) {
        for (QWidget *view : {mWarrantyInfoTextView.data(), mWarrantyInfoImgView.data()})
            if (view)
                view->setVisible(visible);
    };
    for (auto entry = entries.constBegin(); entry != entries.constEnd(); ++entry) {
        const QVariantMap item = entry.value().toMap();
        if (mWarrantyRegPopupMsgTxt)
            mWarrantyRegPopupMsgTxt->setText(
                QStringLiteral("Would you like to register your %1?").arg(textOf(item, "ProdName")));
        const QString pid = textOf(item, "PID");
        bool matches = false;
        if (!loaded.isEmpty() && !pid.isEmpty()) {
            const quint32 wired = getIntOfHexStr(textOf(loaded, kProductId));
            const quint32 dock = loaded.contains(QLatin1String(kDockId)) ? getIntOfHexStr(textOf(loaded, kDockId)) : 0;
            const qint64 value = pid.toLongLong();
            matches = value == qint64(wired) || value == qint64(dock);
        }
        const QString code = textOf(item, "ResultCode");
        if (code == QLatin1String("0") || code == QLatin1String("-4")) {
            if (!loaded.isEmpty() && matches) {
                setNoticeVisible(false);
                call("resetNotificationIconImage()");
            }
            continue;
        }
        if (matches)
            setNoticeVisible(true);
        // Only "not registered" is recorded; a failure says nothing of the
        // registration.
        if (code == QLatin1String("2") && item.contains(QStringLiteral("SN")))
            saveUnregisteredSerialNumber(textOf(item, "SN"), textOf(item, "ProdName"));
    }
}

void MainViewController::saveUnregisteredSerialNumber(const QString &serialNumber, const QString &productName)
{
    if (serialNumber.isEmpty())
        return;
    QVariantMap unregistered = mUserDefaults->dictionaryValue(kUnregistered);
    unregistered.insert(serialNumber, productName);
    if (!mUserDefaults->setValue(kUnregistered, unregistered))
        std::fprintf(stderr, "QuorvikVelmora: could not record an unregistered device\n");
}

void MainViewController::processWarrantyAnswer(int operation, const QVariantMap &message)
{
    const bool visible = mWarrantyInfoWindow && mWarrantyInfoWindow->isShowing();
    switch (operation) {
    case 14:
        if (message.contains(QStringLiteral("WarrantyRegistration-Data")) && mWarrantyViewController)
            mWarrantyViewController->showRegistrationCompletionStatusWithInfo(
                message.value(QStringLiteral("WarrantyRegistration-Data")).toMap());
        break;
    case 15:
        if (message.contains(QStringLiteral("GetUserInfo-Data")) && mWarrantyViewController && visible) {
            const QVariantMap data = message.value(QStringLiteral("GetUserInfo-Data")).toMap();
            mWarrantyViewController->updateUserInfoFromServerWithDetails(
                data.contains(QStringLiteral("Contents"))
                    ? std::optional<QVariantMap>(data.value(QStringLiteral("Contents")).toMap())
                    : std::nullopt);
        }
        break;
    case 17:
        if (!message.contains(QStringLiteral("GetWarrantyRegistration-Data")))
            break;
        if (mWarrantyViewController && visible)
            mWarrantyViewController->updateWarrantyInfoTableWithAllRegisteredDevices(
                message.value(QStringLiteral("GetWarrantyRegistration-Data")).toMap());
        else
            processWarrantyForThisDevice(message.value(QStringLiteral("GetWarrantyRegistration-Data")).toMap());
        break;
    default: break;
    }
}

void MainViewController::clickCloseWarrantyWindow(QObject *)
{
    if (mWarrantyInfoWindow)
        mWarrantyInfoWindow->hide();
}

// The registration prompt.

void MainViewController::showWarrantyRegistrationPopupWindow()
{
    if (!mWarrantyRegPromptWindow) {
        QWidget *prompt = mWarrantyRegPromptView;
        if (!prompt)
            return;
        mWarrantyRegPromptWindow = QvPopupWindowWithTBG::initWithPopupTBGView(prompt, mMainWindow);
        mWarrantyRegPromptWindow->setWindowBackgroundImage(
            QvConfiguratorResources::imageNamed(QStringLiteral("WarrantyPopupWindow")));
        mWarrantyRegPromptWindow->setBackgroundClickEnabled(true);
    }
    mWarrantyRegPromptWindow->show();
}

void MainViewController::clickRegisterThroughPopup(QObject *)
{
    if (mWarrantyRegPromptWindow)
        mWarrantyRegPromptWindow->hide();
    showWarrantyInfoWindow(nullptr);
}

void MainViewController::clickRegisterLaterThroughPopup(QObject *)
{
    if (!mDeviceHasSWUpdates && mUpdateButton)
        mUpdateButton->setEnabled(true);
    if (mWarrantyRegPromptWindow)
        mWarrantyRegPromptWindow->hide();
}

void MainViewController::setupWarrantyListOfDevicesTxtView(const QStringList &names)
{
    if (!mWarrantyRegPopupMsgTxtView)
        return;
    QString text;
    for (const QString &name : names)
        text += QStringLiteral("- %1\n").arg(name);
    QLabel *list = mWarrantyRegPopupMsgTxtView;
    list->setFont(QvFont::getDefaultLightFont(11).value_or(QvFont::systemFontOfSize(11)));
    list->setStyleSheet(QStringLiteral("color: rgb(170, 170, 170);"));
    list->setWordWrap(true);
    list->setText(text);
}
