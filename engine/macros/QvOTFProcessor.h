#pragma once
// A device's key-assignment runtime: from the device's macros, profiles and
// settings it builds the HID driver's four mapping tables and the macros
// they use, uploads them, and sends the driver's single-value requests.
//
// Threads: the main thread, the thread that reports the device found and
// the driver-communication thread all call in; one lock serialises every
// operation (requests go out while it is held, one at a time).

#include "engine/devices/QvOTFProcessorInterface.h"
#include "engine/macros/QvDriverRecords.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QvDevice;
class QvOTFActionExecutor;
class QvOTFProcessorDevice;

class QvOTFProcessor final : public QvOTFProcessorInterface
{
public:
    static constexpr int kResultFailed = 252;
    static constexpr quint32 kNoUsage = 0xFFFFFFFF;
    // Profile and settings keys.
    static constexpr char kProfileID[] = "ProfileID";
    static constexpr char kActiveProfile[] = "ActiveProfile";
    static constexpr char kButtons[] = "Buttons";
    static constexpr char kKeys[] = "Keys";
    static constexpr char kQvKeys[] = "QvKeys";
    static constexpr char kParam1[] = "param1";
    static constexpr char kParam2[] = "param2";
    static constexpr char kCommand[] = "command";

    // Sends a request to the engine's own port: message id and dictionary.
    using EngineSender = std::function<void(qint32 messageId, const QVariantMap &request)>;

    // The runtime of a device object, served by an adapter it owns.
    [[nodiscard]] static std::unique_ptr<QvOTFProcessor> initWithPid(quint16 pid, QvDevice *device);
    // Over any device (not owned; may be null: every request then fails).
    QvOTFProcessor(quint16 pid, QvOTFProcessorDevice *device);
    ~QvOTFProcessor() override;
    QvOTFProcessor(const QvOTFProcessor &) = delete;
    QvOTFProcessor &operator=(const QvOTFProcessor &) = delete;

    // Where requests to the engine's port go; the engine's port by default.
    void setEngineSender(EngineSender sender);
    // Tables go inline (request 102) by default: the driver host runs in
    // another process and cannot read this one's memory. A host in this
    // process may take them by address (request 110).
    void setTablesByReference(bool byReference);

    // Inputs.
    void setFlushToDriver(bool flush) override;
    void setMacros(const QVariantList &macros) override;
    void setProfiles(const QVariantList &profiles) override;
    void setSettings(const QVariantMap &settings) override;
    [[nodiscard]] bool updateProfileListWithProfile(const QVariantMap &profile);
    // Kernel-extension reports are carried out by the action executor.
    void handleMapping(QByteArrayView message) override;
    // The executor of those reports (its event poster, shortcuts, launcher).
    [[nodiscard]] QvOTFActionExecutor &actionExecutor() { return *_actionExecutor; }

    // Tables and macros.
    void updateMapping();
    [[nodiscard]] int setMultimediaMapToDriver(const QVariantMap &map) override;
    void updateMacroWithID(int macroIndex);
    [[nodiscard]] bool shouldProcessMapping() const;
    void updateMappingBasedOnOrientation();
    static void updateButtonMappings(QVariantMap &out, const QVariantMap &buttons, const QVariantMap &qvKeys,
                                     qint64 orientation, const QString &productName);
    static void updateQvKeyMappings(QVariantMap &out, const QVariantMap &buttons, const QVariantMap &qvKeys,
                                    qint64 orientation, const QString &productName);

    // Single-value requests.
    [[nodiscard]] int setOSVersion();
    [[nodiscard]] int clearDriverMacros();
    [[nodiscard]] int setGameModeToDriver(bool on) override;
    [[nodiscard]] int setDPIToDriverWithXRes(qint32 xRes, qint32 yRes, qint32 maxDPI, bool driverToHandle) override;
    [[nodiscard]] int setBlockReport(bool block) override;
    [[nodiscard]] int setAcceptRawKey(bool accept) override;
    [[nodiscard]] int setWOWLightingToDriver(bool on);
    [[nodiscard]] int setKeyboardLayoutToDriver(quint8 layout) override;
    [[nodiscard]] int setOTFPressed(bool pressed) override;
    [[nodiscard]] int setCalibrationStarted(bool started) override;
    [[nodiscard]] int setAcceptHidKey(bool accept) override;

    [[nodiscard]] bool recording() const;
    void setRecording(bool recording) override;
    void setListenToAppBecomeActiveNotification(bool listen) override;

    // Lookups.
    [[nodiscard]] static qint32 getDriverMappingType(qint64 command);
    [[nodiscard]] static qint32 mapDriverMouseButtonAction(qint64 command);
    [[nodiscard]] static qint32 hid2Mac(qint64 usage);
    [[nodiscard]] static qint32 mouseUsageToMac(qint64 button);

    // State, for the action executor and tests.
    [[nodiscard]] QHash<QString, int> profilelistUUIDs() const;
    [[nodiscard]] QVariantList profileSortedArray() const;
    [[nodiscard]] std::optional<QVariantList> applicationList() const;
    [[nodiscard]] QMap<int, QVariant> interdeviceDict() const;
    [[nodiscard]] QVariantMap activeButtonMappings() const;
    [[nodiscard]] QVariantMap activeKeyMappings() const;
    [[nodiscard]] QVariantMap activeQvKeyMappings() const;
    [[nodiscard]] QVariantMap keyMultimediaMappings() const;
    [[nodiscard]] bool otfPressed() const;

private:
    friend class QvOTFActionExecutor;
    struct Update;

    [[nodiscard]] int send(std::span<quint8> request, bool needsFlush);
    // false ends the update.
    [[nodiscard]] std::vector<QvDriverRecords::Mapping> tableRecords(Update &update, qint32 table, qint32 page,
                                                                     const QVariantMap &map);
    void buildRecord(Update &update, const QVariantMap &assignment, QvDriverRecords::Mapping &record);
    [[nodiscard]] int sendTableBlob(std::vector<quint8> &blob);
    void applySettings(const QVariantMap &settings);

    mutable std::recursive_mutex _lock;
    std::unique_ptr<QvOTFProcessorDevice> _ownedDevice;
    EngineSender _engineSender;

    QVariantMap _activeButtonMappings;
    QVariantMap _activeKeyMappings;
    QVariantMap _activeQvKeyMappings;
    QVariantMap _keyMultimediaMappings;
    std::optional<QVariantList> _applicationList;
    quint16 _pid = 0;
    bool _otfPressed = false;
    QvOTFProcessorDevice *_device = nullptr; // not owned
    bool _flushToDriver = true;
    bool _tablesByReference = false;
    bool _recording = false;
    QHash<QString, int> _macrolistUUIDs;
    std::optional<QVariantList> _macros;
    QHash<QString, int> _profilelistUUIDs;
    QMap<int, QVariantMap> _profiles;
    QVariantList _profileSortedArray;
    std::optional<QVariantMap> _deviceSettings;
    QString _activeProfileUUID;
    QVariant _defaultProfileUUID;
    QMap<int, QVariant> _interdeviceDict;
    bool _listenToAppBecomeActiveNotification = true;
    bool _clutchActive = false;
    quint32 _prevUsageId = kNoUsage;
    qint32 _previousKeymapId = 0;
    // Last, so that it goes first.
    std::unique_ptr<QvOTFActionExecutor> _actionExecutor;
};
