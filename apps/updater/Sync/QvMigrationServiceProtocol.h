#pragma once
// What the migration service asks of its delegate, the updater's main
// controller: the replies it routes back, whether the updater is online and
// signed in, the server's reachability, and the offline switch. Main thread.
#include <QVariantMap>

namespace qv::updater {

class QvOfflineService;

class QvMigrationServiceProtocol
{
public:
    virtual ~QvMigrationServiceProtocol() = default;

    // Migration checks and fetches, and the device lists.
    virtual void processMigrationServiceResponse(const QVariantMap &reply) = 0;
    // Online and signed in.
    [[nodiscard]] virtual bool isConnected() = 0;
    virtual void handleServerReachabilityCaseWithStatus(bool reachable, const QVariantMap &reply) = 0;
    // The settings lists of the import from another device.
    virtual void processImportProfilesFromDeviceResponse(const QVariantMap &) {}
    // The account's macro list that such an import asked for.
    virtual void processImportMacrosFromDeviceResponse(const QVariantMap &) {}
    // While its offline mode is on, nothing is asked of the cloud; none: never.
    [[nodiscard]] virtual QvOfflineService *offlineService() const = 0;
};

} // namespace qv::updater
