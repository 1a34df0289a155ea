// The profile family (one sub-entity per kind of device) and the settings
// records that hang off a profile: sensitivity, power, custom equaliser; and
// the free-standing ten-band equaliser.
#include "plugins/core-storage/Classes/Entities/QvEntityTable.h"

namespace qv {
namespace {

using T = AttributeType;
using C = AttributeCheck;
using R = RebuildRule;

constexpr AttributeDescriptor kProfile[] = {
    same("Autoswitch", T::Bool),
    same("Active", T::Bool),
    same("OSD"),
    same("ProfileName", T::String),
    indexed(same("UUID", T::String)),
    same("Sequence", T::Integer),
    same("PageCount", T::Integer),
    same("PageActive", T::Integer),
    same("ProfileShortcut"),
    same("TrackpadAcceleration"),
    same("TrackpadSensitivity"),
    same("ModuleBrightness"),
    same("EnableSleepOnIdleTime", T::Bool),
    same("SleepOnIdleTime"),
    same("DisplayDependent", T::Bool),
    same("linkZones"),
    attribute("addOnProfile", "AddOnProfile"),
    attribute("addOnColor", "AddOnColor"),
};
constexpr RelationshipDescriptor kProfileRelationships[] = {
    toOne("Application", "Application", "Application", "profile"),
    toOne("GameMode", "GameMode", "GameMode", "profile"),
    toOne("Power", "Power", "Power", "profile"),
    toOne("Keymap", "Keymap", "Keymap", "profile"),
    toMany("KeyList", "KeyList", "Key", "profile"),
    toMany("ButtonList", "ButtonList", "Button", "profile"),
    toMany("Page", "Page", "DKMPage", "profile"),
    toMany("LEDList", "LEDList", "LED", "profile"),
    toMany("ledeffectids", "LEDEffectList", "LEDEffectID", "profile"),
    toOne("ledPrismelFollow", "ledPrismelFollow", "LEDPrismelFollow", "profile"),
    toOne("sidePanel", "SidePanel", "SidePanel", "profile"),
    toMany("layerFiles", {}, "LayerFile", "profile", R::Hidden),
    toMany("tierFiles", {}, "TiersFile", "profile", R::Hidden),
};

constexpr AttributeDescriptor kMouseProfile[] = {
    same("Acceleration"),
    same("AccelerationEnabled", T::Bool),
    same("PollingRate", T::Integer),
    same("StageActive", T::Integer),
    same("StageCount", T::Integer),
    same("mouseOrientationPrev"),
};
constexpr RelationshipDescriptor kMouseProfileRelationships[] = {
    toOne("ProfileDPI", "ProfileDPI", "ProfileDPI", "profile"),
    numbered(toMany("StageDPI", "StageDPI", "StageDPI", "profile"), "Sequence", Numbering::BeforeFill),
};

constexpr AttributeDescriptor kAudioProfile[] = {
    attribute("activeEQ", "ActiveEQ", T::String, C::StringOnly),
    attribute("aecEnabled", "AECEnabled", T::Bool),
    attribute("agcEnabled", "AGCEnabled", T::Bool),
    attribute("dolbyEnabled", "DolbyEnabled", T::Bool),
    attribute("equalizerEnabled", "EqualizerEnabled", T::Bool),
    attribute("inGameLedEnabled", "InGameLedEnabled", T::Bool),
    attribute("mic", "Mic"),
    attribute("micBoostEnabled", "MicBoostEnabled", T::Bool),
    attribute("micMute", "MicMute", T::Bool),
    attribute("volume", "Volume"),
    attribute("volumeMute", "VolumeMute", T::Bool),
    attribute("voiceClarityEnabled", "ClarityEnabled", T::Bool),
    attribute("voiceClarityPresenceLevel", "ClarityPresence"),
    attribute("voiceClarityVolumeLevel", "ClarityLevel"),
    attribute("soundNormalizationEnabled", "SoundNormalizationEnabled", T::Bool),
    attribute("soundNormailzationLevel", "SoundNormalizationLevel"),
    attribute("bassBoostEnabled", "BassBoostEnabled", T::Bool),
    attribute("bassBoostLevel", "BassBoostLevel"),
    attribute("micAmbientNoiseReduction", "MicAmbientNoiseReduction"),
    attribute("micAmbientNoiseReductionEnabled", "MicAmbientNoiseReductionEnabled", T::Bool),
    attribute("micAutoAdjustLevel", "MicAutoAdjustLevel"),
    attribute("micLoopbackEnabled", "MicLoopbackEnabled", T::Bool),
    attribute("micNoiseGateVolume", "MicNoiseGateVolume"),
    attribute("micVolumeNormalization", "MicVolumeNormalization"),
    attribute("micVolumeNormalizationEnabled", "MicVolumeNormalizationEnabled", T::Bool),
    attribute("angleBackLeft", "AngleBackLeft"),
    attribute("angleBackRight", "AngleBackRight"),
    attribute("angleCenter", "AngleCenter"),
    attribute("angleFrontLeft", "AngleFrontLeft"),
    attribute("angleFrontRight", "AngleFrontRight"),
    attribute("angleSideLeft", "AngleSideLeft"),
    attribute("angleSideRight", "AngleSideRight"),
    attribute("virtualSurroundEnabled", "VirtualSurroundEnabled", T::Bool),
    attribute("audioOSD", "AudioOSD", T::String, C::StringOnly),
    attribute("micSideToneGain", "MicSideToneGain"),
    attribute("calibrationTime", "CalibrationTime", T::String, C::StringOnly),
    attribute("micSideToneGainEnabled", "MicSideToneGainEnabled", T::Bool),
    attribute("micSmartVoicePickUpEnabled", "MicSmartVoicePickUpEnabled", T::Bool),
};
constexpr RelationshipDescriptor kAudioProfileRelationships[] = {
    toOne("customEQ", "CustomEQ", "CustomEQ", "profile"),
};

constexpr AttributeDescriptor kMicrophoneProfile[] = {
    attribute("asioBuffersize", "ASIOBuffersize"),
    attribute("bitRate", "BitRate"),
    attribute("samplingRate", "SamplingRate"),
    attribute("streamingBufferSize", "StreamingBufferSize"),
};

constexpr AttributeDescriptor kProfileDPI[] = {
    same("ProfileDPIOSD"), same("ProfileDPIX"), same("ProfileDPIY"), same("ProfileXY"),
};

constexpr AttributeDescriptor kStageDPI[] = {
    same("StageDPIX"), same("StageDPIY"), same("StageIndex"), same("StageXY"),
    same("Sequence", T::Integer),
};

constexpr AttributeDescriptor kPower[] = {
    same("Blink"), same("PowerBrightness"), same("Sleep"), same("mouseOrientationCurr"),
    same("followWiredBrightness"),
};
constexpr RelationshipDescriptor kPowerRelationships[] = {
    toOne("dockedChargingEffect", "dockedChargingEffect", "DockedChargingEffect", "power"),
};

constexpr AttributeDescriptor kDockedChargingEffect[] = {
    attribute("enabled", "Enabled", T::Bool),
};
constexpr RelationshipDescriptor kDockedChargingEffectRelationships[] = {
    toOne("color", "Color", "Color", "dockedChargingEffect"),
};

constexpr RelationshipDescriptor kCustomEQRelationships[] = {
    toMany("band", "Band", "Band", "customEQ"),
};

constexpr AttributeDescriptor kBand[] = {
    attribute("freq", "Freq"),
    attribute("gain", "Gain"),
};

// A ten-band equaliser setting; no record of the store's tree leads to it.
constexpr AttributeDescriptor kEqualizer[] = {
    same("id"),
    attribute("band_01", "Band_01"), attribute("band_02", "Band_02"), attribute("band_03", "Band_03"),
    attribute("band_04", "Band_04"), attribute("band_05", "Band_05"), attribute("band_06", "Band_06"),
    attribute("band_07", "Band_07"), attribute("band_08", "Band_08"), attribute("band_09", "Band_09"),
    attribute("band_10", "Band_10"),
};

constexpr EntityDescriptor kEntities[] = {
    {.name = "Profile", .abstract = true, .attributes = kProfile, .relationships = kProfileRelationships,
     .parentDetailsKey = "Device", .parentDetailsLink = "device"},
    {.name = "KeyboardProfile", .base = "Profile"},
    {.name = "MousematProfile", .base = "Profile"},
    {.name = "MouseProfile", .base = "Profile", .attributes = kMouseProfile,
     .relationships = kMouseProfileRelationships},
    {.name = "AudioProfile", .base = "Profile", .attributes = kAudioProfile,
     .relationships = kAudioProfileRelationships},
    {.name = "MicrophoneProfile", .base = "Profile", .attributes = kMicrophoneProfile},
    {.name = "ProfileDPI", .attributes = kProfileDPI},
    {.name = "StageDPI", .attributes = kStageDPI},
    {.name = "Power", .attributes = kPower, .relationships = kPowerRelationships},
    {.name = "DockedChargingEffect", .attributes = kDockedChargingEffect,
     .relationships = kDockedChargingEffectRelationships},
    {.name = "CustomEQ", .relationships = kCustomEQRelationships},
    {.name = "Band", .attributes = kBand},
    {.name = "Equalizer", .attributes = kEqualizer},
};

} // namespace

std::span<const EntityDescriptor> profileEntities()
{
    return kEntities;
}

} // namespace qv
