#include "engine/devices/QvCommandTable.h"

#include "engine/devices/QvCommandResult.h"

#include <algorithm>

namespace {

using M = QvPlatformMethod;

// Each table lists class, command code and method; the 0x1000 and 0x2000
// tables match the code alone, so their class column is not read.
// 147 commands.
constexpr QvCommandEntry kGeneric[] = {
    {0x00, 0x0000, M::setDeviceCapabilitiesDescription},
    {0x00, 0x0001, M::setFirmwareVersion},
    {0x00, 0x0002, M::setSerialNumber},
    {0x00, 0x0003, M::setProtocolVersion},
    {0x00, 0x0004, M::setDeviceMode},
    {0x00, 0x0005, M::setDevicePollingPeriod},
    {0x00, 0x0006, M::setKeyboardLayout},
    {0x00, 0x0007, M::setLongFirmwareVersion},
    {0x00, 0x0008, M::setGameMode},
    {0x00, 0x0009, M::setDeviceWakeupEvents},
    {0x00, 0x0011, M::setDongleFirmwareVersion},
    {0x00, 0x0012, M::setDongleSerialNumber},
    {0x00, 0x0013, M::setDongleLongFirmwareVersion},
    {0x00, 0x0016, M::setVelmoraCloudState},
    {0x00, 0x0020, M::setPelluxInhibitLevel},
    {0x00, 0x0033, M::setDeviceAmbidextrousInfo},
    {0x00, 0x0080, M::getDeviceCapabilitiesDescription},
    {0x00, 0x0081, M::getFirmwareVersion},
    {0x00, 0x0082, M::getSerialNumber},
    {0x00, 0x0083, M::getProtocolVersion},
    {0x00, 0x0084, M::getDeviceMode},
    {0x00, 0x0085, M::getDevicePollingPeriod},
    {0x00, 0x0086, M::getKeyboardLayout},
    {0x00, 0x0087, M::getLongFirmwareVersion},
    {0x00, 0x0088, M::getGameMode},
    {0x00, 0x0089, M::getDeviceWakeupEvents},
    {0x00, 0x0091, M::getDongleFirmwareVersion},
    {0x00, 0x0092, M::getDongleSerialNumber},
    {0x00, 0x0093, M::getDongleLongFirmwareVersion},
    {0x00, 0x0096, M::getVelmoraCloudState},
    {0x00, 0x00A0, M::getPelluxInhibitLevel},
    {0x00, 0x00B3, M::getDeviceAmbidextrousInfo},
    {0x00, 0x00B9, M::getMouseSidePadConnectionStatus},
    {0x01, 0x0100, M::setOTFDPIData},
    {0x01, 0x0180, M::getOTFDPIData},
    {0x02, 0x0200, M::setSingleButtonFunc},
    {0x02, 0x0201, M::setSingleHardswitchStatus},
    {0x02, 0x0202, M::setDebounceTime},
    {0x02, 0x0203, M::setSingleKeyFunc},
    {0x02, 0x0280, M::getSingleButtonFunc},
    {0x02, 0x0281, M::getSingleHardswitchStatus},
    {0x02, 0x0282, M::getDebounceTime},
    {0x02, 0x0283, M::getSingleKeyFunc},
    {0x03, 0x0300, M::setSingleLEDOnOff},
    {0x03, 0x0301, M::setSingleLEDRGB},
    {0x03, 0x0302, M::setSingleLEDEffect},
    {0x03, 0x0303, M::setSingleLEDBrightness},
    {0x03, 0x0304, M::setSingleLEDBlinkingEffectParam},
    {0x03, 0x0305, M::setSingleLEDPulsatingEffectParam},
    {0x03, 0x0306, M::setSingleLEDSoftwareControlled},
    {0x03, 0x0307, M::setSingleLEDTransitionTime},
    {0x03, 0x0308, M::setSingleRGBLEDMaxVal},
    {0x03, 0x0309, M::setClassLEDOnOff},
    {0x03, 0x030A, M::setKBLEDEffects, true},
    {0x03, 0x030B, M::setCustomRowRGBColor, true},
    {0x03, 0x030D, M::setKBLEDExtendedEffects, true},
    {0x03, 0x030E, M::setSingleLEDExtendedPulsatingEffectParam},
    {0x03, 0x030F, M::setLEDChaseSynchronize},
    {0x03, 0x0310, M::setChargingEffect},
    {0x03, 0x0380, M::getSingleLEDOnOff},
    {0x03, 0x0381, M::getSingleLEDRGB},
    {0x03, 0x0382, M::getSingleLEDEffect},
    {0x03, 0x0383, M::getSingleLEDBrightness},
    {0x03, 0x0384, M::getSingleLEDBlinkingEffectParam},
    {0x03, 0x0385, M::getSingleLEDPulsatingEffectParam},
    {0x03, 0x0386, M::getSingleLEDSoftwareControlled},
    {0x03, 0x0387, M::getSingleLEDTransitionTime},
    {0x03, 0x0388, M::getSingleRGBLEDMaxVal},
    {0x03, 0x0389, M::getClassLEDOnOff},
    {0x03, 0x038E, M::getSingleLEDExtendedPulsatingEffectParam},
    {0x03, 0x038F, M::getLEDChaseSynchronize},
    {0x04, 0x0400, M::setActiveDPIStage},
    {0x04, 0x0401, M::setDPIOfActiveDPIStage},
    {0x04, 0x0402, M::setSingleDPIStageData},
    {0x04, 0x0403, M::setSingleDPIClassData},
    {0x04, 0x0404, M::setProfileActiveDPIStage},
    {0x04, 0x0405, M::setProfileActiveDPISetting},
    {0x04, 0x0409, M::setProximitySensorParameters},
    {0x04, 0x040B, M::setProximityControlValue},
    {0x04, 0x0480, M::getActiveDPIStage},
    {0x04, 0x0481, M::getDPIOfActiveDPIStage},
    {0x04, 0x0482, M::getSingleDPIStageData},
    {0x04, 0x0483, M::getSingleDPIClassData},
    {0x04, 0x0484, M::getProfileActiveDPIStage},
    {0x04, 0x0485, M::getProfileActiveDPISetting},
    {0x04, 0x0489, M::getProximitySensorParameters},
    {0x04, 0x048A, M::getProximityRawADCValue},
    {0x04, 0x048B, M::getProximityControlValue},
    {0x04, 0x0B01, M::setSingleDPIStageData},
    {0x05, 0x0502, M::newProfile},
    {0x05, 0x0503, M::deleteProfile},
    {0x05, 0x0504, M::setActiveProfileId},
    {0x05, 0x0505, M::setProfileName},
    {0x05, 0x0507, M::setSecondaryProfileId},
    {0x05, 0x0580, M::getNumberOfProfiles},
    {0x05, 0x0581, M::getProfileIdList},
    {0x05, 0x0584, M::getActiveProfileId},
    {0x05, 0x0585, M::getProfileName},
    {0x05, 0x0587, M::getSecondaryProfileId},
    {0x06, 0x0602, M::newMacro},
    {0x06, 0x0603, M::deleteMacro},
    {0x06, 0x0604, M::setMacroName},
    {0x06, 0x0605, M::setMacroData},
    {0x06, 0x0607, M::setMacroMinDelay},
    {0x06, 0x0680, M::getNumberOfMacros},
    {0x06, 0x0681, M::getMacroIdList},
    {0x06, 0x0684, M::getMacroName},
    {0x06, 0x0685, M::getMacroData},
    {0x06, 0x0686, M::getMacroStorage},
    {0x06, 0x0687, M::getMacroMinDelay},
    {0x07, 0x0700, M::setBatteryLevel},
    {0x07, 0x0701, M::setBatteryCriticalLevel},
    {0x07, 0x0702, M::setAllLEDMaxBrightnessOnBattMOde},
    {0x07, 0x0703, M::setTimeToSleepModeOnBattMode},
    {0x07, 0x0704, M::setDeviceChargingStatus},
    {0x07, 0x0708, M::setAutoSleepMode},
    {0x07, 0x0780, M::getBatteryLevel},
    {0x07, 0x0781, M::getBatteryCriticalLevel},
    {0x07, 0x0782, M::getAllLEDMaxBrightnessOnBattMOde},
    {0x07, 0x0783, M::getTimeToSleepModeOnBattMode},
    {0x07, 0x0784, M::getDeviceChargingStatus},
    {0x08, 0x0800, M::setAllAudioChannelsState},
    {0x08, 0x0801, M::setSingleAudioChannelState},
    {0x08, 0x0802, M::setEQPreset},
    {0x08, 0x0803, M::setEQFilterCoefficient},
    {0x08, 0x0807, M::setBassLevel},
    {0x08, 0x0880, M::getAllAudioChannelsState},
    {0x08, 0x0881, M::getSingleAudioChannelState},
    {0x08, 0x0887, M::getBassLevel},
    {0x0B, 0x0B01, M::setProximitySensorCalibration},
    {0x0B, 0x0B02, M::setProximitySensorThreshold},
    {0x0B, 0x0B03, M::setProximitySensorState},
    {0x0B, 0x0B05, M::setProximitySensorConfig},
    {0x0B, 0x0B08, M::setProximitySensorCalibrationData},
    {0x0B, 0x0B09, M::setProximitySensorCalibrationControl},
    {0x0B, 0x0B81, M::getProximitySensorCalibration},
    {0x0B, 0x0B82, M::getProximitySensorThreshold},
    {0x0B, 0x0B83, M::getProximitySensorState},
    {0x0B, 0x0B85, M::getProximitySensorConfig},
    {0x0B, 0x0B86, M::getProximitySensorManualCalibration},
    {0x0B, 0x0B88, M::getProximitySensorCalibrationData},
    {0x0B, 0x0B89, M::getProximitySensorCalibrationControl},
    {0x0F, 0x0F02, M::setPrismelClassLEDEffects, true},
    {0x0F, 0x0F03, M::setPrismelClassCustomRowRGBColor, true},
    {0x0F, 0x0F04, M::setPrismelClassBrightness, true},
    {0xFF, 0x200C, M::setCombinedCall},
    {0xFF, 0x280C, M::getCombinedCall},
};

// 30 commands.
constexpr QvCommandEntry k3000[] = {
    {0x00, 0x0002, M::setSerialNumber},
    {0x00, 0x0004, M::setDeviceMode},
    {0x00, 0x0005, M::setDevicePollingPeriod},
    {0x00, 0x0033, M::setDeviceAmbidextrousInfo},
    {0x00, 0x0082, M::getSerialNumber},
    {0x00, 0x0084, M::getDeviceMode},
    {0x00, 0x0085, M::getDevicePollingPeriod},
    {0x00, 0x0086, M::getKeyboardLayout},
    {0x00, 0x00B3, M::getDeviceAmbidextrousInfo},
    {0x03, 0x0300, M::setSingleLEDOnOff},
    {0x03, 0x0302, M::setSingleLEDEffect},
    {0x03, 0x0308, M::setSingleRGBLEDMaxVal},
    {0x03, 0x0309, M::setClassLEDOnOff},
    {0x03, 0x030A, M::setKBLEDEffects, true},
    {0x03, 0x030B, M::setCustomRowRGBColor, true},
    {0x03, 0x030D, M::setKBLEDExtendedEffects, true},
    {0x03, 0x0388, M::getSingleRGBLEDMaxVal},
    {0x03, 0x0389, M::getClassLEDOnOff},
    {0x04, 0x0B01, M::setSingleDPIStageData},
    {0x07, 0x0701, M::setBatteryCriticalLevel},
    {0x07, 0x0702, M::setAllLEDMaxBrightnessOnBattMOde},
    {0x07, 0x0703, M::setTimeToSleepModeOnBattMode},
    {0x07, 0x0780, M::getBatteryLevel},
    {0x07, 0x0781, M::getBatteryCriticalLevel},
    {0x07, 0x0782, M::getAllLEDMaxBrightnessOnBattMOde},
    {0x07, 0x0783, M::getTimeToSleepModeOnBattMode},
    {0x0B, 0x0B03, M::setProximitySensorState},
    {0x0B, 0x0B05, M::setProximitySensorConfig},
    {0x0B, 0x0B83, M::getProximitySensorState},
    {0x0B, 0x0B85, M::getProximitySensorConfig},
};

// 3 commands.
constexpr QvCommandEntry k1000[] = {
    {0x00, 0x0008, M::setGameMode, false, true},
    {0x00, 0x0088, M::getGameMode},
    {0x00, 0x0300, M::setDeviceSettings, false, true},
};

// 3 commands.
constexpr QvCommandEntry k2000[] = {
    {0x00, 0x0005, M::setGlobalSettingForActiveProfile},
    {0x00, 0x0006, M::setProfileData},
    {0x00, 0x0106, M::getProfileData},
};

// 4 commands.
constexpr QvCommandEntry kC000[] = {
    {0x03, 0x0300, M::setSingleLEDOnOff},
    {0x03, 0x0301, M::setSingleLEDRGB},
    {0x03, 0x0302, M::setSingleLEDEffect},
    {0x03, 0x0303, M::setSingleLEDBrightness},
};

// 8 commands.
constexpr QvCommandEntry kC100[] = {
    {0x00, 0x0081, M::getFirmwareVersion},
    {0x00, 0x0082, M::getSerialNumber},
    {0x00, 0x0086, M::getKeyboardLayout},
    {0x00, 0xF105, M::setMicSideToneGain},
    {0x03, 0x0300, M::setSingleLEDOnOff, true},
    {0x03, 0x030A, M::setKBLEDEffects, true},
    {0x07, 0x0780, M::getBatteryLevel},
    {0x07, 0x0784, M::getDeviceChargingStatus},
};

// 3 commands.
constexpr QvCommandEntry kC200[] = {
    {0x00, 0x0082, M::getSerialNumber},
    {0x00, 0x0086, M::getKeyboardLayout},
    {0x00, 0xF105, M::setMicSideToneGain},
};

// 9 commands.
constexpr QvCommandEntry kC300[] = {
    {0x00, 0x0082, M::getSerialNumber},
    {0x00, 0x0086, M::getKeyboardLayout},
    {0x00, 0x3103, M::setMicSmartVoicePickUpEnabled},
    {0x00, 0x3203, M::getMicSmartVoicePickUpEnabled},
    {0x00, 0xF105, M::setMicSideToneGain},
    {0x03, 0x0300, M::setSingleLEDOnOff},
    {0x03, 0x0301, M::setSingleLEDRGB},
    {0x03, 0x0302, M::setSingleLEDEffect},
    {0x03, 0x0303, M::setSingleLEDBrightness},
};

// 2 commands.
constexpr QvCommandEntry kC400[] = {
    {0x00, 0x0082, M::getSerialNumber},
    {0x03, 0x0300, M::setSingleLEDOnOff},
};

constexpr int kNoLenientClass = -1;

constexpr QvCommandTable kGenericTable {"generic", kGeneric, false, true, QvCommandResult::unknownCommand, 0x0B};
constexpr QvCommandTable k3000Table {"0x3000", k3000, false, false, QvCommandResult::unknownCommand, kNoLenientClass};
// Any other code of platform 0x1000 is accepted and does nothing.
constexpr QvCommandTable k1000Table {"0x1000", k1000, true, false, QvCommandResult::success, kNoLenientClass};
constexpr QvCommandTable k2000Table {"0x2000", k2000, true, false, QvCommandResult::unknownCommand, kNoLenientClass};
constexpr QvCommandTable kC000Table {"0xC000", kC000, false, false, QvCommandResult::unknownCommand, kNoLenientClass};
constexpr QvCommandTable kC100Table {"0xC100", kC100, false, false, QvCommandResult::unknownCommand, kNoLenientClass};
constexpr QvCommandTable kC200Table {"0xC200", kC200, false, false, QvCommandResult::unknownCommand, kNoLenientClass};
constexpr QvCommandTable kC300Table {"0xC300", kC300, false, false, QvCommandResult::unknownCommand, kNoLenientClass};
constexpr QvCommandTable kC400Table {"0xC400", kC400, false, false, QvCommandResult::unknownCommand, kNoLenientClass};

struct FamilyRow
{
    quint16 platform;
    const QvCommandTable *table;
};

constexpr FamilyRow kFamilies[] = {
    {0x3000, &k3000Table}, {0x1000, &k1000Table}, {0x2000, &k2000Table},
    {0xC000, &kC000Table}, {0xC100, &kC100Table}, {0xC200, &kC200Table},
    {0xC300, &kC300Table}, {0xC400, &kC400Table},
};

} // namespace

const QvCommandTable &QvCommandTable::forPlatform(quint16 platform)
{
    const auto row = std::find_if(std::begin(kFamilies), std::end(kFamilies),
                                  [platform](const FamilyRow &r) { return r.platform == platform; });
    return row == std::end(kFamilies) ? kGenericTable : *row->table;
}

const QvCommandTable &QvCommandTable::generic()
{
    return kGenericTable;
}

bool QvCommandTable::hasClass(quint8 commandClass) const
{
    return std::any_of(entries.begin(), entries.end(),
                       [commandClass](const QvCommandEntry &e) { return e.commandClass == commandClass; });
}

QvCommandTable::Match QvCommandTable::find(quint8 commandClass, quint16 command) const
{
    if (!byCodeOnly && !hasClass(commandClass))
        return {nullptr, QvCommandResult::unknownCommandClass};
    for (const QvCommandEntry &entry : entries) {
        if (entry.command == command && (byCodeOnly || entry.commandClass == commandClass))
            return {&entry, QvCommandResult::success};
    }
    if (!byCodeOnly && commandClass == lenientClass)
        return {nullptr, QvCommandResult::success};
    return {nullptr, unknownCodeResult};
}
