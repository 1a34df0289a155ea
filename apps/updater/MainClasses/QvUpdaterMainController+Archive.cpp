// The configurator's settings archive requests: the export (no answer) and
// the import, answered with the import status. Imported items are stored
// and posted to the cloud like the other imports'. Main thread.
#include "apps/updater/MainClasses/QvUpdaterMainController.h"

#include "apps/updater/MainClasses/QvControllerImportStore.h"
#include "apps/updater/QvDevicePluginsPlistUtilities.h"

namespace qv::updater {

QvSettingsArchive::Outcome QvUpdaterMainController::exportSettingsArchive(const QVariantMap &request)
{
    if (!coreDataController() || !migrationService())
        return {false, QStringLiteral("the store is not open"), {}};
    QvControllerImportStore sink(*this);
    QvSettingsArchive archive({*coreDataController(), *migrationService(), deviceInfo(),
                               QvDevicePluginsPlistUtilities::sharedDevicePluginsPlistUtilities(), sink,
                               QvSettingsArchive::Bounds::fromSettings()});
    return archive.exportSettingsToFile(request);
}

QvSettingsArchive::Outcome QvUpdaterMainController::importSettingsArchive(const QVariantMap &request)
{
    if (!coreDataController() || !migrationService())
        return {false, QStringLiteral("the store is not open"), {}};
    // The names the target already has decide the duplicate names.
    _mImportSettingsInformation = request;
    QvControllerImportStore sink(*this);
    QvSettingsArchive archive({*coreDataController(), *migrationService(), deviceInfo(),
                               QvDevicePluginsPlistUtilities::sharedDevicePluginsPlistUtilities(), sink,
                               QvSettingsArchive::Bounds::fromSettings()});
    QvSettingsArchive::Outcome outcome = archive.importSettingsFromFile(request);
    _mImportSettingsInformation.clear();
    return outcome;
}

void QvUpdaterMainController::exportSettingsToFile(const QVariantMap &request)
{
    (void)exportSettingsArchive(request);
}

void QvUpdaterMainController::importSettingsFromFile(const QVariantMap &request)
{
    notifyUIForImportStatus(importSettingsArchive(request).ok);
}

} // namespace qv::updater
