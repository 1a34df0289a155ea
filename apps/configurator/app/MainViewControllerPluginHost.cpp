// MainViewController: the installed products of the plug-in folder, their
// ids, the plug-in controllers and the window and text utilities.

#include "apps/configurator/app/MainViewController.h"

#include "apps/configurator/QvPluginInterface.h"
#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "apps/configurator/app/QvProductSelectorViewController.h"
#include "apps/configurator/app/QvProductTileSource.h"
#include "apps/configurator/sdk/QvConfiguratorPluginController.h"
#include "apps/configurator/sdk/QvInvokableMethods.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigAlertWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/PropertyList.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QThreadPool>

#include <cstdio>

using namespace QvProductSelectorKeys;
using Controller = QvConfiguratorPluginController;

namespace {

QString text(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

// The entries of the plug-in folder that name installed products.
QStringList productFolders()
{
    QStringList entries = QDir(QvProductTileSource::pluginFolder())
                              .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    entries.removeAll(QStringLiteral(".DS_Store"));
    return entries;
}

// The product property list of the entry, when it reads as a dictionary.
std::optional<QVariantMap> productList(const QString &product)
{
    const QString bundle = QvProductTileSource::bundlePath(product);
    const QString path = QvProductTileSource::bundleResource(bundle, product, QStringLiteral("plist"));
    if (path.isEmpty())
        return std::nullopt;
    const QVariant list = qv::PropertyList::readFile(path);
    if (list.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return list.toMap();
}

} // namespace

quint32 MainViewController::getIntOfHexStr(const QString &text)
{
    return QvPluginInterface::getIntOfHexStr(text);
}

void MainViewController::setupProductInstallList()
{
    const QVariantList installed = getInstalledProductInfoList();
    if (mProductSelectorViewController)
        mProductSelectorViewController->removeAllProducts();
    mProductInstalledList = installed;
}

QVariantList MainViewController::getInstalledProductInfoList() const
{
    QVariantList products;
    for (const QString &product : productFolders()) {
        const auto list = productList(product);
        if (list && list->value(QStringLiteral("Device Info")).typeId() == QMetaType::QVariantMap)
            products.append(list->value(QStringLiteral("Device Info")));
    }
    return products;
}

std::optional<QVariantMap> MainViewController::getInstalledProductInfoDictWithPID(const QString &decimalId) const
{
    std::optional<QVariantMap> result;
    for (const QString &product : productFolders()) {
        const auto list = productList(product);
        if (!list)
            continue;
        const QVariantMap info = list->value(QStringLiteral("Device Info")).toMap();
        const QString wired = QString::number(getIntOfHexStr(text(info, kProductId)));
        const QString dock =
            info.contains(QLatin1String(kDockId)) ? QString::number(getIntOfHexStr(text(info, kDockId))) : QStringLiteral("0");
        const std::optional<QVariantList> overrides = QvProductTileSource::overrideEditions(product);
        if (decimalId == wired || decimalId == dock) {
            QVariantMap candidate = info;
            if (overrides && !overrides->isEmpty())
                candidate.insert(QLatin1String(kEditions), *overrides);
            result = candidate;
            continue;
        }
        const QVariantList editions = overrides ? *overrides : info.value(QLatin1String(kEditions)).toList();
        for (const QVariant &entry : editions) {
            const QString editionId = text(entry.toMap(), kEditionProductId);
            if (!editionId.isEmpty() && QString::number(getIntOfHexStr(editionId)) == decimalId) {
                QVariantMap candidate = info;
                candidate.insert(QLatin1String(kProductId), editionId);
                result = candidate;
                break;
            }
        }
    }
    return result;
}

QVariantMap MainViewController::getDeviceInfoDictWithPID(qint64 pid) const
{
    for (const QVariant &entry : mProductInstalledList) {
        const QVariantMap info = entry.toMap();
        if (getIntOfHexStr(text(info, kProductId)) == pid
            || (info.contains(QLatin1String(kDockId)) && getIntOfHexStr(text(info, kDockId)) == pid))
            return info;
    }
    return {};
}

bool MainViewController::productHasWirelessSupport(qint64 pid) const
{
    for (const QVariant &entry : mProductInstalledList) {
        const QVariantMap info = entry.toMap();
        if (info.contains(QLatin1String(kDockId))
            && (getIntOfHexStr(text(info, kProductId)) == pid || getIntOfHexStr(text(info, kDockId)) == pid))
            return true;
    }
    return false;
}

bool MainViewController::isProductWireless(qint64 pid) const
{
    for (const QVariant &entry : mProductInstalledList) {
        const QVariantMap info = entry.toMap();
        if (info.contains(QLatin1String(kDockId)) && getIntOfHexStr(text(info, kDockId)) == pid)
            return true;
    }
    return false;
}

std::optional<QString> MainViewController::getProductWirelessPIDWithWiredPID(qint64 pid) const
{
    for (const QVariant &entry : mProductInstalledList) {
        const QVariantMap info = entry.toMap();
        if (info.contains(QLatin1String(kDockId)) && getIntOfHexStr(text(info, kProductId)) == pid)
            return text(info, kDockId);
    }
    return std::nullopt;
}

QString MainViewController::getProductWiredPIDWithWirelessPID(qint64 pid) const
{
    for (const QVariant &entry : mProductInstalledList) {
        const QVariantMap info = entry.toMap();
        if (info.contains(QLatin1String(kDockId)) && getIntOfHexStr(text(info, kDockId)) == pid)
            return text(info, kProductId);
    }
    return QLatin1String("");
}

std::optional<QVariantMap> MainViewController::productInfoToSelectAsideFromPID(qint64 pid) const
{
    if (!mProductSelectorViewController)
        return std::nullopt;
    const QvProductSelectorViewController &strip = *mProductSelectorViewController;
    for (const QVariant &entry : mProductInstalledList) {
        const QVariantMap info = entry.toMap();
        const QString wired = text(info, kProductId);
        if (getIntOfHexStr(wired) == pid)
            continue;
        QString candidate = wired;
        if (productHasWirelessSupport(getIntOfHexStr(wired)) && !isDeviceConnectedWithPID(getIntOfHexStr(wired))
            && !strip.checkIfProductPIDHasBeenAdded(wired))
            candidate = text(info, kDockId);
        if (getIntOfHexStr(candidate) != pid && strip.checkIfProductPIDHasBeenAdded(candidate))
            return info;
    }
    return std::nullopt;
}

bool MainViewController::hasDeviceConnected() const
{
    std::lock_guard lock(mCurrentProductLoadedInfoLock);
    return !mCurrentProductLoadedInfo.isEmpty() && mCurrentProductController;
}

QvConfiguratorPluginController *MainViewController::cachedProductController(const QString &pid) const
{
    const auto found = mProductControllerList.find(pid);
    return found == mProductControllerList.end() ? nullptr : found->second.controller.get();
}

void MainViewController::moveCachedController(const QString &from, const QString &to)
{
    auto node = mProductControllerList.extract(from);
    if (node.empty())
        return;
    node.key() = to;
    mProductControllerList.insert_or_assign(to, std::move(node.mapped()));
}

void MainViewController::showControllerView(Controller &controller)
{
    if (!mMainView)
        return;
    QWidget *view = controller.view();
    const QList<QWidget *> shown = mMainView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (!shown.isEmpty() && shown.first() != view)
        shown.first()->setParent(nullptr);
    if (view && view->parentWidget() != mMainView) {
        view->setParent(mMainView);
        view->setGeometry(mMainView->rect());
    }
    if (view)
        view->show();
}

void MainViewController::registerOperationDelegate(Controller &controller)
{
    controller.setPluginInterface(mPluginInterface.get());
    QvConfiguratorOperationDelegate *delegate = controller.getConfiguratorOperationDelegate();
    if (mPluginInterface)
        mPluginInterface->setConfiguratorOperationDelegate(delegate);
}

void MainViewController::updatePluginManualSyncDeviceList()
{
    if (mCurrentProductController)
        QvInvokableMethods::call(*mCurrentProductController, Controller::kSetDeviceListLightingManualSyncInfo,
                                 mConnectedDevicesLightingSyncInfo);
}

void MainViewController::updatePluginManualSyncTriColorDeviceList()
{
    if (mCurrentProductController)
        QvInvokableMethods::call(*mCurrentProductController, Controller::kSetDeviceListTriColorLightingManualSyncInfo,
                                 mConnectedDevicesTriColorLightingSyncInfo);
}

void MainViewController::updatePluginDefaultSettingsList()
{
    if (mCurrentProductController)
        QvInvokableMethods::call(*mCurrentProductController, Controller::kSetDeviceListDefaultSettingsInfo,
                                 mConnectedDeviceDefaultSettingsInfo);
}

void MainViewController::updateDevicesTransportInfo()
{
    if (mCurrentProductController)
        QvInvokableMethods::call(*mCurrentProductController, Controller::kSetDeviceTransport,
                                 mConnectedDevicesTransportInfo);
}

void MainViewController::runDeviceListUpdates()
{
    updatePluginManualSyncDeviceList();
    updatePluginManualSyncTriColorDeviceList();
    updatePluginDefaultSettingsList();
    updateDevicesTransportInfo();
}

void MainViewController::sendShownAgain(Controller &controller)
{
    QvInvokableMethods::call(controller, Controller::kReloadProductSettings);
    QvInvokableMethods::call(controller, Controller::kUpdateDeviceEdition);
}

bool MainViewController::createController(const QString &name, const QString &pid)
{
    QvPluginBundleLoader::Result loaded = mPluginLoader.load(name);
    if (!loaded.controller) {
        // The shown product keeps its own information, so that the reply
        // filter and the shown plug-in agree.
        setCurrentProductLoadedInfo(mCurrentProductController ? mShownProductInfo : QVariantMap());
        if (!mReportedPluginFailures.contains(name)) {
            mReportedPluginFailures.insert(name);
            std::fprintf(stderr, "QuorvikVelmora: the plug-in of %s cannot be loaded: %s\n", qPrintable(name),
                         qPrintable(loaded.failure));
        }
        return false;
    }
    Controller *controller = loaded.controller.get();
    mProductControllerList.insert_or_assign(pid, CachedController {std::move(loaded.controller), loaded.bundlePath});
    mCurrentProductController = controller;
    return true;
}

MainViewController::IdMove MainViewController::takeControllerOfOtherId(const QString &pid, const QString &wirelessPid,
                                                                      const QString &wiredPid)
{
    if (wirelessPid.isNull())
        return IdMove::None;
    if (pid == wirelessPid && cachedProductController(wiredPid)) {
        // The controller stays under the wired id; the tile takes it too.
        mCurrentProductController = cachedProductController(wiredPid);
        if (mProductSelectorViewController)
            mProductSelectorViewController->setProductPID(pid, wiredPid);
        return IdMove::ToDock;
    }
    if (pid == wiredPid && cachedProductController(wirelessPid)) {
        moveCachedController(wirelessPid, wiredPid);
        mCurrentProductController = cachedProductController(wiredPid);
        if (mProductSelectorViewController)
            mProductSelectorViewController->setProductPID(wirelessPid, wiredPid);
        return IdMove::ToWire;
    }
    return IdMove::None;
}

void MainViewController::finishLoading(Controller *previous)
{
    Controller *current = mCurrentProductController;
    if (current)
        mShownProductInfo = currentProductLoadedInfo();
    if (current) {
        checkForRedemptionCodeSupport(getInstalledProductInfoDictWithPID(
            QString::number(getIntOfHexStr(mShownProductInfo.value(QStringLiteral("Product id")).toString()))));
        queryWarrantyStatusOfShownProduct();
    }
    if (current == previous)
        return;
    if (previous)
        QvInvokableMethods::call(*previous, Controller::kPluginDidUnload);
    if (current) {
        QvInvokableMethods::call(*current, Controller::kPluginDidLoad);
        applySkinToCurrentProduct();
    }
}

void MainViewController::loadProductBundleWithName(const QString &name, const QString &pid,
                                                   const QString &wirelessPid, const QString &wiredPid)
{
    // 1.
    if (mMainView)
        mMainView->hide();
    Controller *previous = mCurrentProductController;

    // 2. A controller made before under this id.
    if (Controller *cached = cachedProductController(pid)) {
        mCurrentProductController = cached;
        showControllerView(*cached);
        QvInvokableMethods::call(*cached, Controller::kSetProductPID, uint(getIntOfHexStr(pid)));
        runDeviceListUpdates();
        sendShownAgain(*cached);
        registerOperationDelegate(*cached);
        finishLoading(previous);
        return;
    }
    switch (takeControllerOfOtherId(pid, wirelessPid, wiredPid)) {
    case IdMove::ToDock: // 3. Shown by wire before, now by its dock.
        sendShownAgain(*mCurrentProductController);
        break;
    case IdMove::ToWire: // 4. Shown by its dock before, now by wire.
        QvInvokableMethods::call(*mCurrentProductController, Controller::kSetProductPID, uint(getIntOfHexStr(pid)));
        runDeviceListUpdates();
        sendShownAgain(*mCurrentProductController);
        break;
    case IdMove::None: // 5.
        createController(name, pid);
        break;
    }

    // 6.
    if (Controller *current = mCurrentProductController) {
        showControllerView(*current);
        registerOperationDelegate(*current);
        current->initializeProduct();
        runDeviceListUpdates();
    }
    // 7.
    finishLoading(previous);
}

void MainViewController::loadSelectedProduct(const QString &name, const QString &pid, const QString &wirelessPid,
                                             const QString &wiredPid)
{
    Controller *previous = mCurrentProductController;
    if (Controller *cached = cachedProductController(pid)) {
        mCurrentProductController = cached;
        showControllerView(*cached);
        registerOperationDelegate(*cached);
        sendShownAgain(*cached);
        runDeviceListUpdates();
        finishLoading(previous);
        return;
    }
    if (mMainView)
        mMainView->hide();
    startLoadSpinner();
    setApprovalViewsHidden();
    if (takeControllerOfOtherId(pid, wirelessPid, wiredPid) == IdMove::None)
        createController(name, pid);
    if (Controller *current = mCurrentProductController) {
        showControllerView(*current);
        registerOperationDelegate(*current);
        current->initializeProduct();
        runDeviceListUpdates();
    }
    finishLoading(previous);
}

void MainViewController::reloadAllProductInterdeviceSupportList()
{
    for (auto &[pid, entry] : mProductControllerList) {
        if (entry.controller)
            QvInvokableMethods::call(*entry.controller, Controller::kReloadInterdeviceSupportList);
    }
}

void MainViewController::registerDeviceConnectDisconnectNotification(qint64 pid)
{
    // One observer per id: the handlers tolerate a notice that comes twice.
    if (pid <= 0 || mRegisteredDeviceNotices.contains(quint32(pid)))
        return;
    auto &center = qv::DistributedNotificationCenter::defaultCenter();
    const auto attached = center.addObserver(
        QStringLiteral("Device Attached %1").arg(pid),
        [this](const qv::Notification &notification) { deviceConnectedNotification(notification); }, this, {}, this);
    const auto removed = center.addObserver(
        QStringLiteral("Device Removed %1").arg(pid),
        [this](const qv::Notification &notification) { deviceDisconnectedNotification(notification); }, this, {}, this);
    if (attached && removed)
        mRegisteredDeviceNotices.insert(quint32(pid));
}

void MainViewController::openSpecificPlugin(const QVariantMap &userInfo)
{
    if (userInfo.isEmpty())
        return;
    // The tile table is copied here, on the main thread; the search and the
    // tile's copy run off it.
    const QVariantMap tiles = mConnectedDevicesWithEdition;
    const QString wanted = userInfo.value(QLatin1String(kProductId)).toString();
    QPointer<MainViewController> self(this);
    QThreadPool::globalInstance()->start(
        [self, tiles, wanted] {
            QVariantMap tile;
            for (auto entry = tiles.cbegin(); entry != tiles.cend(); ++entry) {
                if (entry.key() == wanted || entry.key() == QString::number(getIntOfHexStr(wanted))) {
                    tile = entry.value().toMap();
                    break;
                }
            }
            if (tile.isEmpty())
                return;
            tile.insert(QLatin1String(kIsEnabled), 1);
            tile.insert(QLatin1String(kIsUpdating), 0);
            tile.insert(QLatin1String(kNeedsUpdate), 0);
            tile.insert(QLatin1String(kItemState), 1);
            qv::MainQueue::async([self, tile] {
                if (!self)
                    return;
                self->productIsSelected(std::make_shared<QVariantMap>(tile));
                if (self->mProductSelectorViewController) {
                    const QString pid = text(tile, kPid);
                    self->mProductSelectorViewController->setProductEnabledWithPID(true, pid);
                    self->mProductSelectorViewController->selectProductWithPID(pid);
                }
            });
        },
        QThread::LowPriority);
}

void MainViewController::closePopupMenuWindows()
{
    QPointer<QWidget> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return;
    qv::MainQueue::async([menu] {
        if (menu)
            menu->close();
    });
}

void MainViewController::closePopupWindows()
{
    if (!mMainWindow)
        return;
    bool hadChild = false;
    for (QWidget *child : mMainWindow->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->isVisible()) {
            child->hide();
            hadChild = true;
        }
    }
    if (hadChild)
        makeMainWindowKey();
}

void MainViewController::makeMainWindowKey()
{
    if (!mMainWindow)
        return;
    for (QWidget *child : {static_cast<QWidget *>(mSwitchUserPopUpWindow.data()),
                           static_cast<QWidget *>(mChangePasswordPopUpWindow.data()), mNotificationWindow.data()}) {
        if (child && child->isWindow() && child->parentWidget() == mMainWindow && child->isVisible())
            return;
    }
    mMainWindow->activateWindow();
}

std::unique_ptr<QMouseEvent> MainViewController::eventFromEvent(const QMouseEvent &event, const QPointF &location,
                                                                 QWidget *window)
{
    const QPointF global = window ? QPointF(window->mapToGlobal(location.toPoint())) : location;
    auto made = std::make_unique<QMouseEvent>(event.type(), location, location, global, event.button(), event.buttons(),
                                              event.modifiers(), event.pointingDevice());
    made->setTimestamp(event.timestamp());
    return made;
}

QSizeF MainViewController::sizeForWidth(float width, float height, const QString &string)
{
    if (string.isEmpty())
        return {0, 0};
    const QFontMetricsF metrics(
        QvFont::getDefaultRegularFont(10.5f).value_or(QvFont::systemFontOfSize(10.5)));
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, height), Qt::TextWordWrap, string);
    return bounds.size();
}
