#pragma once
// The engine's object for one product: its discovery and links (HID,
// kernel extension, Bluetooth LE state), its protocol platform, the
// transport calls that platform commands use, its settings for the
// key-assignment runtime, its on-the-fly plug-in, the events it forwards to
// its delegate and the battery warning. Created by the product's device
// manager (its delegate and parent) and always held by shared pointer, so
// that queued commands can tell whether it still exists.
//
// Threads: attach and removal arrive on the main thread, Bluetooth LE
// changes on the Bluetooth LE queue, kernel messages on the link's thread,
// transport calls on product-queue workers. The links are shared with the
// threads that use them: a call takes its own reference under the device's
// lock and runs outside it, so replacing a link never frees one in use.

#include "engine/core/QvDeviceInterface.h"
#include "engine/devices/QvDeviceDiscoveryProtocol.h"
#include "engine/devices/QvDeviceServices.h"
#include "engine/devices/QvDriverInterfaceCommProtocol.h"
#include "engine/devices/QvHIDInterfaceCommProtocol.h"

#include "platform/foundation/NotificationCenter.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <memory>
#include <mutex>
#include <span>

class QvDeviceHidDriverProtocol;
class QvDeviceManager;
class QvDeviceProtocol;
class QvOTFInterfaceProtocol;
class QvOTFPluginBundle;

class QvDevice final : public QvDeviceInterface,
                       public QvDeviceDiscoveryProtocol,
                       public QvHIDInterfaceCommProtocol,
                       public QvDriverInterfaceCommProtocol,
                       public std::enable_shared_from_this<QvDevice>
{
    struct Passkey
    {
    };

public:
    static constexpr quint16 kDefaultPlatform = 0x2500;
    static constexpr quint16 kBLEPlatform = 0x3000;
    static constexpr quint32 kDefaultReadDelay = 100000; // µs
    static constexpr quint32 kMinimumReadDelay = 1000;   // smaller settings are ignored
    // Logo brightness of each step of the single-key brightness control.
    static constexpr std::array<qint32, 5> kBrightnessSteps {0, 33, 66, 100, -1};

    // Configuration keys.
    static constexpr char kPlatformUsed[] = "Platform Used";
    static constexpr char kDeviceOriginalPlatform[] = "Device Original Platform";
    static constexpr char kProtocolReadDelay[] = "Protocol Read Delay";
    static constexpr char kWirelessProtocolReadDelay[] = "Wireless Protocol Read Delay";
    // Bluetooth LE notifications observed on the default centre.
    static constexpr char kBLEDeviceAttachedNotification[] = "BLEDeviceAttachedNotificationKey";
    static constexpr char kBLEDeviceRemovedNotification[] = "BLEDeviceRemovedNotificationKey";
    // The notification presenter's distributed notification and keys.
    static constexpr char kVelmoraNotification[] = "QvVelmoraNotification";
    static constexpr char kVelmoraNotificationTitle[] = "QvVelmoraNotificationTitle";
    static constexpr char kVelmoraNotificationText[] = "QvVelmoraNotificationText";

    // initWithPID:productName:deviceType:commandsPath:delegate: nothing when
    // commandsPath (the product's "Device Configuration") is not a dictionary.
    [[nodiscard]] static std::shared_ptr<QvDevice> initWithPID(quint16 pid, const QString &productName,
                                                               const QString &deviceType,
                                                               const QVariant &commandsPath,
                                                               QvDeviceProtocol *delegate,
                                                               QvDeviceServices services = QvDeviceServices::production());
    QvDevice(Passkey, QvDeviceServices services);
    ~QvDevice() override;
    QvDevice(const QvDevice &) = delete;
    QvDevice &operator=(const QvDevice &) = delete;

    // Attachment (QvDeviceDiscoveryProtocol), main thread.
    void deviceFoundWithPIDServiceIsBluetoothAndConnection(quint16 pid, QvServiceHandle service, bool isBluetooth,
                                                           QvConnectionHandle connection) override;
    void deviceFoundWithPIDServiceIsBTLEDeviceAndConnection(quint16 pid, QvServiceHandle service, bool isBTLEDevice,
                                                            QvConnectionHandle connection) override;
    void deviceRemovedWithPID(quint16 pid) override;
    // Bluetooth LE link up and down (user info "PID", "Identity").
    void bleDeviceConnectedWithInfo(const qv::Notification &notification);
    void bleDeviceRemovedWithInfo(const qv::Notification &notification);

    // State (QvDeviceInterface and more).
    [[nodiscard]] quint16 productID() const override;
    [[nodiscard]] bool isDeviceAttached() const override;
    [[nodiscard]] QString deviceType() const override;
    [[nodiscard]] QVariantMap commandDirections() const override;
    [[nodiscard]] QVariantMap settings() const override;
    [[nodiscard]] QvDeviceManager *parent() const override;
    [[nodiscard]] bool isBluetoothDevice() const;
    [[nodiscard]] bool isBTLEDevice() const;
    [[nodiscard]] bool isBLEDevice() const override;

    // Transport calls for the platform commands; result codes.
    [[nodiscard]] int sendCommand(std::span<const quint8> report, int reportType, quint32 reportID);
    [[nodiscard]] int sendPlatform2000Command(std::span<const quint8> report, int reportType, quint32 reportID);
    [[nodiscard]] int sendPlatform1000Command(std::span<const quint8> report, int reportType, quint32 reportID);
    // *length in: capacity (at most the buffer's size), out: bytes read.
    // Sleeps the read delay first.
    [[nodiscard]] int readReply(std::span<quint8> buffer, qint64 *length, int reportType, quint32 reportID);
    // USB control read of *length bytes, without delay.
    [[nodiscard]] int readPlatform1000Reply(std::span<quint8> buffer, quint16 *length, int reportType,
                                            quint32 reportID);
    [[nodiscard]] int sendRequest(std::span<quint8> request);
    void setAcceleration(double value);
    void listenToDeviceAttachment(bool listen);
    // 0 when attached; 250 (and the flag cleared) otherwise.
    [[nodiscard]] int listenForHIDReports(bool listen);

    // Driver-side setters through the key-assignment runtime; 252 without it.
    [[nodiscard]] int setDPIToDriverWithXRes(qint32 xRes, qint32 yRes, qint32 maxDPI, bool driverToHandle);
    [[nodiscard]] int setGameModeToDriver(bool on) override;
    [[nodiscard]] int setKeyboardLayoutToDriver(quint8 layout);
    [[nodiscard]] int setBlockReport(bool block) override;
    [[nodiscard]] int setAcceptRawKey(bool accept) override;
    [[nodiscard]] int setCalibrationStarted(bool started);
    [[nodiscard]] int setOTFSPressed(bool pressed);
    void setOTFLinkProgramState(bool state);

    // Settings.
    void setDefaultSetting(const QVariant &settings);
    void newSettings(const QVariant &settings);
    void newMacros(const QVariant &macros);
    void newProfiles(const QVariant &profiles);
    void newDeviceSetting(const QVariant &deviceSettings);
    void switchToDefaultSetting(bool useDefaults) override;
    [[nodiscard]] QVariantMap defsettings() const;
    void set_defsettings(const QVariantMap &settings);
    void set_commandDirections(const QVariantMap &commandDirections);
    // Whether the new settings change the game-logo light (LED 18 switched
    // on or off) or the brightness against the current profile.
    [[nodiscard]] bool hasGameLogoChanged(const QVariantMap &newSettings) override;
    [[nodiscard]] bool hasBrightnessUpdates(const QVariantMap &newSettings) override;

    // On-the-fly plug-in calls; no-ops (or 0 and nothing) without a plug-in.
    void setCurrentProfile(const QVariantMap &profile);
    void stageUP(bool up);
    void stageSelect(quint16 stage);
    void sensitivityUP(bool up);
    void setDPIX(quint16 dpi);
    void setDPIY(quint16 dpi);
    [[nodiscard]] quint16 currentDPIX() const;
    [[nodiscard]] quint16 currentDPIY() const;
    void switchToTempDPIUsingButton(quint16 button);
    void showProfile();
    void showDPI();
    void setMicVolume(quint16 volume);
    void setMicMute(bool mute);
    void showMicNotification(int type);
    [[nodiscard]] QVariantMap getUpdatedProfile() const;
    [[nodiscard]] QvOTFInterfaceProtocol *otfPlugin() const { return _otfplugin; }

    // Device events, forwarded to the delegate.
    void activeProfileChanged(const QVariant &profile);
    void profileSettingChanged(const QVariant &setting, const QVariant &uuid);
    void profileSensitivityUpdatedForProfile(const QVariant &profile, const QVariant &uuid);
    void sensitivityUp(bool up, quint16 dpix, quint16 dpiy);
    // Reaches the delegate on the main thread (later, when called elsewhere).
    void interDevicePressed(bool pressed, const QVariant &functionDetails);
    // Steps the logo brightness first.
    void deviceBrightnessUp(bool up);
    void gameModePressed();
    void logoPressed();
    void otfmPressed(bool pressed);
    void otfmCancelled();
    void calibrationStarted();
    void calibrationStopped();
    void calibrationHalted();
    void calibrationReset();
    void calibrationTooFast();
    void calibrationResumeSpeed();
    void calibrationDataReceived(quint8 data, quint8 qData);
    void refreshWirelessDeviceFromOff();
    void refreshWirelessDeviceWhenOff();
    void micVolumeUp(bool up);
    void muteMic();
    void muteAll();
    void deviceSidePadChanged(qint32 state);

    // Other inbound calls.
    void hidKeyReceivedFromeDriver(quint32 usage, quint32 page, bool down);
    void setHidDriverDelegate(QvDeviceHidDriverProtocol *delegate);
    void messageReceivedFromDriver(QByteArrayView message) override;

    // Battery warning through the notification presenter: type 1 low,
    // type 2 critical, other types nothing.
    void showMicNotification(int type, const QString &productName);

    // Accessors.
    [[nodiscard]] quint16 pid() const { return productID(); }
    void setPid(quint16 pid);
    [[nodiscard]] quint8 eid() const;
    void setEid(quint8 eid);
    [[nodiscard]] bool gameMode() const;
    [[nodiscard]] qint32 logoBrightness() const;
    void setLogoBrightness(qint32 value);
    [[nodiscard]] QvOTFProcessorInterface *otfProcessor() const { return _otfProcessor.get(); }
    void setDeviceType(const QString &deviceType);
    void setParent(QvDeviceManager *parent);
    [[nodiscard]] QString productName() const;
    [[nodiscard]] quint16 protocolVersion() const;
    [[nodiscard]] quint32 readDelay() const;
    void setReadDelay(quint32 delay);
    [[nodiscard]] quint32 readDelayWireless() const;
    void setReadDelayWireless(quint32 delay);
    [[nodiscard]] QString BLEDeviceUUIDString() const;

private:
    std::shared_ptr<QvHIDLinkInterface> hidLink() const;
    std::shared_ptr<QvDriverLinkInterface> driverLink() const;
    // Closes the links and drops the device's references; callers hold
    // _attachLock.
    void closeHIDLink();
    void closeLinks();
    void removeDevice(quint16 pid);
    void giveSettingsToProcessor(const QVariantMap &settings) const;
    void waitAfterAttach() const;
    bool ownsProductID(const QVariant &pid) const;

    QvDeviceServices _services;
    // Guards the state below; never held while calling out.
    mutable std::mutex _lock;
    // Serialises attach and removal sequences.
    std::mutex _attachLock;
    // Held while a raw key is delivered and while the receiver is replaced,
    // so that once it is cleared no call to it is running or starts.
    // Recursive: the receiver may replace itself from its own call.
    std::recursive_mutex _hidDriverDelegateLock;

    std::unique_ptr<QvDeviceDiscoveryInterface> _discovery;
    std::shared_ptr<QvHIDLinkInterface> _hidcomm;
    std::shared_ptr<QvDriverLinkInterface> _drivercomm;
    std::unique_ptr<QvOTFProcessorInterface> _otfProcessor;
    std::unique_ptr<QvOTFPluginBundle> _otfBundle;
    QvOTFInterfaceProtocol *_otfplugin = nullptr;
    QVariantMap _settings;
    QVariantMap _defsettings;
    QVariantMap _commandDirections;
    quint16 _pid = 0;
    quint8 _eid = 0;
    bool _isListeningHIDReports = false;
    bool _isListeningAttachment = false;
    QString _productName;
    QvDeviceProtocol *_delegate = nullptr;
    QvDeviceHidDriverProtocol *_hidDriverDelegate = nullptr; // under _hidDriverDelegateLock
    bool _gameMode = false;
    qint32 _logoBrightness = 100;
    qint32 _brightnessStep = 3;
    bool _getStepFromBrightness = true;
    QString _deviceType;
    bool _isBluetooth = false;
    bool _isBTLEDevice = false;
    QvDeviceManager *_parent = nullptr;
    quint16 _protocolVersion = kDefaultPlatform;
    quint32 _readDelay = kDefaultReadDelay;
    quint32 _readDelayWireless = 0;
    QString _BLEDeviceUUIDString;
};
