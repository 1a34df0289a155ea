#pragma once
// The engine's command server. It waits for the updater, serves
// "QuorvikDeviceEngineMsgPort", decodes each whole message on its serial
// decode queue and runs the handler of the message id on the main thread,
// keeps the registry of device managers, and sweeps the devices at
// termination. Lives on the main thread; only the decoding runs elsewhere.

#include "engine/core/QvCoreEngineServices.h"
#include "engine/core/QvDeviceFeatureOperations.h"
#include "engine/core/QvDeviceMacroOperations.h"
#include "engine/core/QvDeviceRegistry.h"
#include "engine/core/QvIPCMsgPort.h"
#include "engine/core/QvIPCMsgPortDelegate.h"
#include "engine/core/QvOnBoardMacroState.h"

#include <QHash>
#include <QSet>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class QvDeviceInterface;

namespace qv {
class SerialQueue;
struct Notification;
} // namespace qv

class QvCoreEngineAppDelegate final : public QObject, public QvIPCMsgPortDelegate
{
    Q_OBJECT

public:
    using Handler = void (QvCoreEngineAppDelegate::*)(const QVariantMap &request);
    struct DispatchEntry
    {
        qint32 messageId;
        std::string_view selector;
        Handler handler;
    };

    static constexpr std::chrono::milliseconds kUpdaterPollInterval {100};
    static constexpr std::chrono::milliseconds kTerminationPause {10};

    // init: the in-process observers, the key-name table, the decode queue.
    explicit QvCoreEngineAppDelegate(QvCoreEngineServices services, QObject *parent = nullptr);
    // Teardown: port, registry, queue, key-name table, observers.
    ~QvCoreEngineAppDelegate() override;

    // Waits (polling every 0.1 s, without limit) until the updater runs,
    // then finishes launching; at once when it already runs.
    void applicationWillFinishLaunching();
    // Port, the updater's notifications, the plug-in scan.
    void applicationDidFinishLaunching();
    // The termination sweep, then a 10 ms pause.
    void applicationWillTerminate();
    [[nodiscard]] bool isLaunched() const { return _launched; }

    // The port's callback (main thread): decoding is queued, the handler
    // runs later on the main thread.
    void messageReceivedWithId(qint32 messageId, const QByteArray &data) override;

    // The handler of a message id; nothing for an id without one.
    [[nodiscard]] static const DispatchEntry *handlerForMessageId(qint32 messageId);
    // A "ProductID" value (a number or decimal text) as a 16-bit product id.
    [[nodiscard]] static std::optional<int> productIdFromValue(const QVariant &value);

    // Device registry.
    [[nodiscard]] QvDeviceRegistry *devices() const { return hDevices.get(); }
    void _findInstalledDevices();
    [[nodiscard]] QvDeviceManager *getDeviceManagerWithPID(int productId) const;
    [[nodiscard]] bool isDeviceWiredWithPID(int productId) const;
    [[nodiscard]] QVariantList getAllConnectedPIDs() const;
    void resetToDefaultForDeviceType(const QString &deviceType);
    // Queues the device-mode command; the mode argument does not enter it.
    void setDeviceMode(int mode, quint8 parameter, QvDeviceInterface *device);
    [[nodiscard]] int getAvailableProfileID(QvDeviceManager *manager) const;
    [[nodiscard]] static int generateMacroID(const QVariantList &macroIds);

    // Lighting capabilities of a registered product, from its property list
    // and the engine's layer compatibility list; nothing or NO when unknown.
    [[nodiscard]] std::optional<QVariantMap> advancedPrismelEffectsForDevice(int productId) const;
    [[nodiscard]] std::optional<QStringList> advancedPrismelEffectNamesForDevice(int productId) const;
    [[nodiscard]] std::optional<QString> advancedPrismelEffectLayerVersionForDevice(int productId) const;
    // isEffect:supportedByAdvancedPrismelForDevice:
    [[nodiscard]] bool isEffect(const QString &effect, int productId) const;
    [[nodiscard]] std::optional<QVariantMap> deviceSettingsForDevice(int productId) const;
    [[nodiscard]] bool isUnderglowLEDSupportedByDevice(int productId) const;
    [[nodiscard]] bool deviceShouldAcceptLayersFromDevice(int productId, int sourceProductId) const;
    [[nodiscard]] bool deviceShouldExcemptLayerVersionCheckFromDevice(int productId, int sourceProductId) const;
    // A basic lighting effect's code by its exact name; 0 for any other.
    [[nodiscard]] static int getLEDEffectInt(const QString &effectName);

    // The updater's notifications.
    void _rcvListenInstallUpdateData(const qv::Notification &notification);
    void _listenPelluxErrorNotification(const qv::Notification &notification);

    // In-process notifications of the macro side, posted on command-queue
    // workers and handled on the main thread.
    void commandReplyReceived(const qv::Notification &notification);
    void createMacroVelmoraReceived(const qv::Notification &notification);
    void doRequestFromDevMgrForMacros(const qv::Notification &notification);

    // The macro side of a device manager; none when it offers none. The
    // lookup defaults to the manager itself deriving from
    // QvDeviceMacroOperations; tests may set their own.
    using MacroOperationsLookup = std::function<QvDeviceMacroOperations *(QvDeviceManager *)>;
    void setMacroOperationsLookup(MacroOperationsLookup lookup);
    [[nodiscard]] QvDeviceMacroOperations *macroOperations(QvDeviceManager *manager) const;
    // The inter-device, calibration and migration side of a device manager,
    // found the same way.
    using FeatureOperationsLookup = std::function<QvDeviceFeatureOperations *(QvDeviceManager *)>;
    void setFeatureOperationsLookup(FeatureOperationsLookup lookup);
    [[nodiscard]] QvDeviceFeatureOperations *featureOperations(QvDeviceManager *manager) const;

    // On-board macros. The rewrite of one macro: {"Device Data Velmora":
    // [device, macro]}.
    void setMacroData(const QVariantMap &data);
    // A macro read from the device, stored without events; no answer.
    void CreateMacroVelmora(const QVariantMap &data);
    // Every stored macro of the manager's product.
    void DeleteAllMacros(QvDeviceManager *manager);

    // Request handlers, one per message id.
    // Device registry.
    void FindQuorvikDevice(const QVariantMap &request);
    void ReleaseQuorvikDevice(const QVariantMap &request);
    void GetDevices(const QVariantMap &request);
    void ResetDeviceToDefault(const QVariantMap &request);
    // Device information and maintenance.
    void RefreshDevice(const QVariantMap &request);
    void ListenForHIDReports(const QVariantMap &request);
    void ListenForDeviceAttachment(const QVariantMap &request);
    void GetFirmwareVersion(const QVariantMap &request);
    void GetBatteryLevel(const QVariantMap &request);
    void GetDeviceChargingStatus(const QVariantMap &request);
    void GetDeviceEdition(const QVariantMap &request);
    void GetDeviceSerialNumber(const QVariantMap &request);
    void HandleIPCMessage(const QVariantMap &request);
    void GetDeviceMacroKeysCoverInfo(const QVariantMap &request);
    void SetKeyRGBLED(const QVariantMap &request);
    void GetMouseSidePadConnectionStatus(const QVariantMap &request);
    // Profiles.
    void LoadAllProfiles(const QVariantMap &request);
    void GetActiveProfile(const QVariantMap &request);
    void GetProductDescription(const QVariantMap &request);
    void AddDeviceProfile(const QVariantMap &request);
    // An add request whose settings name a "SourceProfileID".
    void CopyDeviceProfile(const QVariantMap &request);
    void UpdateAllProfiles(const QVariantMap &request);
    void DeleteDeviceProfile(const QVariantMap &request);
    void SetActiveProfile(const QVariantMap &request);
    void GetProfilesOfAllDevices(const QVariantMap &request);
    // Device settings.
    void GetAllDeviceSettings(const QVariantMap &request);
    void UpdateDeviceSettings(const QVariantMap &request);
    void UpdateKeysForOTF(const QVariantMap &request);
    void UpdateDPITemporarily(const QVariantMap &request);
    void SetTransitionTimeSettings(const QVariantMap &request);
    // Lighting layers and sync.
    void ManualSyncPressed(const QVariantMap &request);
    void SetDeviceRGBLayers(const QVariantMap &request);
    void GetDeviceRGBLayers(const QVariantMap &request);
    void ExportRGBLayers(const QVariantMap &request);
    void ImportRGBLayers(const QVariantMap &request);
    void DeleteDeviceRGBLayers(const QVariantMap &request);
    // Macro editing.
    void DeleteMacroWithId(const QVariantMap &request);
    void DeleteMacroEventAtIndex(const QVariantMap &request);
    void UpdateSequenceDictionary(const QVariantMap &request);
    void ChangeMacroDetails(const QVariantMap &request);
    void GetMacros(const QVariantMap &request);
    void GetMacroSequences(const QVariantMap &request);
    void GetSequenceDictionary(const QVariantMap &request);
    void CreateMacro(const QVariantMap &request);
    void DeleteAllEventsAtIndex(const QVariantMap &request);
    void CopyDelayToEvents(const QVariantMap &request);
    void UpdateDelayInSequence(const QVariantMap &request);
    void SetMacroMinimumDelay(const QVariantMap &request);
    void UpdateMacroDetail(const QVariantMap &request);
    // Macro recording, single keys and on-the-fly assignment.
    void StartRecording(const QVariantMap &request);
    void StopRecording(const QVariantMap &request);
    void SaveRecording(const QVariantMap &request);
    void StartEditKey(const QVariantMap &request);
    void InitiateSingleKey(const QVariantMap &request);
    void StopSingleKey(const QVariantMap &request);
    void AssignOTF(const QVariantMap &request);
    void StartRecordingOTF(const QVariantMap &request);
    void StopRecordingOTF(const QVariantMap &request);
    void CancelRecordingOTF(const QVariantMap &request);
    // Inter-device functions.
    void GetInterdeviceFunctions(const QVariantMap &request);
    void AddInterdeviceFunction(const QVariantMap &request);
    void DeleteInterdeviceFunction(const QVariantMap &request);
    void RenameInterdeviceFunction(const QVariantMap &request);
    void UpdateInterdeviceSettings(const QVariantMap &request);
    // Surface calibration.
    void InitiateCalibration(const QVariantMap &request);
    void GetSurfaceCalibrationInfo(const QVariantMap &request);
    void SaveSurfaceCalibrationInfo(const QVariantMap &request);
    void StartNewCalibration(const QVariantMap &request);
    void StopNewCalibration(const QVariantMap &request);
    // Legacy settings migration.
    void MigrateData(const QVariantMap &request);
    void GetStatusForDeviceNeedsMigration(const QVariantMap &request);
    void MigrationStatusReturn(const QVariantMap &request);
    // On-board macros, profiles and settings.
    void CheckFetchingStatus(const QVariantMap &request);
    void FetchActiveDPISettings(const QVariantMap &request);
    void FetchAllDeviceSettings(const QVariantMap &request);
    void FetchDeviceProfiles(const QVariantMap &request);
    void FetchDeviceProfilesIdList(const QVariantMap &request);
    void FetchDeviceProfilesActiveProfileId(const QVariantMap &request);
    void FetchDeviceProfileNames(const QVariantMap &request);
    void FetchAllMacros(const QVariantMap &request);

signals:
    void didFinishLaunching();
    // The port could not be served (another engine holds it).
    void launchFailed();

private:
    void pollForUpdater();
    [[nodiscard]] bool isUpdaterRunning() const;
    void dispatchMessage(qint32 messageId, const QVariantMap &request);
    // Answers a request through the reply envelope.
    void answerRequest(const QVariantMap &request, qint32 messageId, const QVariantMap &payload) const;
    void registerManager(int productId, bool isWiredId, const QString &listPath, const QVariant &productName);
    // The product's property list kept in the registry; empty when none.
    [[nodiscard]] QVariantMap productPropertyList(int productId) const;

    QvCoreEngineServices _services;
    std::unique_ptr<QvDeviceRegistry> hDevices;
    bool mFetchingInProgress = false;
    std::unique_ptr<QvIPCMsgPort> serverPort;
    // Message ids without a handler that have been logged (each once).
    QSet<qint32> _loggedUnknownIds;
    QString otfMacroId;
    QString otfProfileId;
    // On-board macro writes and fetches, per product.
    void startMacroRewrite(const QVariantMap &data, bool requireEvents);
    void postCommandReplyNotification(int productId, const QVariantMap &userInfo) const;
    void storeFetchedNames(QvDeviceManager *manager, int productId, const QList<int> &numbers,
                           const QHash<int, QString> &names);
    MacroOperationsLookup _macroOperationsLookup;
    FeatureOperationsLookup _featureOperationsLookup;
    // Whether the last legacy import of a requested product id succeeded.
    QHash<int, bool> _migrationSucceeded;
    // The legacy settings files of one product id imported; false when one failed.
    [[nodiscard]] bool importLegacySettings(int productId, QvDeviceManager *manager);
    QvOnBoardMacroState _onBoardMacros;
    // The keyboard colour follows another source (one for all devices).
    bool _syncColorActive = false;
    std::unique_ptr<qv::SerialQueue> queue;

    QTimer _updaterPoll;
    bool _launched = false;
};
