// MainViewController: which devices are connected, which one is shown, the
// engine's attach and removal notices, the plug-ins' reports, the tile the
// user chose, the firmware versions and the shown plug-in's skin.

#include "apps/configurator/app/MainViewController.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"

#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"

#include "apps/configurator/QvPluginInterface.h"
#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "apps/configurator/app/QvProductSelectorViewController.h"
#include "apps/configurator/app/QvShellKeys.h"
#include "apps/configurator/app/QvUpdaterIdentity.h"
#include "apps/configurator/sdk/QvConfiguratorPluginController.h"
#include "apps/configurator/sdk/QvInvokableMethods.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>

using namespace QvProductSelectorKeys;
using Controller = QvConfiguratorPluginController;

namespace {

QString text(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

qint64 valueOf(const QString &hex)
{
    return MainViewController::getIntOfHexStr(hex);
}

// The id as tiles and cached controllers name it: "0x" and four upper-case digits.
QString tileId(qint64 pid)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(pid, 4, 16, QLatin1Char('0')).toUpper();
}

// The dock id of the product information; null when it has none.
QString dockOf(const QVariantMap &info)
{
    return info.contains(QLatin1String(kDockId)) ? text(info, kDockId) : QString();
}

// The id of a notice "Device Attached %d" or "Device Removed %d".
qint64 noticeId(const QString &name)
{
    return name.split(u' ').value(2).toLongLong();
}

} // namespace

void MainViewController::setCurrentProductLoadedInfo(const QVariantMap &info)
{
    std::lock_guard lock(mCurrentProductLoadedInfoLock);
    mCurrentProductLoadedInfo = info;
}

QVariantMap MainViewController::currentProductLoadedInfo() const
{
    std::lock_guard lock(mCurrentProductLoadedInfoLock);
    return mCurrentProductLoadedInfo;
}

void MainViewController::setApprovalViewsHidden()
{
    for (QWidget *view : {mApprovalRequiredBorderView.data(), mApprovalRequiredMessageTxt.data(),
                          mSecurityAndPrivacyTextView.data()}) {
        if (view)
            view->hide();
    }
}

void MainViewController::showConnectDeviceLabel()
{
    setApprovalViewsHidden();
    if (mConnectQuorvikDeviceLabel)
        mConnectQuorvikDeviceLabel->show();
}

void MainViewController::startLoadSpinner()
{
    if (mLoadSettingsProgressView) {
        mLoadSettingsProgressView->startAnimation();
        mLoadSettingsProgressView->raise();
    }
}

void MainViewController::stopLoadSpinner()
{
    if (mLoadSettingsProgressView)
        mLoadSettingsProgressView->stopAnimation();
}

// Reply 56, on the reply queue. The table work is handed to the main
// thread (not waited for there, so that closing the window while a reply is
// handled cannot block on it), the edition queries to the tile queue.
void MainViewController::connectedDevices(const QVariantMap &reply)
{
    if (reply.isEmpty())
        return;
    QPointer<MainViewController> self(this);
    qv::MainQueue::async([self, reply] {
        if (self)
            self->takeConnectedDevices(reply);
    });
}

void MainViewController::takeConnectedDevices(const QVariantMap &reply)
{
    if (driverNeedsApprovalToLoad())
        return;
    QVariantList remaining;
    for (const QVariant &id : reply.value(QStringLiteral("AttachedDevices")).toList()) {
        if (getInstalledProductInfoDictWithPID(QString::number(id.toLongLong())) && !remaining.contains(id))
            remaining.append(id.toLongLong());
    }
    mConnectedDevices = remaining;
    setupDeviceListLightingManualSyncInfo();
    setupConnectedDeviceDefaultSettingsInfo();
    mConnectedDevicesTransportInfo = reply.value(QStringLiteral("IsDeviceInBLEConnection")).toMap();

    // The edition queries wait for the engine, off the main thread and the
    // reply queue.
    QPointer<MainViewController> self(this);
    mTileQueue.start([self, remaining] {
        for (const QVariant &id : remaining) {
            if (!self)
                return;
            self->getDeviceEditionAndLayoutWithDevicePID(id.toLongLong());
        }
        qv::MainQueue::async([self] {
            if (!self)
                return;
            self->setupProductSelectorView(self->mConnectedDevices);
            if (self->mConnectedDevices.isEmpty()) {
                // The updater's list of connected devices can arrive meanwhile.
                self->postUpdaterOperation(QvShellKeys::kOpConnectedDevices);
                qv::MainQueueTimer::after(std::chrono::milliseconds(QvShellKeys::kEmptyDeviceListWaitMs), [self] {
                    if (self)
                        self->continueSignInWithoutDevices();
                });
                return;
            }
            self->showFirstConnectedDevice();
        });
    });
}

void MainViewController::continueSignInWithoutDevices()
{
    if (!mUpdaterPelluxConnectedDevice.isEmpty()) {
        if (mConnectQuorvikDeviceLabel)
            mConnectQuorvikDeviceLabel->hide();
        return;
    }
    if (driverNeedsApprovalToLoad() || hasDeviceConnected())
        return;
    showConnectDeviceLabel();
}

void MainViewController::showFirstConnectedDevice()
{
    if (hasDeviceConnected() || mProductInstalledList.isEmpty() || mConnectedDevices.isEmpty())
        return;
    qint64 pid = mConnectedDevices.first().toLongLong();
    if (isProductWireless(pid)) {
        const QString wired = getProductWiredPIDWithWirelessPID(pid);
        if (!wired.isEmpty() && isDeviceConnectedWithPID(valueOf(wired)))
            pid = valueOf(wired);
    }
    const std::optional<QVariantMap> info = getInstalledProductInfoDictWithPID(QString::number(pid));
    if (!info) {
        showConnectDeviceLabel();
        return;
    }
    const QString name = text(*info, kProductName);
    const QString wired = text(*info, kProductId);
    if (name.isEmpty() || wired.isEmpty())
        return;
    setCurrentProductLoadedInfo(*info);
    const QString dock = dockOf(*info);
    if (pid == valueOf(wired))
        loadProductBundleWithName(name, wired, dock, wired);
    else if (!dock.isNull() && pid == valueOf(dock))
        loadProductBundleWithName(name, dock, dock, wired);
}

void MainViewController::refreshPluginDeviceLists()
{
    refreshPluginManualSyncDeviceList();
    refreshPluginManualSyncTriColorDeviceList();
    refreshPluginDefaultSettingsList();
}

void MainViewController::connectedDevicesChanged(bool moved)
{
    setupDeviceListLightingManualSyncInfo();
    setupConnectedDeviceDefaultSettingsInfo();
    // A device that only changed its id keeps the plug-ins' inter-device lists.
    if (!moved)
        reloadAllProductInterdeviceSupportList();
    refreshPluginDeviceLists();
    // An open warranty window lists the devices anew.
    if (mWarrantyInfoWindow && mWarrantyInfoWindow->isShowing())
        showWarrantyInfoWindow(nullptr);
}

bool MainViewController::deviceNoticeIsFromEngine(const qv::Notification &notification) const
{
    return !mServices.engine || mServices.engine->isOwner(notification.sender);
}

void MainViewController::addAttachedDeviceTile(const QVariantMap &info, const QString &pid)
{
    addDeviceToProductSelectorWithBundleName(text(info, kProductName), text(info, kProductionIdentification), pid);
}

// "Device Attached %d", on the main thread.
void MainViewController::deviceConnectedNotification(const qv::Notification &notification)
{
    if (!deviceNoticeIsFromEngine(notification))
        return;
    mAppVerifiedDriverLoadability = false;
    if (mProductInstalledList.isEmpty() || !mProductSelectorViewController)
        return;
    QvProductSelectorViewController &strip = *mProductSelectorViewController;
    const qint64 pid = noticeId(notification.name);
    const QString tile = tileId(pid);
    const QVariantMap info = getDeviceInfoDictWithPID(pid);
    const QString wired = text(info, kProductId);
    const QString dock = dockOf(info);
    const bool shown = hasDeviceConnected();

    if (!shown) {
        startLoadSpinner();
        if (mConnectQuorvikDeviceLabel)
            mConnectQuorvikDeviceLabel->hide();
        setApprovalViewsHidden();
    }
    bool moved = false;
    if (productHasWirelessSupport(pid)) {
        Controller *controller = cachedProductController(dock);
        if (!controller)
            controller = cachedProductController(wired);
        if (controller)
            QvInvokableMethods::call(*controller, Controller::kSetProductPID, uint(pid));
        refreshPluginDeviceLists();
        if (isProductWireless(pid)) {
            if (!strip.checkIfProductPIDHasBeenAdded(wired) && !isDeviceConnectedWithPID(pid))
                addAttachedDeviceTile(info, tile);
        } else {
            moveCachedController(dock, tile);
            if (!dock.isNull() && strip.checkIfProductPIDHasBeenAdded(dock)) {
                strip.setProductPID(dock, tile);
                moved = true;
            } else if (!isDeviceConnectedWithPID(pid)) {
                addAttachedDeviceTile(info, tile);
            }
        }
    } else if (!strip.checkIfProductPIDHasBeenAdded(tile) && !isDeviceConnectedWithPID(pid)) {
        addAttachedDeviceTile(info, tile);
    }

    if (!isDeviceConnectedWithPID(pid)) {
        mConnectedDevices.append(pid);
        connectedDevicesChanged(moved);
    }
    if (!shown && !info.isEmpty()) {
        setCurrentProductLoadedInfo(info);
        waitForTileThenLoad(tile, info);
    }
}

void MainViewController::waitForTileThenLoad(const QString &tile, const QVariantMap &info)
{
    // The wait ends when the tile is in place, when the device goes away, or
    // after kAttachTileWaitMs; no thread polls for it.
    const quint64 generation = ++mAttachGeneration;
    mPendingAttach = PendingAttach {generation, tile, info};
    QPointer<MainViewController> self(this);
    if (mHasFinishedAddingDeviceToProductSelector) {
        qv::MainQueue::async([self, generation] {
            if (self)
                self->finishPendingAttach(generation);
        });
        return;
    }
    qv::MainQueueTimer::after(std::chrono::milliseconds(QvShellKeys::kAttachTileWaitMs), [self, generation] {
        if (self)
            self->finishPendingAttach(generation);
    });
}

void MainViewController::tileAdditionFinished()
{
    if (mPendingAttach)
        finishPendingAttach(mPendingAttach->generation);
}

void MainViewController::finishPendingAttach(quint64 generation)
{
    if (!mPendingAttach || mPendingAttach->generation != generation)
        return;
    const PendingAttach attach = *std::exchange(mPendingAttach, std::nullopt);
    if (!isDeviceConnectedWithPID(valueOf(attach.tileId)) || mCurrentProductController)
        return;
    if (mProductSelectorViewController) {
        mProductSelectorViewController->setProductEnabledWithPID(true, attach.tileId);
        mProductSelectorViewController->selectProductWithPID(attach.tileId);
    }
    loadProductBundleWithName(text(attach.info, kProductName), attach.tileId, dockOf(attach.info),
                              text(attach.info, kProductId));
}

// "Device Removed %d", on the main thread.
void MainViewController::deviceDisconnectedNotification(const qv::Notification &notification)
{
    if (!deviceNoticeIsFromEngine(notification))
        return;
    mAppVerifiedDriverLoadability = false;
    const qint64 pid = noticeId(notification.name);
    if (mPendingAttach && valueOf(mPendingAttach->tileId) == pid) {
        mPendingAttach.reset();
        setCurrentProductLoadedInfo(mCurrentProductController ? mShownProductInfo : QVariantMap());
    }
    if (!hasDeviceConnected() || !mProductSelectorViewController)
        return;
    QvProductSelectorViewController &strip = *mProductSelectorViewController;
    const QString tile = tileId(pid);
    const QVariantMap info = getDeviceInfoDictWithPID(pid);
    const QVariantMap shownInfo = currentProductLoadedInfo();
    const qint64 shown = valueOf(text(shownInfo, kProductId));
    const qint64 shownDock = shown ? valueOf(text(shownInfo, kDockId)) : 0;
    QPointer<MainViewController> self(this);
    auto removeTile = [&](const QString &id, bool deselect) {
        qv::MainQueue::async([self, id, deselect = deselect && shown == pid] {
            if (!self || !self->mProductSelectorViewController)
                return;
            if (deselect)
                self->mProductSelectorViewController->deselectAllProducts();
            self->mProductSelectorViewController->removeProductWithPID(id);
        });
    };

    bool moved = false;
    const QString wired = text(info, kProductId);
    const QString dock = dockOf(info);
    if (productHasWirelessSupport(pid) && isProductWireless(pid)) {
        if (isDeviceConnectedWithPID(valueOf(wired))) {
            moveCachedController(tile, wired);
            strip.setProductPID(tile, wired);
            moved = true;
        } else {
            if (strip.checkIfProductPIDHasBeenAdded(tile))
                removeTile(tile, true);
            if (strip.checkIfProductPIDHasBeenAdded(wired))
                removeTile(wired, false);
        }
    } else if (productHasWirelessSupport(pid)) {
        if (!dock.isNull() && isDeviceConnectedWithPID(valueOf(dock))) {
            moveCachedController(tile, dock);
            strip.setProductPID(tile, dock);
            moved = true;
        } else if (strip.checkIfProductPIDHasBeenAdded(tile)) {
            removeTile(tile, true);
        }
    } else if (strip.checkIfProductPIDHasBeenAdded(tile)) {
        removeTile(tile, true);
    }

    // The shown device went away.
    if (!moved && (pid == shown || (shownDock && pid == shownDock))) {
        if (mPluginInterface)
            mPluginInterface->informDeviceDisconnectToPlugin({});
        if (mCurrentProductController) {
            if (QWidget *view = mCurrentProductController->view())
                view->setParent(nullptr);
        }
        mCurrentProductController = nullptr;
        setCurrentProductLoadedInfo({});
        mShownProductInfo.clear();
        qv::MainQueue::async([self] {
            if (!self)
                return;
            self->closePopupMenuWindows();
            self->makeMainWindowKey();
        });
        const std::optional<QVariantMap> aside = productInfoToSelectAsideFromPID(shown);
        if (aside) {
            const QVariantMap other = *aside;
            qv::MainQueue::async([self, other] {
                if (!self)
                    return;
                const QString otherWired = text(other, kProductId);
                const QString otherDock = dockOf(other);
                if (self->mProductSelectorViewController) {
                    self->mProductSelectorViewController->selectProductWithPID(otherWired);
                    self->mProductSelectorViewController->setProductEnabledWithPID(true, otherWired);
                    if (!otherDock.isNull() && otherDock != QLatin1String("0x0000")) {
                        self->mProductSelectorViewController->selectProductWithPID(otherDock);
                        self->mProductSelectorViewController->setProductEnabledWithPID(true, otherDock);
                    }
                }
                self->setCurrentProductLoadedInfo(other);
                self->loadSelectedProduct(text(other, kProductName), otherWired, otherDock, otherWired);
            });
        } else {
            qv::MainQueue::async([self] {
                if (!self)
                    return;
                self->stopLoadSpinner();
                for (QWidget *view : {self->mWarrantyInfoTextView.data(), self->mWarrantyInfoImgView.data(),
                                      static_cast<QWidget *>(self->mPulsatingRedemptionButton.data())}) {
                    if (view)
                        view->hide();
                }
                self->showConnectDeviceLabel();
            });
        }
    }

    mConnectedDevicesWithEdition.remove(QString::number(pid));
    if (isDeviceConnectedWithPID(pid)) {
        mConnectedDevices.removeIf([pid](const QVariant &id) { return id.toLongLong() == pid; });
        connectedDevicesChanged(moved);
    }
}

namespace {

// Which of the loaded product's ids a report names: its wired id, its dock
// id, or none.
std::optional<QString> reportedId(const QVariantMap &loaded, const QVariant &productId)
{
    const qint64 reported = productId.toLongLong();
    const QString wired = text(loaded, kProductId);
    if (reported == valueOf(wired))
        return wired;
    if (loaded.contains(QLatin1String(kDockId)) && reported == valueOf(text(loaded, kDockId)))
        return text(loaded, kDockId);
    return std::nullopt;
}

} // namespace

// A plug-in's report, on whatever thread it calls from.
void MainViewController::hasLoadedDevice(bool found, const QVariant &productId)
{
    const QVariantMap loaded = currentProductLoadedInfo();
    const std::optional<QString> id = reportedId(loaded, productId);
    QPointer<MainViewController> self(this);
    qv::MainQueue::async([self, found, loaded, id] {
        if (!self || loaded.isEmpty() || !self->mCurrentProductController || self->driverNeedsApprovalToLoad() || !id)
            return;
        if (found) {
            if (self->mConnectQuorvikDeviceLabel)
                self->mConnectQuorvikDeviceLabel->hide();
            self->startLoadSpinner();
            self->setApprovalViewsHidden();
            if (self->mProductSelectorViewController) {
                self->mProductSelectorViewController->selectProductWithPID(*id);
                self->mProductSelectorViewController->setProductEnabledWithPID(true, *id);
            }
            return;
        }
        self->showConnectDeviceLabel();
        if (self->mMainView) {
            const QList<QWidget *> shown = self->mMainView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            if (!shown.isEmpty()) {
                shown.first()->setParent(nullptr);
                self->setCurrentProductLoadedInfo({});
                self->mShownProductInfo.clear();
                self->mCurrentProductController = nullptr;
            }
        }
    });
}

void MainViewController::hasLoadedSettings(bool loadedSettings, const QVariant &productId)
{
    const QVariantMap loaded = currentProductLoadedInfo();
    const std::optional<QString> id = reportedId(loaded, productId);
    QPointer<MainViewController> self(this);
    qv::MainQueue::async([self, loadedSettings, loaded, id] {
        if (!self || loaded.isEmpty() || !self->mCurrentProductController || self->driverNeedsApprovalToLoad())
            return;
        if (self->mMainView)
            self->mMainView->show();
        if (id && loadedSettings) {
            if (self->mConnectQuorvikDeviceLabel)
                self->mConnectQuorvikDeviceLabel->hide();
            if (self->mProductSelectorViewController)
                self->mProductSelectorViewController->setProductEnabledWithPID(true, text(loaded, kProductId));
        }
        self->stopLoadSpinner();
        self->setApprovalViewsHidden();
    });
}

void MainViewController::productIsSelected(const QvTileInfo &tile)
{
    const QVariantMap loaded = currentProductLoadedInfo();
    if (!tile || !mHasUser || loaded.isEmpty())
        return;
    const QString chosen = tile->value(QLatin1String(kPid)).toString();
    if (chosen == text(loaded, kProductId))
        return;
    const std::optional<QVariantMap> info = getInstalledProductInfoDictWithPID(QString::number(valueOf(chosen)));
    if (!info || !info->contains(QLatin1String(kProductName)) || !info->contains(QLatin1String(kProductId)))
        return;
    setCurrentProductLoadedInfo(*info);
    const QString wired = text(*info, kProductId);
    loadSelectedProduct(text(*info, kProductName), wired, dockOf(*info), wired);
}

// Every reply 14, on the reply queue: kept on the main thread.
void MainViewController::replyForFirmwareVersion(const QVariantMap &reply)
{
    if (!reply.contains(QLatin1String(QvConfiguratorKeys::kEngineProductId)))
        return;
    QPointer<MainViewController> self(this);
    qv::MainQueue::async([self, reply] {
        if (self)
            self->mConnectedDevicesFWVersionInfo.insert(
                reply.value(QLatin1String(QvConfiguratorKeys::kEngineProductId)).toString(), reply);
    });
}

void MainViewController::applySkinToCurrentProduct()
{
    QString bundle;
    for (const auto &[pid, entry] : mProductControllerList) {
        if (entry.controller.get() == mCurrentProductController.data())
            bundle = entry.bundlePath;
    }
    if (!mMainWindow)
        return;
    const QString skin = bundle + QLatin1String("/Contents/Resources/Skin");
    if (!bundle.isEmpty() && QFileInfo(skin).isDir())
        mMainWindow->setBackgroundImage(QImage(skin + QLatin1String("/main_window_bgd.png")));
    else
        mMainWindow->setBackgroundImage(QImage());
}
