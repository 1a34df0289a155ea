#pragma once
// The lighting and power settings of a device: LED state, effect, colour and
// brightness (command class 3), sleep times and the critical battery level
// (class 7), the Prismel-class LEDs (class 0x0F), the keyboard RGB effects in
// their three command forms, the application of a profile's "Lighting" and
// "LEDEffectList", and the decoding of the device's lighting answers.
//
// Threads: setting keys run on the caller of the settings controller; the
// direct commands run on the caller's thread (the auto-sync queue while the
// product queue is held); replies arrive on the product queue's worker; the
// raw key notification on its poster's thread. The remembered fields are
// plain values, each written by one handler at a time.

#include "engine/manager/QvDisplayPowerMonitor.h"
#include "engine/manager/QvFeatureController.h"

#include <QByteArray>

#include <atomic>
#include <functional>

class QvDevice;
class QvDisplayLighting;

class QvDeviceLED final : public QvFeatureController
{
public:
    static constexpr char kReplyName[] = "CommandReplyDeviceLED";
    static constexpr char kDummyReplyName[] = "CommandReplyDummy";
    static constexpr char kRawHidKeyNotification[] = "RawHidKeyNotification";
    static constexpr quint8 kLEDClass = 3;
    static constexpr quint8 kPowerClass = 7;
    static constexpr quint8 kPrismelClass = 0x0F;
    static constexpr quint16 kKeyboardPlatform = 0x2500;
    static constexpr quint16 kPrismelPlatform = 0x4000;
    static constexpr quint16 kMousematPlatform = 0x2562;

    // Effect numbers.
    enum Effect : qint64 {
        Static = 0,
        Breathing = 2,
        SpectrumCycling = 4,
        Off = 5,
        Afterglow = 6,
        Custom = 7,
        Wave = 8,
        Ripple = 11,
        AdvancedLayers = 12,
        Starlight = 13,
        Fire = 14,
    };

    struct Colour
    {
        quint8 red = 0;
        quint8 green = 0;
        quint8 blue = 0;
    };

    // initWithPID:
    QvDeviceLED(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue);
    ~QvDeviceLED() override;

    [[nodiscard]] bool respondsToOperation(const QString &operation) const override;
    bool performOperation(const QString &operation, const QVariant &argument) override;

    // Properties.
    [[nodiscard]] quint8 platform1000LEDState() const { return _platform1000LEDState; }
    void setPlatform1000LEDState(quint8 state) { _platform1000LEDState = state; }
    [[nodiscard]] bool isDeviceLEDSupportsAllKeysOff() const { return _isDeviceLEDSupportsAllKeysOff; }
    void setIsDeviceLEDSupportsAllKeysOff(bool supports) { _isDeviceLEDSupportsAllKeysOff = supports; }

    // Remembered values (read by the display handling).
    [[nodiscard]] int brightness() const { return _brightness; }
    [[nodiscard]] int ledEffect() const { return _ledEffect; }
    [[nodiscard]] int logoLed() const { return _logoLed; }
    [[nodiscard]] int scrollLed() const { return _scrollLed; }
    [[nodiscard]] int backlightLed() const { return _backlightLed; }
    [[nodiscard]] int dongleLed() const { return _dongleLed; }
    [[nodiscard]] bool gameModeLEDIndicatorOn() const { return _gameModeLEDIndicatorOn; }
    [[nodiscard]] int currentrgbledeffect() const { return _currentrgbledeffect; }
    [[nodiscard]] QvDeviceInterface *device() const { return _device; }

    // How direct commands reach the device; the command dispatcher unless
    // replaced (platform, class, command, parameters).
    using DirectCommand = std::function<void(QvDeviceInterface *device, quint16 platform, quint8 commandClass,
                                             quint16 command, const QByteArray &parameters)>;
    void setDirectCommand(DirectCommand direct) { _directCommand = std::move(direct); }

    // Display-off lighting: how the display registration is made (the
    // desktop's screen saver unless replaced), and its state.
    void setDisplayPowerFactory(QvDisplayPowerMonitor::Factory factory);
    [[nodiscard]] QvDisplayLighting &displayLighting() { return *_displayLighting; }

    void commandReplyReceived(const qv::Notification &notification) override;
    void rawHidEventReceived(const qv::Notification &notification);

    // Single-LED reads (cls, LED, 0) and writes (cls, LED, state).
    void getLogoLEDfromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void getGlowScrollLEDfromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void getBatteryPowerLEDfromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void getBackLightLEDfromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void getMacroRecordingLEDfromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void getGameModeLEDfromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void getWirelessDongleLEDfromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void getUnderglowLEDfromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void getSideStripeLEDfromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void getKeymapRedLEDfromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void getKeymapGreenLEDfromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void getKeymapBlueLEDfromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void setLogoLED(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);
    void setGlowScrollLED(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);
    void setBatteryPowerLED(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);
    void setBackLightLED(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);
    void setMacroRecordingLED(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);
    void setGameModeLED(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);
    void setWirelessDongleLED(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);
    void setUnderglowLED(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);
    void setSideStripeLED(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);
    // The keymap LEDs send 0 as the first byte whatever the class id.
    void setKeymapRedLED(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);
    void setKeymapGreenLED(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);
    void setKeymapBlueLED(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);

    // LED 1 brightness, effect and colour; power values.
    void getLEDBrightnessNormalFromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void setLEDBrightnessOnNormalMode(qint64 percentage, QvDeviceInterface *device, quint16 platform, int classID);
    void getLEDEffectFromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void setLEDEffect(qint64 effect, QvDeviceInterface *device, quint16 platform, int classID);
    void getLEDColorsFromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    // colors: an array whose first element is {"Red", "Green", "Blue"}.
    void setLEDColors(const QVariant &colors, QvDeviceInterface *device, quint16 platform, int classID);
    void getLEDChaseSynchronizeFromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void setLEDChaseSynchronize(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);
    void getLEDTransitionTimeFromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    // Direct.
    void setLEDTransitionTime(qint64 time, QvDeviceInterface *device, quint16 platform, int classID);
    void setDockedChargingEffect(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);
    void getLEDBrightnessOnBattModeFromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void setLEDBrightnessOnBattMode(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);
    void getTimeToSleepFromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    // Minutes, sent as seconds, high byte first.
    void setTimeToSleep(qint64 minutes, QvDeviceInterface *device, quint16 platform, int classID);
    void setAutoSleepMode(qint64 value, QvDeviceInterface *device, quint16 platform, int classID);
    void getBattCriticalLevelFromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void setBattCriticalLevel(qint64 percentage, QvDeviceInterface *device, quint16 platform, int classID);

    // Keyboard forms on platform 0x2500.
    void setLEDBrightnessKBOnNormalMode(qint64 percentage, QvDeviceInterface *device);
    void setLEDKBColors(const QVariant &colors, QvDeviceInterface *device);
    void setLEDKBEffect(qint64 effect, QvDeviceInterface *device);

    // By LED id.
    void setLEDStatus(quint8 ledID, qint64 status, QvDeviceInterface *device, quint16 platform);
    void setLEDDirectToDeviceStatus(quint8 ledID, qint64 status, QvDeviceInterface *device, quint16 platform);
    void setLEDEffectForLED(quint8 ledID, qint64 effect, QvDeviceInterface *device, quint16 platform);
    void setLEDDirectToDevice(quint8 ledID, qint64 effect, QvDeviceInterface *device, quint16 platform);
    void setLEDColor(quint8 ledID, Colour colour, QvDeviceInterface *device, quint16 platform);
    void setLEDColorArray(quint8 ledID, const QVariantList &colors, QvDeviceInterface *device, quint16 platform);
    void setLEDBrightness(quint8 ledID, qint64 percentage, QvDeviceInterface *device, quint16 platform);
    void setPrismelClassBrightness(qint64 percentage, qint64 ledID, QvDeviceInterface *device);
    void setPlatform1000LEDStatus(quint8 status, QvDeviceInterface *device, quint16 platform);
    void setPlatform2000LEDStatus(quint8 status, QvDeviceInterface *device, quint16 platform);

    // Effect encoders; a missing description encodes as static with no colour.
    void setKBRGBLEDEffect(const QVariantMap &description, QvDeviceInterface *device, quint16 platform);
    void setKBRGBLEDEffectDirectToDevice(const QVariantMap &description, QvDeviceInterface *device, quint16 platform);
    void setKBRGBLEDExtendedEffect(const QVariantMap &description, quint8 ledID, QvDeviceInterface *device,
                                   quint16 platform);
    void setKBRGBLEDExtendedEffectDirectToDevice(const QVariantMap &description, quint8 ledID,
                                                 QvDeviceInterface *device, quint16 platform);
    void setPrismelClassLEDEffect(const QVariantMap &description, quint8 ledID, QvDeviceInterface *device,
                                  quint16 platform);
    // Queued too, despite its name; differs in the afterglow colour mode.
    void setPrismelClassLEDEffectDirectToDevice(const QVariantMap &description, quint8 ledID,
                                                QvDeviceInterface *device, quint16 platform);
    void setKBRGBAfterGlowSpecialEffect();
    void setKBRGBExtendedAfterGlowSpecialEffectWithLEDID(quint8 ledID);
    // Whether the effect is drawn by the lighting compositor for the device.
    [[nodiscard]] bool isEffect(qint64 effect, QvDeviceInterface *device) const;

    // One "Lighting" item on one LED.
    void setLighting(const QVariantMap &item, QvDeviceInterface *device, quint16 platform);
    void setAudioLighting(const QVariantMap &item, QvDeviceInterface *device, quint16 platform);

    // Setting keys with their own steps.
    void Lighting(const QVariant &argument);
    void processLEDEffectList(const QVariant &argument);
    void processLEDEffectDirectToDevice(const QVariant &argument);
    void BrightnessNormal(const QVariant &argument);
    void BrightnessKBNormal(const QVariant &argument);
    void LEDEffects(const QVariant &argument);
    void LEDKBEffects(const QVariant &argument);
    void LEDColors(const QVariant &argument);
    void LEDKBColors(const QVariant &argument);
    void LEDKBTransitionTime(const QVariant &argument);
    void GameModeLEDIndicator(const QVariant &argument);
    void LEDPrismelFollow(const QVariant &argument);
    void DockedChargingEffect(const QVariant &argument);
    void KeymapID(const QVariant &argument);
    void TurnOffLEDWithDisplay(const QVariant &argument);

    // 0x030A, 0x030D and 0x0F02 parameters of a description.
    enum class Form { Matrix, Extended, Prismel };
    [[nodiscard]] QByteArray encodeEffect(const QVariantMap &description, Form form, quint8 ledID, bool queued,
                                          QvDeviceInterface *device);
    // The raw 0x0383 brightness as a level 1 to 4.
    [[nodiscard]] static int brightnessLevel(int raw);
    // trunc(p / 100.0 x 255) in single precision.
    [[nodiscard]] static quint8 percentageByte(qint64 percentage);
    [[nodiscard]] static quint8 componentByte(const QVariant &component);

private:
    struct StandardKey;
    static const StandardKey kStandardKeys[];
    static const Operation<QvDeviceLED> kOperations[];

    void handleStandardKey(const StandardKey &key, const QVariant &argument);
    // The call when it writes and the key goes to the device, else nothing.
    [[nodiscard]] static std::optional<SettingCall> writeCall(const QVariant &argument, const char *directionKey);
    void getLEDState(quint8 ledID, QvDeviceInterface *device, int classID, quint16 platform);
    void setLEDState(quint8 ledID, quint8 first, bool on, QvDeviceInterface *device, quint16 platform);
    void send(QvDeviceInterface *device, quint16 platform, quint8 commandClass, quint16 command,
              const QByteArray &parameters, bool direct = false);
    void applyKeymap(const QVariantList &arguments, bool blue, bool red, bool green);
    [[nodiscard]] static QVariantMap defaultDeviceSettings(QvDeviceInterface *device);
    [[nodiscard]] static quint8 keyboardLEDID(QvDeviceInterface *device);
    void recordEffect(const QVariantMap &description);

    qv::ObserverId _rawHidObserver = 0;
    // Deferred work checks it so it never runs after destruction.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
    DirectCommand _directCommand;
    std::unique_ptr<QvDisplayLighting> _displayLighting;
    QvDeviceInterface *_device = nullptr;
    int _brightness = 0;
    int _ledEffect = 0;
    int _logoLed = 0;
    int _scrollLed = 0;
    int _backlightLed = 0;
    int _dongleLed = 0;
    bool _gameModeLEDIndicatorOn = true;
    quint8 _platform1000LEDState = 0;
    bool _isDeviceLEDSupportsAllKeysOff = false;
    std::atomic<int> _currentrgbledeffect {0};
};
