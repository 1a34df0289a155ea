#include "frameworks/audio-settings/kit/NhSettingTraits.h"

#include "frameworks/audio-settings/kit/NahimicSettingsDeviceDatabase.h"

#include <algorithm>
#include <cmath>

namespace {

using T = NhSettingType;

constexpr NhSettingTraits kSettings[] = {
    {11, "kNhSet_NahimicRenderState", T::Bool, 1, 0, 1},
    {13, "kNhSet_VolumeBoostState", T::Bool, 0, 0, 1},
    {14, "kNhSet_EQState", T::Bool, 0, 0, 1},
    {15, "kNhSet_NoiseGateState", T::Bool, 0, 0, 1},
    {16, "kNhSet_AmbientNRState", T::Bool, 0, 0, 1},
    {20, "kNhSet_CaptureCompressorState", T::Bool, 0, 0, 1},
    {27, "kNhSet_CompressorState", T::Bool, 0, 0, 1},
    {28, "kNhSet_CompressorLevel", T::Float, double(0.065f), 0, 1},
    {37, "kNhSet_BassBoostState", T::Bool, 0, 0, 1},
    {38, "kNhSet_BassBoostGainDB", T::Float, 5, 0, 8},
    {50, "kNhSet_GainDBFrontLeft", T::Float, 0, -36, 18},
    {51, "kNhSet_GainDBFrontRight", T::Float, 0, -36, 18},
    {52, "kNhSet_GainDBCenter", T::Float, 0, -36, 18},
    {53, "kNhSet_GainDBSubwoofer", T::Float, 0, -36, 18},
    {54, "kNhSet_GainDBSideLeft", T::Float, 0, -36, 18},
    {55, "kNhSet_GainDBSideRight", T::Float, 0, -36, 18},
    {56, "kNhSet_GainDBRearLeft", T::Float, 0, -36, 18},
    {57, "kNhSet_GainDBRearRight", T::Float, 0, -36, 18},
    {58, "kNhSet_ClarityState", T::Bool, 0, 0, 1},
    {59, "kNhSet_ClarityVoiceGainDB", T::Float, 0, -6, 6},
    {60, "kNhSet_ClarityPresenceGainDB", T::Float, 0, -6, 6},
    {63, "kNhSet_VolumeBoostGainDB", T::Float, 0, 0, 12},
    {68, "kNhSet_EQ31HzGainDB", T::Float, 0, -12, 12},
    {69, "kNhSet_EQ62HzGainDB", T::Float, 0, -12, 12},
    {70, "kNhSet_EQ125HzGainDB", T::Float, 0, -12, 12},
    {71, "kNhSet_EQ250HzGainDB", T::Float, 0, -12, 12},
    {72, "kNhSet_EQ500HzGainDB", T::Float, 0, -12, 12},
    {73, "kNhSet_EQ1kHzGainDB", T::Float, 0, -12, 12},
    {74, "kNhSet_EQ2kHzGainDB", T::Float, 0, -12, 12},
    {75, "kNhSet_EQ4kHzGainDB", T::Float, 0, -12, 12},
    {76, "kNhSet_EQ8kHzGainDB", T::Float, 0, -12, 12},
    {77, "kNhSet_EQ16kHzGainDB", T::Float, 0, -12, 12},
    {78, "kNhSet_NoiseGateThresholdDB", T::Float, -60, -60, -10},
    {79, "kNhSet_AmbientNRLevel", T::Float, 1, 0, 1},
    {80, "kNhSet_CaptureCompressorLevel", T::Float, double(0.065f), 0, 1},
    {95, "kNhSet_SpkVirtualSurroundState", T::Bool, 0, 0, 1},
    {98, "kNhSet_ReverbState", T::Bool, 0, 0, 1},
    {101, "kNhSet_ReverbGainDB", T::Float, 0, -12, 6},
    {114, "kNhSet_ChannelPositionFrontLeft71", T::Float, 30, 15, 60},
    {115, "kNhSet_ChannelPositionFrontRight71", T::Float, -30, -60, -15},
    {116, "kNhSet_ChannelPositionCenter71", T::Float, 0, -15, 15},
    {118, "kNhSet_ChannelPositionRearLeft71", T::Float, 150, 120, 180},
    {119, "kNhSet_ChannelPositionRearRight71", T::Float, -150, -180, -120},
    {120, "kNhSet_ChannelPositionSideLeft71", T::Float, 90, 60, 120},
    {121, "kNhSet_ChannelPositionSideRight71", T::Float, -90, -120, -60},
    {216, "kNhSet_NahimicDeviceCount", T::Integer, NahimicSettings::DeviceDatabase::kDeviceCount, 0, 16},
    {217, "kNhSet_NahimicDeviceId", T::Integer, 0, 0, 16},
};

} // namespace

std::span<const NhSettingTraits> nhSettingTraits()
{
    return kSettings;
}

const NhSettingTraits *findNhSetting(quint32 number)
{
    const auto it = std::find_if(std::begin(kSettings), std::end(kSettings),
                                 [number](const NhSettingTraits &t) { return t.number == number; });
    return it != std::end(kSettings) ? &*it : nullptr;
}

double nhStoredValue(NhSettingType type, double value)
{
    switch (type) {
    case NhSettingType::Bool: return value != 0 ? 1 : 0;
    case NhSettingType::Integer: return std::trunc(value);
    case NhSettingType::Float: return double(float(value));
    }
    return value;
}
