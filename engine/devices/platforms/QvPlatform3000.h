#pragma once
// Platform 0x3000: a packet of an 8-byte header and its payload, over USB
// (HID feature reports, id 0) or over the maker's Bluetooth LE service.
//
//   0 transaction id | 1-3 payload length (24-bit LE) | 4-5 command (BE) |
//   6 profile | 7 target | 8.. payload
//
// A reply has the same header with the status at byte 7 (0 or 1 not ready,
// 2 done, anything else a failure) and its data from byte 8. The class holds
// no state; its one object (instance()) stands for the class and the
// framing operations are virtual members of it, so that a later generation
// can redefine them. Commands are static functions of the QvPlatform::Command
// shape, named as the commands; multi-byte values in parameters and reply
// bytes are little-endian.
//
// List records: the list queries put an 8-byte reference to a heap copy
// (new[]) of the list at reply byte 8, getMacroData its event and value
// lists at bytes 16 and 24. A copy belongs to the caller, who frees it with
// releaseReference(). Lengths that come from the device are bounded by the
// reply area and the caller's 256 reply bytes.

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvPlatform.h"

#include <QtGlobal>

#include <chrono>
#include <cstddef>
#include <span>
#include <string_view>

class QvBLEDeviceManager;
class QvDevice;

#define QV_PLATFORM3000_OPERATIONS(X)                                                                    \
    /* device information and settings */                                                                \
    X(getDeviceCapabilitiesDescription) X(getFirmwareVersion) X(getLongFirmwareVersion)                  \
    X(getTransmissionKey) X(getDevicePayloadSize) X(getDeviceConfigurationList) X(getDeviceMode)         \
    X(getSerialNumber) X(getDevicePollingPeriod) X(getDeviceWakeupEvents) X(getKeyboardLayout)           \
    X(getGameMode) X(getVelmoraCloudState) X(getPelluxInhibitLevel) X(getDeviceAmbidextrousInfo)         \
    X(getProtocolVersion) X(getDongleFirmwareVersion) X(getDongleLongFirmwareVersion)                    \
    X(getDongleSerialNumber) X(setDeviceReset) X(setDeviceMode) X(setSerialNumber)                       \
    X(setDevicePollingPeriod) X(setDeviceWakeupEvents) X(setKeyboardLayout) X(setGameMode)               \
    X(setVelmoraCloudState) X(setPelluxInhibitLevel) X(setDeviceAmbidextrousInfo)                        \
    X(setDongleSerialNumber)                                                                             \
    /* flash regions */                                                                                  \
    X(getFlashRegionList) X(getFlashRegionType) X(getFlashRegionData) X(setFlashRegionData)              \
    /* profiles */                                                                                       \
    X(getProfileIdList) X(getProfileState) X(getActiveProfileId) X(getProfileName) X(setProfileState)    \
    X(setActiveProfileId) X(setProfileName)                                                              \
    /* macros */                                                                                         \
    X(getMacroIdList) X(getMacroData) X(getMacroName) X(getMacroMinDelay) X(newMacro) X(setMacroData)    \
    X(setMacroName) X(deleteMacro) X(setMacroMinDelay)                                                   \
    /* power */                                                                                          \
    X(getBatteryList) X(getBatteryLevel) X(getBatteryCriticalLevel) X(getAllLEDMaxBrightnessOnBattMOde)  \
    X(getTimeToSleepModeOnBattMode) X(getDeviceChargingStatus) X(setBatteryCriticalLevel)                \
    X(setAllLEDMaxBrightnessOnBattMOde) X(setTimeToSleepModeOnBattMode) X(setBatteryLevel)               \
    X(setDeviceChargingStatus)                                                                           \
    /* LEDs and lighting effects */                                                                      \
    X(getLEDIdList) X(getLEDType) X(getSingleLEDOnOff) X(getSingleLEDEffect)                             \
    X(getSingleLEDRGBBrightness) X(getSingleLEDBlinkingEffectParam) X(getSingleLEDPulsatingEffectParam)  \
    X(getSingleLEDTransitionTime) X(getSingleRGBLEDMaxVal) X(setSingleLEDOnOff) X(setSingleLEDEffect)    \
    X(setSingleLEDBlinkingEffectParam) X(setSingleLEDRGBBrightness) X(setSingleLEDPulsatingEffectParam)  \
    X(setSingleLEDTransitionTime) X(setSingleRGBLEDMaxVal) X(setKBLEDEffects) X(setPrismelEffect)        \
    /* keys and buttons */                                                                               \
    X(getKeyList) X(getSingleKeyFunc) X(getSingleKeyDebounceTime) X(getFnKeyRemap) X(getFnKeyState)      \
    X(setSingleKeyFunc) X(setSingleKeyDebounceTime) X(setFnKeyRemap) X(setFnKeyState)                    \
    X(getSingleButtonFunc) X(getSingleButtonDebounceTime) X(setSingleButtonFunc)                         \
    X(setSingleButtonDebounceTime)                                                                       \
    /* sensitivity stages */                                                                             \
    X(getDPIList) X(getSingleDPIStageData) X(getSingleDPIClassData) X(getActiveDPIStage)                 \
    X(setSingleDPIStageData) X(setSingleDPIClassData) X(setActiveDPIStage)                               \
    /* audio channels */                                                                                 \
    X(getAudioList) X(getAllAudioChannelsState) X(getSingleAudioChannelState)                            \
    X(setAllAudioChannelsState) X(setSingleAudioChannelState)                                            \
    /* proximity sensor */                                                                               \
    X(getProximitySensorList) X(getProximitySensorCalibration) X(getProximitySensorThreshold)            \
    X(getProximitySensorState) X(getProximitySensorHardware) X(getProximitySensorConfig)                 \
    X(getProximitySensorManualCalibration) X(getProximitySensorAccuracy)                                 \
    X(getProximitySensorCalibrationData) X(getProximitySensorCalibrationControl)                         \
    X(setProximitySensorCalibration) X(setProximitySensorThreshold) X(setProximitySensorState)           \
    X(setProximitySensorCalibrationControl) X(setProximitySensorHardware) X(setProximitySensorConfig)    \
    X(setProximitySensorAccuracy) X(setProximitySensorCalibrationData)                                   \
    /* lighting regions and brightness */                                                                \
    X(getPrismelRegionList) X(getPrismelRegionType) X(getPrismelEffect) X(getPrismelBrightness)          \
    X(getPrismelEffectIDList) X(setCustomRowRGBColor) X(clearCustomRowRGBColor) X(setPrismelBrightness)

class QvPlatform3000 : public QvPlatform
{
public:
    static constexpr std::size_t kHeaderLength = 8;
    static constexpr std::size_t kUSBReplyLength = 16;
    // Every command's reply area: the header and up to 512 data bytes.
    static constexpr std::size_t kReplyAreaLength = kHeaderLength + 512;
    // The caller's reply bytes (a queued record's reply buffer).
    static constexpr std::size_t kReplyLength = 256;
    static constexpr std::size_t kParameterLength = 256;
    static constexpr std::size_t kBLEWriteLength = 20;
    static constexpr quint32 kMaxDataSize = 0xFFFFFF;
    static constexpr int kPollLimit = 1000;
    static constexpr int kFeatureReport = 2;
    static constexpr quint8 kStatusDone = 2;
    static constexpr auto kBLEWait = std::chrono::milliseconds(3000);

    [[nodiscard]] static const QvPlatform &instance();
    [[nodiscard]] Command command(QvPlatformMethod method) const override;
    // The list queries' copy at reply byte 8, getMacroData's at 16 and 24.
    void releaseReply(QvPlatformMethod method, quint8 *reply) const override;
    // Any command of the class by its name, the ones the dispatcher does
    // not reach included; null for an unknown name.
    [[nodiscard]] static Command operation(std::string_view name);

    // --- packet operations -------------------------------------------------
    // Writes the header and dataSize payload bytes (when data is given) to
    // packet, which holds 8 + dataSize bytes; 255 without a packet.
    [[nodiscard]] virtual int formCommandPacket(quint8 processID, quint32 dataSize, quint16 command, quint8 profile,
                                                quint8 target, const quint8 *data, quint8 *packet) const;
    [[nodiscard]] virtual quint8 processID(quint16 command) const;
    [[nodiscard]] virtual quint8 processID() const;
    [[nodiscard]] virtual quint8 getProcessID(const quint8 *reply) const;
    [[nodiscard]] virtual quint32 getResponseDataSize(const quint8 *reply) const;
    [[nodiscard]] virtual quint8 getStatus(const quint8 *reply) const;
    [[nodiscard]] virtual const quint8 *getData(const quint8 *reply) const;

    // --- exchange operations -----------------------------------------------
    // One exchange of a packet of length bytes (8 + payload) into the reply
    // area (zero-filled by the caller): over Bluetooth LE when the device is
    // linked that way, else over USB.
    [[nodiscard]] virtual int processCommand(const quint8 *packet, qint64 length, QvDevice *device,
                                             std::span<quint8> reply) const;
    [[nodiscard]] virtual int processCommandUSB(const quint8 *packet, qint64 length, QvDevice *device,
                                                std::span<quint8> reply) const;
    [[nodiscard]] virtual int processCommandBLE(const quint8 *packet, qint64 length, QvDevice *device,
                                                std::span<quint8> reply) const;
    // The Bluetooth LE battery level as 0 to 255 (0 when it cannot be read
    // within 3.0 s).
    virtual void getBatteryStatusUsingDevice(QvDevice *device, quint8 *level) const;

    // The commands.
#define QV_PLATFORM3000_DECLARE(name)                                                                    \
    static int name(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    QV_PLATFORM3000_OPERATIONS(QV_PLATFORM3000_DECLARE)
#undef QV_PLATFORM3000_DECLARE

    // The heap copy referenced at reply[at] (null when none).
    [[nodiscard]] static quint8 *reference(const quint8 *reply, std::size_t at = 8);
    // Frees the copy referenced at reply[at] and clears the reference.
    static void releaseReference(quint8 *reply, std::size_t at = 8);

    // Puts a Bluetooth LE manager in place of the shared one for the
    // lifetime of the object (tests; null: the shared one); scopes nest.
    class ManagerOverride
    {
    public:
        explicit ManagerOverride(QvBLEDeviceManager *manager);
        ~ManagerOverride();
        ManagerOverride(const ManagerOverride &) = delete;
        ManagerOverride &operator=(const ManagerOverride &) = delete;

    private:
        QvBLEDeviceManager *_previous;
    };

protected:
    QvPlatform3000() = default;
};

// The platform class a command was called on, as the 0x3000 family.
[[nodiscard]] inline const QvPlatform3000 &asPlatform3000(const QvPlatform &platform)
{
    return static_cast<const QvPlatform3000 &>(platform);
}
