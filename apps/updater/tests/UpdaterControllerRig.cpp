#include "apps/updater/tests/UpdaterControllerRig.h"

#include "apps/updater/tests/UpdaterFixtures.h"

#include "Common/QvSystemInfoUtility.h"
#include "apps/updater/QvDistributedNotificationHandler.h"
#include "platform/foundation/Paths.h"

#include <QCoreApplication>

namespace qv::updater::testing {

UpdaterControllerRig::UpdaterControllerRig(Options options)
    : tables(fixtureFolder())
    , devices(tables)
{
    // The shared data and the settings of this test alone: tests run in
    // parallel processes, and some of them change the updater's settings. A
    // test that made a settings folder of its own keeps it.
    _savedShared = qgetenv("QV_SHARED_SUPPORT_DIR");
    _savedPreferences = qgetenv("QV_PREFERENCES_DIR");
    qputenv("QV_SHARED_SUPPORT_DIR", QFile::encodeName(root.path() + QStringLiteral("/shared")));
    if (_savedPreferences.isNull())
        qputenv("QV_PREFERENCES_DIR", QFile::encodeName(root.path() + QStringLiteral("/preferences")));

    QvUpdaterAppDelegate::Services services;
    services.engineControl = std::make_unique<QvRecordingEngineControl>(journal);
    services.operatingSystemVersion = [] { return std::pair {10, 15}; };
    services.startProgram = [this](const QString &program, const QStringList &arguments, qint64 *) {
        started.append({program, arguments});
        return startSucceeds;
    };
    services.startEngineMonitoring = [this] { journal->record(QStringLiteral("startEngineMonitoring")); };
    services.quit = [this] { ++quits; };
    services.programPath = QStringLiteral("/opt/quorvik/bin/QvUpdater");
    services.processId = 4242;
    keychainService = options.keychainService.isEmpty()
        ? QStringLiteral("QV_TEST_UPDATER_%1").arg(QCoreApplication::applicationPid())
        : options.keychainService;
    services.makeMainController = [this, options](QvUpdaterAppDelegate &owner) {
        QvUpdaterMainController::Services parts;
        if (options.storageClient)
            parts.makeCloudClient = [] { return QvUpdaterCloudClient::storageClient(); };
        else
            parts.makeCloudClient = [this] { return std::make_unique<QvRecordingCloudClient>(cloud); };
        parts.keychain = std::make_unique<qv::QvKeychainServices>(keychainService, std::chrono::seconds(20));
        auto reachability = std::make_unique<qv::FakeNetworkReachability>(options.networkStatus);
        network = reachability.get();
        parts.reachability = std::move(reachability);
        parts.makeSystemInfo = [] {
            return std::make_unique<QvSystemInfoUtility>([] { return QString(); });
        };
        auto coreData = std::make_unique<QvRecordingCoreDataController>(journal);
        auto dataSync = std::make_unique<QvRecordingDataSyncMainController>(journal);
        auto offlineService = std::make_unique<QvRecordingOfflineService>(journal);
        store = coreData.get();
        if (!options.lastUser.isEmpty())
            store->lastUser = options.lastUser;
        sync = dataSync.get();
        offline = offlineService.get();
        parts.coreData = std::move(coreData);
        parts.dataSync = std::move(dataSync);
        parts.offline = std::move(offlineService);
        auto syncService = std::make_unique<QvRecordingDataSyncService>();
        syncData = syncService.get();
        parts.syncData = std::move(syncService);
        parts.addOnSyncer = std::make_unique<QvRecordingWoWAddOnSyncer>(journal);
        parts.migration = std::make_unique<QvMigrationService>();
        auto sessionEvents = std::make_unique<qv::FakeSessionEvents>();
        power = sessionEvents.get();
        parts.sessionEvents = std::move(sessionEvents);
        if (options.channelBusName.isEmpty()) {
            parts.makeNotificationHandler = [this](QvUpdaterMainController &) {
                auto made = std::make_unique<QvRecordingNotificationHandler>(journal);
                channel = made.get();
                return made;
            };
        } else {
            parts.makeNotificationHandler = [name = options.channelBusName](QvUpdaterMainController &controller)
                -> std::unique_ptr<QvUpdaterNotificationHandler> {
                return std::make_unique<QvDistributedNotificationHandler>(&controller, name);
            };
        }
        if (options.componentList.isEmpty()) {
            parts.makeComponentsUpdateMgr = [this](QvUpdaterMainController &) {
                auto made = std::make_unique<QvRecordingComponentsUpdateMgr>(journal);
                components = made.get();
                return made;
            };
        } else {
            parts.makeComponentsUpdateMgr = [this, list = options.componentList](QvUpdaterMainController &controller)
                -> std::unique_ptr<QvComponentsUpdateMgr> {
                auto made = std::make_unique<QvControllerComponentGroups>(
                    controller, QvComponentGroups::Places {list, qv::Paths::userApplicationSupport()});
                groups = made.get();
                return made;
            };
        }
        parts.makeConexantFWUpdater = [this](QvUpdaterMainController &) {
            auto made = std::make_unique<QvRecordingConexantFWUpdater>(journal, conexantSerial);
            made->conexantProducts = conexantProducts;
            return made;
        };
        parts.makeFWUpdater = [this](QvUpdaterMainController &) {
            return std::make_unique<QvRecordingUpdaterSheath>(journal);
        };
        parts.makeDeviceConnect = [this](QvUpdaterMainController &) {
            return std::make_unique<QvRecordingDeviceConnect>(journal, device);
        };
        parts.makeSyncService = [this](QvUpdaterMainController &, int index) {
            return std::make_unique<QvRecordingSyncService>(journal, index);
        };
        parts.makeVardel3000FirmWare = [this] {
            return std::make_unique<QvRecordingVardel3000FirmWare>(journal, vardelProducts, vardelSerial);
        };
        parts.deviceManager = &devices;
        parts.deviceInfo = &tables;
        if (options.adjust)
            options.adjust(parts);
        if (!options.recording) {
            auto made = std::make_unique<QvUpdaterMainController>(&owner, std::move(parts));
            core = made.get();
            return made;
        }
        auto made = std::make_unique<QvRecordingMainController>(&owner, std::move(parts), journal);
        controller = made.get();
        core = made.get();
        return std::unique_ptr<QvUpdaterMainController>(std::move(made));
    };
    delegate = std::make_unique<QvUpdaterAppDelegate>(std::move(services));
}

UpdaterControllerRig::~UpdaterControllerRig()
{
    delegate.reset();
    (void)qv::QvKeychainServices(keychainService).deleteAllItems();
    drainMainQueue();
    for (const auto &[name, saved] : {std::pair {"QV_SHARED_SUPPORT_DIR", _savedShared},
                                      std::pair {"QV_PREFERENCES_DIR", _savedPreferences}}) {
        if (saved.isNull())
            qunsetenv(name);
        else
            qputenv(name, saved);
    }
}

void UpdaterControllerRig::drainMainQueue()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace qv::updater::testing
