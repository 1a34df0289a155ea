// A quick setting chosen in the status menu: "OpenVelmora" opens the
// configurator on the device; any other setting is written into the stored
// profile and, once the store has it, sent to the cloud.
#include "apps/updater/MainClasses/QvConfiguratorControl.h"
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"

#include <QPointer>
#include <QTimer>

namespace qv::updater {

namespace {
constexpr auto kLaunchPause = std::chrono::milliseconds(1000);
}

void QvUpdaterMainController::menuSettingModified(const QVariant &choice)
{
    const QVariantMap data = choice.toMap();
    const QString uuid = data.value(QStringLiteral("ProfileUUID")).toString();
    const QString device = data.value(QStringLiteral("Device")).toString();
    if (data.isEmpty() || !data.contains(QStringLiteral("ProfileUUID")) || !data.contains(QStringLiteral("Device")))
        return;
    QVariantMap profile = coreDataController() ? coreDataController()->getProfileUUID(uuid, device) : QVariantMap {};
    const QVariantMap setting = data.value(QStringLiteral("Menu Item Settings")).toMap();
    if (profile.isEmpty() || setting.isEmpty())
        return;

    const QString function = setting.value(QStringLiteral("function")).toString();
    if (function == u"OpenVelmora") {
        QvConfiguratorControl *configurator = _delegate ? &_delegate->configuratorControl() : nullptr;
        if (!configurator)
            return;
        const QString url = QvConfiguratorControl::productURL(data.value(QStringLiteral("DevicePID")).toString());
        if (configurator->isRunning()) {
            (void)configurator->openURL(url);
            return;
        }
        // A configurator that is starting takes the product's address a
        // moment later; the wait holds no thread.
        (void)configurator->launch();
        const std::weak_ptr<int> alive = _lifetime;
        QTimer::singleShot(kLaunchPause, [alive, configurator, url] {
            if (!alive.expired())
                (void)configurator->openURL(url);
        });
        return;
    }
    if (function.isEmpty() || !setting.contains(QStringLiteral("value")))
        return;

    callCDBatchUpdateStartForDevice(device);
    profile.insert(function, setting.value(QStringLiteral("value")));
    const QVariantMap item {{QStringLiteral("Data"), profile},
                            {QStringLiteral("Name"), QStringLiteral("%1.xml").arg(uuid)},
                            {QStringLiteral("Path"), QStringLiteral("Devices\\%1\\Profiles").arg(device)},
                            {QStringLiteral("Product"), device}};
    if (postDataToCoreData(item, 1) == 0 && dataSyncController()) {
        QVariantMap upload = dataSyncController()->postProfileToServer(profile, uuid, device);
        if (!upload.isEmpty()) {
            upload.insert(QStringLiteral("Version"), QString());
            upload.insert(QStringLiteral("Product"), device);
            enqueuePost(upload, 1);
        }
    }
    callCDBatchUpdateEndForDevice(device);
}

} // namespace qv::updater
