// Device information and maintenance requests: refresh from the stored
// profile, the listener switches, the device queries (answered by the device
// manager when the device replies), the microphone's automatic level and
// per-key lighting. Main thread.
#include "engine/core/QvCoreEngineAppDelegate.h"

#include "engine/core/EngineHandlerSupport.h"

using namespace EngineRequestKeys;
using namespace EngineManagerCodes;
using namespace EngineHandlerSupport;

namespace {

constexpr char kFlagValue[] = "FlagValue";
constexpr char kMajorVersion[] = "MajorVersion";
constexpr char kMinorVersion[] = "MinorVersion";
constexpr char kGenericIPCMessageID[] = "GenericIPCMessageID";
constexpr char kGameMode[] = "GameMode";

constexpr int kApplyProfileOperation = 0;
constexpr int kPerKeyLightingOperation = 19;
constexpr int kStartMicLevel = 0;
constexpr int kStopMicLevel = 1;

constexpr qint32 kRefreshDeviceAnswer = 11;
constexpr qint32 kSetKeyRGBLEDAnswer = 88;

} // namespace

void QvCoreEngineAppDelegate::RefreshDevice(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    QvDeviceInterface *device = manager->device();
    const QVariant active = manager->manageProfiles(kActiveProfileQuery);
    const QVariantMap profile = withWiredFlag(*this, active.toMap(), request);
    const bool wired = profile.value(QLatin1String(kIsDeviceWired)).toBool();
    setDeviceMode(3, wired ? 0 : kDockDeviceModeParameter, device);
    const QVariant result = manager->manageDeviceProfilesAndSettingsWithData(
        argumentList({QLatin1String(kProfiles), active.isValid() ? QVariant(profile) : QVariant(), deviceItem(device),
                      valueOf(request, kHasVelmoraSupport).toBool()}),
        kApplyProfileOperation);
    const QVariantMap deviceSettings = valueOf(result.toMap(), kDeviceSettings).toMap();
    if (deviceSettings.contains(QLatin1String(kGameMode))) {
        const bool gameMode = valueOf(deviceSettings, kGameMode).toBool();
        manager->setGameModeUsingDevice(device, gameMode);
        if (device)
            (void)device->setGameModeToDriver(gameMode);
    }
    if (result.isValid())
        answerRequest(request, kRefreshDeviceAnswer, devicePayload(device, kReturnDictionary, result));
}

void QvCoreEngineAppDelegate::ListenForHIDReports(const QVariantMap &request)
{
    if (QvDeviceManager *manager = managerForRequest(*this, request))
        manager->listenForHIDReportsUsingDevice(manager->device(), valueOf(request, kFlagValue).toBool());
}

void QvCoreEngineAppDelegate::ListenForDeviceAttachment(const QVariantMap &request)
{
    if (QvDeviceManager *manager = managerForRequest(*this, request))
        manager->listenForDeviceAttachmentUsingDevice(manager->device(), valueOf(request, kFlagValue).toBool());
}

void QvCoreEngineAppDelegate::GetFirmwareVersion(const QVariantMap &request)
{
    if (QvDeviceManager *manager = managerForRequest(*this, request))
        manager->getFirmwareVersion();
}

void QvCoreEngineAppDelegate::GetBatteryLevel(const QVariantMap &request)
{
    if (QvDeviceManager *manager = managerForRequest(*this, request))
        manager->getBatteryLevelUsingDevice(manager->device());
}

void QvCoreEngineAppDelegate::GetDeviceChargingStatus(const QVariantMap &request)
{
    if (QvDeviceManager *manager = managerForRequest(*this, request))
        manager->getDeviceChargingStatusUsingDevice(manager->device());
}

void QvCoreEngineAppDelegate::GetDeviceEdition(const QVariantMap &request)
{
    if (QvDeviceManager *manager = managerForRequest(*this, request)) {
        const auto major = quint8(valueOf(request, kMajorVersion).toInt());
        const auto minor = quint8(valueOf(request, kMinorVersion).toInt());
        manager->getEditionInfoWithFWVersion(quint16(major << 8 | minor));
    }
}

void QvCoreEngineAppDelegate::GetDeviceSerialNumber(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    manager->setSerialNumberRequest(true);
    manager->getSerialNumber();
    manager->getFirmwareVersion();
}

void QvCoreEngineAppDelegate::HandleIPCMessage(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    switch (valueOf(request, kGenericIPCMessageID).toInt()) { // missing counts as 0
    case kStartMicLevel:
        manager->startAutoAdjustMicLevel();
        break;
    case kStopMicLevel:
        manager->stopAutoAdjustMicLevel();
        break;
    default:
        break;
    }
}

void QvCoreEngineAppDelegate::GetDeviceMacroKeysCoverInfo(const QVariantMap &request)
{
    if (QvDeviceManager *manager = managerForRequest(*this, request))
        manager->getDeviceMacroKeysCoverInfo();
}

void QvCoreEngineAppDelegate::SetKeyRGBLED(const QVariantMap &request)
{
    const QVariantMap settings = withWiredFlag(*this, valueOf(request, kDeviceSettingsDictionary).toMap(), request);
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    const QVariant result = manager->manageDeviceProfilesAndSettingsWithData(
        argumentList({valueOf(request, kProfileID), settings, deviceItem(manager->device())}), kPerKeyLightingOperation);
    if (result.isValid())
        answerRequest(request, kSetKeyRGBLEDAnswer, devicePayload(manager->device(), kReturnDictionary, result));
}

void QvCoreEngineAppDelegate::GetMouseSidePadConnectionStatus(const QVariantMap &request)
{
    if (QvDeviceManager *manager = managerForRequest(*this, request))
        manager->getMouseSidePadConnectionStatus();
}
