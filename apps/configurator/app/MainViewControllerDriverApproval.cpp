// MainViewController: whether the HID driver host needs the user's approval,
// and the approval message and notice.

#include "apps/configurator/app/MainViewController.h"

#include "Common/QvDriverProbe.h"
#include "Common/QvOSVersionChecker.h"
#include "apps/configurator/app/QvConfiguratorResources.h"
#include "apps/configurator/app/QvShellKeys.h"
#include "engine/devices/QvDeviceServices.h"
#include "platform/foundation/ChildProcess.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QSet>
#include <QUrl>

#include <cstdio>

using namespace QvShellKeys;

namespace {

constexpr char kNotification[] = "QvVelmoraNotification";
constexpr char kNotificationTitle[] = "QvVelmoraNotificationTitle";
constexpr char kNotificationText[] = "QvVelmoraNotificationText";
constexpr char kNotificationHasAction[] = "QvVelmoraNotificationHasActionButton";
constexpr char kApprovalTitle[] = "APPROVAL REQUIRED";
constexpr char kApprovalText[] = "Under System Preferences, please allow the system software from Quorvik USA Ltd. to load.";
constexpr char kDeviceProductId[] = "Device Product ID";
constexpr char kSecurityLink[] = "Open Security & Privacy";
constexpr auto kPresenterStartTime = std::chrono::milliseconds(100);

} // namespace

bool MainViewController::driverNeedsApprovalToLoad()
{
    const QVariantMap version = QvOSVersionChecker::getOperatingSystemVersion();
    if (!version.contains(QLatin1String(QvOSVersionKey::majorVer)))
        return mDriverNeedsApprovalToLoad;
    const int major = version.value(QLatin1String(QvOSVersionKey::majorVer)).toInt();
    const int minor = version.value(QLatin1String(QvOSVersionKey::minorVer)).toInt();
    if (major > 9 && minor < 13) {
        mDriverNeedsApprovalToLoad = false;
    } else if (major > 9 && !mAppVerifiedDriverLoadability) {
        mAppVerifiedDriverLoadability = true;
        const int status = mServices.driverProbe ? mServices.driverProbe->kextutil() : 0;
        if (status == QvDriverProbe::kNeedsApproval)
            mDriverNeedsApprovalToLoad = true;
        else if (status == QvDriverProbe::kNotLoaded) {
            if (!isDriverLoaded())
                mDriverNeedsApprovalToLoad = getConnectedDevicesFromUpdater() > 0;
        } else
            mDriverNeedsApprovalToLoad = false;
    }
    return mDriverNeedsApprovalToLoad;
}

bool MainViewController::isDriverLoaded()
{
    return mServices.driverProbe && mServices.driverProbe->isDriverLoaded();
}

int MainViewController::getConnectedDevicesFromUpdater()
{
    // The number of the updater's connected devices when one of them is a
    // supported mouse, keyboard or keypad, else 0.
    const QVariantList entries =
        qv::PropertyList::readFile(qv::Paths::map(QLatin1String(kUpdaterConnectedList))).toList();
    QSet<QString> supported;
    for (const QVariant &id : mSupportedDevicesPIDs)
        supported.insert(id.toString());
    for (const QVariant &entry : entries) {
        const QVariantMap device = entry.toMap();
        if (device.contains(QLatin1String(kDeviceProductId))
            && supported.contains(QString::number(device.value(QLatin1String(kDeviceProductId)).toInt())))
            return int(entries.size());
    }
    return 0;
}

void MainViewController::setupOpenSecurityAndPrivacyTextView()
{
    auto *view = qobject_cast<QLabel *>(mSecurityAndPrivacyTextView.data());
    if (!view)
        return;
    view->setTextFormat(Qt::RichText);
    view->setText(QStringLiteral("<a href=\"open\" style=\"color: rgb(0, 255, 0); text-decoration: underline;\">%1</a>")
                      .arg(QString(QLatin1String(kSecurityLink)).toHtmlEscaped()));
    view->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    view->setCursor(Qt::PointingHandCursor);
}

void MainViewController::showSecurityAndPrivacyPreferences()
{
    const QString path = QvConfiguratorResources::pathForResource(
        settingValue(QLatin1String(kDeviceAccessHelpDocument)), QString());
    if (path.isEmpty()) {
        std::fprintf(stderr, "QuorvikVelmora: the help text on device access is missing from %s\n",
                     qPrintable(QvConfiguratorResources::folder()));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void MainViewController::showDriverApprovalNotice()
{
    if (mConnectQuorvikDeviceLabel)
        mConnectQuorvikDeviceLabel->hide();
    if (mApprovalRequiredBorderView)
        mApprovalRequiredBorderView->show();
    const QString presenter = QvDeviceServices::production().notificationPresenterPath;
    const QFileInfo program(presenter);
    if (program.isFile() && program.isExecutable())
        (void)qv::ChildProcess::startDetached(presenter, {});
    qv::Clock::current().sleepFor(kPresenterStartTime);
    qv::DistributedNotificationCenter::defaultCenter().post(
        QLatin1String(kNotification), QString(),
        {{QLatin1String(kNotificationTitle), QLatin1String(kApprovalTitle)},
         {QLatin1String(kNotificationText), QLatin1String(kApprovalText)},
         {QLatin1String(kNotificationHasAction), false}});
}
