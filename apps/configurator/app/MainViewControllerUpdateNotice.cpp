// MainViewController: the software update notice (the breathing update
// button), the update window with the release notes and the list, the
// up-to-date window, and starting the installation.

#include "apps/configurator/app/MainViewController.h"

#include "apps/configurator/app/QvAccountKeys.h"
#include "apps/configurator/app/QvConfiguratorResources.h"
#include "apps/configurator/app/QvNotificationViewController.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"

#include <QLabel>

using namespace QvAccountKeys;

namespace {

QString text(const char *value)
{
    return QString::fromUtf8(value);
}

void setButtonImage(QvBreathingButton &button, const char *name, bool alternate)
{
    // Without the image set the skinned face with its title stays.
    const QImage image = QvConfiguratorResources::imageNamed(text(name));
    if (image.isNull())
        return;
    const QvSkinImage skin(image, QvImageRole::Decoration, text(name));
    if (alternate)
        button.setAlternateImage(skin);
    else
        button.setImage(skin);
}

} // namespace

bool MainViewController::showsApprovalInsteadOfUpdates()
{
    // While the driver needs approval its message takes the place of the notice.
    if (!driverNeedsApprovalToLoad())
        return false;
    if (mConnectQuorvikDeviceLabel)
        mConnectQuorvikDeviceLabel->hide();
    for (QWidget *view : {mApprovalRequiredBorderView.data(), mApprovalRequiredMessageTxt.data(),
                          mSecurityAndPrivacyTextView.data()}) {
        if (view)
            view->show();
    }
    return true;
}

void MainViewController::processSoftwareUpdateNotice(const QVariantMap &userInfo)
{
    setApprovalViewsHidden();
    if (showsApprovalInsteadOfUpdates())
        return;
    if (userInfo.value(text(kNewUpdateFlag)).toBool()) {
        mDeviceHasSWUpdates = true;
        if (mUpdateButton) {
            setButtonImage(*mUpdateButton, kReadyToInstallImage, false);
            setButtonImage(*mUpdateButton, kReadyToInstallOnImage, true);
            mUpdateButton->setEnabled(true);
            mUpdateButton->startBreathing();
        }
        if (mNotificationViewController)
            mNotificationViewController->setContentArray(userInfo.value(text(kNewUpdateArray)).toList());
        return;
    }
    // A report without updates never stops a button that is already enabled.
    mDeviceHasSWUpdates = false;
    if (mUpdateButton && !mUpdateButton->isEnabled()) {
        mUpdateButton->setEnabled(true);
        mUpdateButton->stopBreathing();
        if (mNotificationViewController)
            mNotificationViewController->setContentArray({});
    }
}

void MainViewController::processFullUpdateNotice(const QVariantMap &userInfo)
{
    setApprovalViewsHidden();
    if (showsApprovalInsteadOfUpdates())
        return;
    if (userInfo.value(text(kNeedsFullUpdateFlag)).toBool()) {
        mDeviceHasSWUpdates = true;
        if (mUpdateButton) {
            setButtonImage(*mUpdateButton, kReadyToInstallImage, false);
            setButtonImage(*mUpdateButton, kReadyToInstallOnImage, true);
            mUpdateButton->setEnabled(true);
            mUpdateButton->startBreathing();
        }
        if (userInfo.contains(text(kFullUpdatePatchNote)) && mNewNotificationTextView)
            mNewNotificationTextView->setText(userInfo.value(text(kFullUpdatePatchNote)).toString());
        return;
    }
    mDeviceHasSWUpdates = false;
    if (mUpdateButton && !mUpdateButton->isEnabled()) {
        mUpdateButton->setEnabled(true);
        mUpdateButton->stopBreathing();
    }
}

void MainViewController::clickUpdateButton(QWidget *)
{
    if (mOfflineModeFlag)
        showOfflineModePromptIfNeededWithTarget(this, [](QObject &target) {
            static_cast<MainViewController &>(target).showNewNotificationWindow();
        });
    else
        showNewNotificationWindow();
}

void MainViewController::showNewNotificationWindow()
{
    const bool updates = mDeviceHasSWUpdates;
    QPointer<QvPopupWindowWithTBG> &window = updates ? mNewNotificationWindow : mNoUpdateNotificationWindow;
    if (!window) {
        QWidget *view = updates ? mNewNotificationView.data() : mNoUpdateNotificationView.data();
        if (!view || !mMainWindow)
            return;
        std::unique_ptr<QvPopupWindowWithTBG> made = QvPopupWindowWithTBG::initWithPopupTBGView(view, mMainWindow);
        if (!made)
            return;
        made->setWindowBackgroundImage(
            QvConfiguratorResources::imageNamed(text(updates ? kPatchNotesBackdrop : kUpToDateBackdrop)));
        window = made.release(); // a child of the main window from now on
    }
    window->show();
}

void MainViewController::clickCloseNoUpdateNotification()
{
    if (mNoUpdateNotificationWindow)
        mNoUpdateNotificationWindow->hide();
}

void MainViewController::clickOKNoUpdateNotification()
{
    clickCloseNoUpdateNotification();
}

void MainViewController::performUpdateNow()
{
    if (getOfflineState()) {
        // Outside offline mode this asks nothing and nothing is installed.
        showOfflineModePromptIfNeededWithTarget(this, [](QObject &target) {
            static_cast<MainViewController &>(target).performUpdateNow();
        });
        return;
    }
    // The updater installs every update it found (its operation carries no
    // selection) and replaces this program, which ends now.
    postUpdaterOperation(kOpInstallUpdates);
    terminate();
}

void MainViewController::resetNotificationIconImage()
{
    if (mDeviceHasSWUpdates)
        return;
    for (QWidget *view : {mWarrantyInfoTextView.data(), mWarrantyInfoImgView.data()}) {
        if (view)
            view->hide();
    }
}
