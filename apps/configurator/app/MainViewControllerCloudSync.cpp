// MainViewController: the cloud settings prompts: the choice between the
// cloud's and the local settings after an offline period, and the
// synchronising notice until the updater is done.

#include "apps/configurator/app/MainViewController.h"

#include "apps/configurator/app/QvAccountKeys.h"
#include "apps/configurator/app/QvPromptParts.h"
#include "apps/configurator/app/QvPromptWindows.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvBigButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinResources.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"
#include "platform/foundation/MainQueue.h"

#include <QLabel>

using namespace QvAccountKeys;
using namespace QvPromptWindows;

namespace {

QString text(const char *value)
{
    return QString::fromUtf8(value);
}

} // namespace

void MainViewController::processSettingsConflict(const QVariantMap &userInfo)
{
    QPointer<MainViewController> self(this);
    qv::MainQueue::async([self, userInfo] {
        if (self)
            self->showConflictingComponentNotificationWithInfo(userInfo);
    });
}

void MainViewController::showConflictingComponentNotificationWithInfo(const QVariantMap &info)
{
    const auto dateOf = [&info](const char *side) {
        return info.value(text(side)).toMap().value(text(kTimestampStringValue)).toString();
    };
    if (mCloudNotificationButtonCell) {
        mCloudNotificationButtonCell->setMainTopLabel(text(kCloudTop));
        mCloudNotificationButtonCell->setCenterLabel(text(kLastModified).arg(dateOf(kCloudTimestampInfo)));
        mCloudNotificationButtonCell->setBottomLabel(text(kCloudBottom));
    }
    if (mLocalNotificationButtonCell) {
        mLocalNotificationButtonCell->setMainTopLabel(text(kLocalTop));
        mLocalNotificationButtonCell->setCenterLabel(text(kLastModified).arg(dateOf(kLocalTimestampInfo)));
        mLocalNotificationButtonCell->setBottomLabel(text(kLocalBottom));
    }
    for (QvPlainButton *button : {mCloudNotificationButton.data(), mLocalNotificationButton.data()}) {
        if (button)
            button->update();
    }
    showWithBackdrop(overlayOnce(mComponentConflictNotifiationWindow, mComponentConflictAlertView, mMainWindow.data()),
                     kConflictBackdrop, false);
    setQuitEnabled(mQuitQuorvikVelmoraMenuItem, false);
}

void MainViewController::postSettleConflict(bool cloud)
{
    const auto side = [](bool status) {
        return QVariantMap {{text(kTimestampStringValue), QString()}, {text(kTimestampStatus), status}};
    };
    postUpdaterOperation(kOpSettleConflict,
                         {{text(kLocalTimestampInfo), side(!cloud)}, {text(kCloudTimestampInfo), side(cloud)}});
}

void MainViewController::selectSyncCloudSettings()
{
    postSettleConflict(true);
    showSyncingInProgressWindow();
    if (mComponentConflictNotifiationWindow)
        mComponentConflictNotifiationWindow->hide();
}

void MainViewController::selectSyncLocalSettings()
{
    postSettleConflict(false);
    showSyncingInProgressWindow();
    if (mComponentConflictNotifiationWindow)
        mComponentConflictNotifiationWindow->hide();
}

void MainViewController::cancelSyncSettingsSelection()
{
    // The quit item stays disabled until the updater's operation 7.
    if (mComponentConflictNotifiationWindow)
        mComponentConflictNotifiationWindow->hide();
}

void MainViewController::showSyncingInProgressWindow()
{
    showWithBackdrop(overlayOnce(mSyncingInProgressWindow, mSyncingInProgressView, mMainWindow.data()),
                     kConflictBackdrop, false);
    if (mCircularProgressView) {
        mCircularProgressView->initializeViewWithImagePath(
            QvSkinResources::resourceFolder() + QLatin1Char('/') + text(kProgressFrames), text(kProgressPrefix),
            kProgressFrameSeconds);
    }
    if (mtxtProgressMessage) {
        mtxtProgressMessage->setText(text(kSyncingMessage));
        mtxtProgressMessage->setFont(QvPromptParts::regularFont(14));
        mtxtProgressMessage->setWordWrap(true);
        mtxtProgressMessage->setAlignment(Qt::AlignCenter);
    }
    if (mCircularProgressView)
        mCircularProgressView->startAnimation();
    setQuitEnabled(mQuitQuorvikVelmoraMenuItem, false);
}

void MainViewController::closeSyncingInProgressWindow()
{
    QPointer<MainViewController> self(this);
    qv::MainQueue::async([self] {
        if (!self)
            return;
        if (self->mCircularProgressView)
            self->mCircularProgressView->stopAnimation();
        if (self->mSyncingInProgressWindow)
            self->mSyncingInProgressWindow->hide();
        setQuitEnabled(self->mQuitQuorvikVelmoraMenuItem, true);
    });
}
