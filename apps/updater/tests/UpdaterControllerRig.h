#pragma once
// A main controller over the recording fakes, with a delegate whose engine
// control records and whose status file lives in a temporary root.
#include "apps/updater/Components/QvControllerComponentGroups.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvDeviceManager.h"
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "platform/network/FakeNetworkReachability.h"
#include "platform/session/FakeSessionEvents.h"
#include "testing/updater-fakes/QvRecordingCloudClient.h"
#include "testing/updater-fakes/QvRecordingComponentsUpdateMgr.h"
#include "testing/updater-fakes/QvRecordingConexantFWUpdater.h"
#include "testing/updater-fakes/QvRecordingCoreDataController.h"
#include "testing/updater-fakes/QvRecordingDataSyncMainController.h"
#include "testing/updater-fakes/QvRecordingDataSyncService.h"
#include "testing/updater-fakes/QvRecordingDeviceConnect.h"
#include "testing/updater-fakes/QvRecordingEngineControl.h"
#include "testing/updater-fakes/QvRecordingMainController.h"
#include "testing/updater-fakes/QvRecordingNotificationHandler.h"
#include "testing/updater-fakes/QvRecordingOfflineService.h"
#include "testing/updater-fakes/QvRecordingSyncService.h"
#include "testing/updater-fakes/QvRecordingUpdaterSheath.h"
#include "testing/updater-fakes/QvRecordingVardel3000FirmWare.h"
#include "testing/updater-fakes/QvRecordingWoWAddOnSyncer.h"

#include <QTemporaryDir>

namespace qv::updater::testing {

class UpdaterControllerRig
{
public:
    struct Options
    {
        // The main controller with its calls to other code recorded; the
        // plain one otherwise.
        bool recording = true;
        // The real cloud client (pointed at a test service) instead of the recording one.
        bool storageClient = false;
        // The channel over the bus, with the configurator's name, instead of the recording one.
        QString channelBusName;
        // The keychain service; one of this test process when empty.
        QString keychainService;
        int networkStatus = 1;
        // The store's last user (the remembered account's name).
        QString lastUser;
        // Replaces some of the controller's parts (real ones for the fakes).
        std::function<void(QvUpdaterMainController::Services &)> adjust;
        // The real component groups over this component list (and the user's
        // Application Support folder) instead of the recording ones.
        QString componentList;
    };

    // The plain main controller.
    [[nodiscard]] static Options plain()
    {
        Options options;
        options.recording = false;
        return options;
    }

    UpdaterControllerRig() : UpdaterControllerRig(Options {}) {}
    explicit UpdaterControllerRig(Options options);
    ~UpdaterControllerRig();

    // Runs the work queued on the main queue.
    static void drainMainQueue();

    QTemporaryDir root;
    std::shared_ptr<QvUpdaterJournal> journal = std::make_shared<QvUpdaterJournal>();
    std::shared_ptr<QvRecordingCloudClient::Record> cloud = std::make_shared<QvRecordingCloudClient::Record>();
    QvDeviceInfo tables;
    QvDeviceManager devices;
    QvRecordingCoreDataController *store = nullptr;
    QvRecordingDataSyncMainController *sync = nullptr;
    QvRecordingOfflineService *offline = nullptr;
    qv::FakeSessionEvents *power = nullptr;
    QvRecordingNotificationHandler *channel = nullptr;
    QvRecordingComponentsUpdateMgr *components = nullptr;
    QvControllerComponentGroups *groups = nullptr; // with Options::componentList
    std::shared_ptr<QvRecordingDeviceConnect::Answers> device = std::make_shared<QvRecordingDeviceConnect::Answers>();
    QString conexantSerial = QStringLiteral("CX-SERIAL");
    // The products the Conexant flasher takes.
    std::shared_ptr<QList<quint16>> conexantProducts = std::make_shared<QList<quint16>>();
    QString vardelSerial = QStringLiteral("VD-SERIAL");
    QList<quint16> vardelProducts;
    std::unique_ptr<QvUpdaterAppDelegate> delegate;
    QvRecordingMainController *controller = nullptr; // owned by the delegate, when recording
    QvUpdaterMainController *core = nullptr;         // owned by the delegate
    qv::FakeNetworkReachability *network = nullptr;
    QvRecordingDataSyncService *syncData = nullptr;
    QString keychainService;
    QList<std::pair<QString, QStringList>> started;  // programs the delegate started
    int quits = 0;
    bool startSucceeds = true;

private:
    QByteArray _savedShared;
    QByteArray _savedPreferences;
};

} // namespace qv::updater::testing
