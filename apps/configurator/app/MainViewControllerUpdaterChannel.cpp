// MainViewController: the updater's messages and the sign-in handshake.

#include "apps/configurator/app/MainViewController.h"

#include "apps/configurator/QvConfiguratorKeys.h"
#include "apps/configurator/QvPluginInterface.h"
#include "apps/configurator/app/QvConfiguratorResources.h"
#include "apps/configurator/app/QvShellKeys.h"
#include "apps/configurator/app/QvUpdaterIdentity.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableLabelTextField.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLabel>
#include <QPixmap>

#include <cstdio>

using namespace QvShellKeys;

namespace {

bool boolOf(const QVariantMap &map, const char *key)
{
    const QVariant value = map.value(QLatin1String(key));
    if (value.typeId() == QMetaType::QString)
        return value.toString().compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0
            || value.toString() == u"true" || value.toString().toInt() != 0;
    return value.toBool();
}

} // namespace

bool MainViewController::isFromUpdater(const QString &sender, const QString &name) const
{
    if (!mServices.updater || mServices.updater->isUpdater(sender))
        return true;
    std::fprintf(stderr, "QuorvikVelmora: dropped %s from %s, which is not the updater\n", qPrintable(name),
                 sender.isEmpty() ? "an unknown sender" : qPrintable(sender));
    return false;
}

void MainViewController::rcvOperationFromUpdaterNotification(const QVariantMap &userInfo, const QString &sender)
{
    if (!isFromUpdater(sender, QLatin1String(kFromUpdater)))
        return;
    const int operation = userInfo.value(QLatin1String(QvConfiguratorKeys::kUpdaterOperation)).toInt();
    const QVariantMap message = userInfo;
    QPointer<MainViewController> self(this);
    auto later = [self](auto work) {
        qv::MainQueue::async([self, work] {
            if (self)
                work(*self);
        });
    };
    switch (operation) {
    case 0: handleSignIn(message); break;
    case 1: processChangeUserStatus(message); break;
    case 2: handleConnectivity(message); break;
    case 3: later([message](MainViewController &c) { c.processSoftwareUpdateNotice(message); }); break;
    case 4:
        if (mPluginInterface)
            mPluginInterface->sendAddOnStatusToPlugin(message);
        break;
    case 5:
        mUpdaterPelluxConnectedDevice = message.value(QLatin1String(kConnectedDevicesList)).toList();
        processConnectedDevicesFromUpdater(message);
        break;
    case 6: processSettingsConflict(message); break;
    case 7: closeSyncingInProgressWindow(); break;
    case 8:
        if (mPluginInterface && message.contains(QLatin1String(kImportDeviceList)))
            mPluginInterface->informPluginAboutImportDeviceList(message);
        break;
    case 9:
        if (mPluginInterface)
            mPluginInterface->informPluginToShowImportNotificationWindow(message);
        break;
    case 10: later([message](MainViewController &c) { c.processFullUpdateNotice(message); }); break;
    case 11:
        if (mPluginInterface)
            mPluginInterface->informPluginAboutImportStatusResult(message);
        break;
    case 12: processRedemptionCode(message); break;
    case 13: later([message](MainViewController &c) { c.processFeedbackResult(message); }); break;
    case 14:
    case 15:
    case 17:
        later([message, operation](MainViewController &c) { c.processWarrantyAnswer(operation, message); });
        break;
    default: break; // 16 and unknown numbers
    }
}

void MainViewController::handleSignIn(const QVariantMap &userInfo)
{
    const bool hasLoginKey = userInfo.contains(QLatin1String(kUserIsLogin));
    if (hasLoginKey) {
        if (mHasUser)
            return;
        const bool signedIn = boolOf(userInfo, kUserIsLogin);
        mUserLoginName = userInfo.value(QLatin1String(kLoginUserName)).toString();
        if (userInfo.contains(QLatin1String(kLoginUserName))) {
            if (auto *popUp = qobject_cast<QvLoginPopUpButton *>(mLoginPopUpButton.data()))
                popUp->setTitle(QString());
            if (mLoginUsernameLabel) {
                mLoginUsernameLabel->setStringValue(mUserLoginName);
                // The label grows to the left of its old left edge, by the
                // name's width and the text field's inset.
                const QFontMetrics metrics(mLoginUsernameLabel->font());
                const int width = metrics.horizontalAdvance(mUserLoginName) + 6;
                const QRect old = mLoginUsernameLabel->geometry();
                mLoginUsernameLabel->setGeometry(old.x() - width, old.y(), width,
                                                 std::max(old.height(), metrics.height()));
                // The connectivity icon stays just left of the name.
                if (mUserConnectivityStatusIcon)
                    mUserConnectivityStatusIcon->move(old.x() - width - mUserConnectivityStatusIcon->width() - 4,
                                                      mUserConnectivityStatusIcon->y());
            }
        }
        activateApp();
        if (signedIn) {
            if (mPluginInterface)
                mPluginInterface->sendPelluxRequestToRemotePort(
                    {{QLatin1String(QvConfiguratorKeys::kResponsePortName), QLatin1String(kEngineReplyPortName)}},
                    QvConfiguratorKeys::kGetDevicesReply);
            if (mMainWindow) {
                mMainWindow->setWindowOpacity(1.0);
                mMainWindow->show();
                mMainWindow->raise();
                mMainWindow->activateWindow();
            }
            mUpdaterConditionLock.lock();
            mHasUser = true;
            mUpdaterConditionLock.unlockWithCondition(1);
            if (mMainWindowShown)
                mMainWindowShown();
            if (driverNeedsApprovalToLoad()) {
                QPointer<MainViewController> self(this);
                qv::MainQueue::async([self] {
                    if (self)
                        self->showDriverApprovalNotice();
                });
                return;
            }
            if (!mCanListenToDownloadInstallUpdates && !mNetworkStatusIsOnline)
                setChangePasswordItemEnabled(false);
            observeDownloadInstallNotices();
            postUpdaterOperation(kOpCheckUpdates);
            return;
        }
    }
    // Nobody is signed in (or the answer says nothing): the updater shows its
    // sign-in window and the configurator ends.
    mHasUser = false;
    postUpdaterOperation(kOpNoUser);
    if (mMainWindow)
        mMainWindow->close();
    terminate();
}

void MainViewController::observeDownloadInstallNotices()
{
    if (mCanListenToDownloadInstallUpdates)
        return;
    mCanListenToDownloadInstallUpdates = true;
    auto &center = qv::DistributedNotificationCenter::defaultCenter();
    using Handler = void (MainViewController::*)(const QVariantMap &);
    const std::pair<const char *, Handler> notices[] = {
        {kDownloadUpdate, &MainViewController::rcvListenDownloadUpdateData},
        {kInstallUpdate, &MainViewController::rcvListenInstallUpdateData},
        {kNewDeviceConnected, &MainViewController::rcvNewPelluxDeviceConnected},
        {kDownloadCancelled, &MainViewController::rcvDownloadCancelledNotification},
    };
    for (const auto &[name, handler] : notices) {
        const QString noticeName = QLatin1String(name);
        center.addObserver(
            noticeName,
            [this, handler = handler, noticeName](const qv::Notification &notification) {
                if (isFromUpdater(notification.sender, noticeName))
                    (this->*handler)(notification.userInfo);
            },
            this, {}, this);
    }
}

void MainViewController::handleConnectivity(const QVariantMap &userInfo)
{
    const int status = userInfo.value(QLatin1String(kSyncStatus)).toInt();
    QString image;
    // Without the image set: a green mark online, a red dot offline.
    QvImageRole fallback = QvImageRole::Decoration;
    switch (status) {
    case 2: mNetworkStatusIsOnline = true; image = QStringLiteral("status_processing"); fallback = QvImageRole::Panel; break;
    case 1: mNetworkStatusIsOnline = false; image = QStringLiteral("status_offline"); fallback = QvImageRole::RecordSymbol; break;
    case 0: mNetworkStatusIsOnline = true; image = QStringLiteral("status_online"); fallback = QvImageRole::ConnectedMark; break;
    default: break;
    }
    // Changing the password needs the network.
    if (status >= 0 && status <= 2)
        setChangePasswordItemEnabled(mNetworkStatusIsOnline);
    mOfflineTimeStamp = userInfo.contains(QLatin1String(kLastSyncTimestamp))
        ? userInfo.value(QLatin1String(kLastSyncTimestamp)).toDouble()
        : 0;
    if (auto *icon = qobject_cast<QLabel *>(mUserConnectivityStatusIcon.data())) {
        const QImage picture =
            image.isEmpty() ? QImage() : QvConfiguratorResources::imageNamed(image, fallback, icon->size());
        icon->setPixmap(QPixmap::fromImage(picture));
    }
    if (userInfo.contains(QLatin1String(kShouldGoOffline)))
        mOfflineModeFlag = boolOf(userInfo, kShouldGoOffline);
    QPointer<MainViewController> self(this);
    qv::MainQueue::async([self] {
        if (!self)
            return;
        self->setupLoginControls();
        self->setLastOfflineTimestampControls();
    });
    qv::NotificationCenter::defaultCenter().post(QLatin1String(kUserOffline), QVariant(),
                                                 {{QLatin1String(kIsOffline), !mNetworkStatusIsOnline}});
}

void MainViewController::activateApp()
{
    // A desktop may refuse to hand over the focus; that is not an error.
    if (!mMainWindow || !mMainWindow->isVisible())
        return;
    mMainWindow->raise();
    mMainWindow->activateWindow();
}
