#pragma once
// The names of the platform methods that the dispatcher can reach: one
// enumerator per method, named as the method. A platform class answers the
// implementation of each method it has (QvPlatform::command).

#include <string_view>

#define QV_PLATFORM_METHODS(X)                                                                     \
    /* device information */                                                                       \
    X(setDeviceCapabilitiesDescription) X(setFirmwareVersion) X(setSerialNumber)                   \
    X(setProtocolVersion) X(setDeviceMode) X(setDevicePollingPeriod) X(setKeyboardLayout)          \
    X(setLongFirmwareVersion) X(setGameMode) X(setDeviceWakeupEvents) X(setDongleFirmwareVersion)  \
    X(setDongleSerialNumber) X(setDongleLongFirmwareVersion) X(setVelmoraCloudState)               \
    X(setPelluxInhibitLevel) X(setDeviceAmbidextrousInfo) X(getDeviceCapabilitiesDescription)      \
    X(getFirmwareVersion) X(getSerialNumber) X(getProtocolVersion) X(getDeviceMode)                \
    X(getDevicePollingPeriod) X(getKeyboardLayout) X(getLongFirmwareVersion) X(getGameMode)        \
    X(getDeviceWakeupEvents) X(getDongleFirmwareVersion) X(getDongleSerialNumber)                  \
    X(getDongleLongFirmwareVersion) X(getVelmoraCloudState) X(getPelluxInhibitLevel)               \
    X(getDeviceAmbidextrousInfo) X(getMouseSidePadConnectionStatus)                                \
    /* on-the-fly sensitivity */                                                                   \
    X(setOTFDPIData) X(getOTFDPIData)                                                              \
    /* buttons and keys */                                                                         \
    X(setSingleButtonFunc) X(setSingleHardswitchStatus) X(setDebounceTime) X(setSingleKeyFunc)     \
    X(getSingleButtonFunc) X(getSingleHardswitchStatus) X(getDebounceTime) X(getSingleKeyFunc)     \
    /* lighting */                                                                                 \
    X(setSingleLEDOnOff) X(setSingleLEDRGB) X(setSingleLEDEffect) X(setSingleLEDBrightness)        \
    X(setSingleLEDBlinkingEffectParam) X(setSingleLEDPulsatingEffectParam)                         \
    X(setSingleLEDSoftwareControlled) X(setSingleLEDTransitionTime) X(setSingleRGBLEDMaxVal)       \
    X(setClassLEDOnOff) X(setKBLEDEffects) X(setCustomRowRGBColor) X(setKBLEDExtendedEffects)      \
    X(setSingleLEDExtendedPulsatingEffectParam) X(setLEDChaseSynchronize) X(setChargingEffect)     \
    X(getSingleLEDOnOff) X(getSingleLEDRGB) X(getSingleLEDEffect) X(getSingleLEDBrightness)        \
    X(getSingleLEDBlinkingEffectParam) X(getSingleLEDPulsatingEffectParam)                         \
    X(getSingleLEDSoftwareControlled) X(getSingleLEDTransitionTime) X(getSingleRGBLEDMaxVal)       \
    X(getClassLEDOnOff) X(getSingleLEDExtendedPulsatingEffectParam) X(getLEDChaseSynchronize)      \
    /* sensitivity stages and proximity control */                                                 \
    X(setActiveDPIStage) X(setDPIOfActiveDPIStage) X(setSingleDPIStageData)                        \
    X(setSingleDPIClassData) X(setProfileActiveDPIStage) X(setProfileActiveDPISetting)             \
    X(setProximitySensorParameters) X(setProximityControlValue) X(getActiveDPIStage)               \
    X(getDPIOfActiveDPIStage) X(getSingleDPIStageData) X(getSingleDPIClassData)                    \
    X(getProfileActiveDPIStage) X(getProfileActiveDPISetting) X(getProximitySensorParameters)      \
    X(getProximityRawADCValue) X(getProximityControlValue)                                         \
    /* profiles */                                                                                 \
    X(newProfile) X(deleteProfile) X(setActiveProfileId) X(setProfileName)                         \
    X(setSecondaryProfileId) X(getNumberOfProfiles) X(getProfileIdList) X(getActiveProfileId)      \
    X(getProfileName) X(getSecondaryProfileId)                                                     \
    /* macros */                                                                                   \
    X(newMacro) X(deleteMacro) X(setMacroName) X(setMacroData) X(setMacroMinDelay)                 \
    X(getNumberOfMacros) X(getMacroIdList) X(getMacroName) X(getMacroData) X(getMacroStorage)      \
    X(getMacroMinDelay)                                                                            \
    /* power */                                                                                    \
    X(setBatteryLevel) X(setBatteryCriticalLevel) X(setAllLEDMaxBrightnessOnBattMOde)              \
    X(setTimeToSleepModeOnBattMode) X(setDeviceChargingStatus) X(setAutoSleepMode)                 \
    X(getBatteryLevel) X(getBatteryCriticalLevel) X(getAllLEDMaxBrightnessOnBattMOde)              \
    X(getTimeToSleepModeOnBattMode) X(getDeviceChargingStatus)                                     \
    /* audio */                                                                                    \
    X(setAllAudioChannelsState) X(setSingleAudioChannelState) X(setEQPreset)                       \
    X(setEQFilterCoefficient) X(setBassLevel) X(getAllAudioChannelsState)                          \
    X(getSingleAudioChannelState) X(getBassLevel)                                                  \
    /* proximity sensor */                                                                         \
    X(setProximitySensorCalibration) X(setProximitySensorThreshold) X(setProximitySensorState)     \
    X(setProximitySensorConfig) X(setProximitySensorCalibrationData)                               \
    X(setProximitySensorCalibrationControl) X(getProximitySensorCalibration)                       \
    X(getProximitySensorThreshold) X(getProximitySensorState) X(getProximitySensorConfig)          \
    X(getProximitySensorManualCalibration) X(getProximitySensorCalibrationData)                    \
    X(getProximitySensorCalibrationControl)                                                        \
    /* per-class lighting */                                                                       \
    X(setPrismelClassLEDEffects) X(setPrismelClassCustomRowRGBColor) X(setPrismelClassBrightness)  \
    /* combined calls */                                                                           \
    X(setCombinedCall) X(getCombinedCall)                                                          \
    /* platforms 0x1000 and 0x2000 */                                                              \
    X(setDeviceSettings) X(setGlobalSettingForActiveProfile) X(setProfileData) X(getProfileData)   \
    /* headsets */                                                                                 \
    X(setMicSideToneGain) X(setMicSmartVoicePickUpEnabled) X(getMicSmartVoicePickUpEnabled)

enum class QvPlatformMethod : int {
#define QV_PLATFORM_METHOD_ENUMERATOR(name) name,
    QV_PLATFORM_METHODS(QV_PLATFORM_METHOD_ENUMERATOR)
#undef QV_PLATFORM_METHOD_ENUMERATOR
};

inline constexpr std::string_view kQvPlatformMethodNames[] = {
#define QV_PLATFORM_METHOD_NAME(name) #name,
    QV_PLATFORM_METHODS(QV_PLATFORM_METHOD_NAME)
#undef QV_PLATFORM_METHOD_NAME
};

inline constexpr int kQvPlatformMethodCount = int(std::size(kQvPlatformMethodNames));

// "setSingleLEDOnOff" and so on.
[[nodiscard]] constexpr std::string_view methodName(QvPlatformMethod method)
{
    const int index = int(method);
    return index >= 0 && index < kQvPlatformMethodCount ? kQvPlatformMethodNames[index] : std::string_view();
}
