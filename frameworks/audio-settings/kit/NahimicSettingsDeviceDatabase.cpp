#include "frameworks/audio-settings/kit/NahimicSettingsDeviceDatabase.h"

#include <array>
#include <cstring>

namespace {

constexpr quint32 kImpulseLength = 64;

// Identity impulse responses: no correction.
constexpr std::array<float, kImpulseLength> identityImpulse()
{
    std::array<float, kImpulseLength> impulse {};
    impulse[0] = 1.0f;
    return impulse;
}
constexpr std::array<float, kImpulseLength> kIdentityLeft = identityImpulse();
constexpr std::array<float, kImpulseLength> kIdentityRight = identityImpulse();

constexpr NhCorrectionEQ kCorrection {10,
                                      {31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000},
                                      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};

std::array<quint8, NahimicSettings::DeviceDatabase::kBinauralDatabaseSize> gBinaural {};
std::array<quint8, NahimicSettings::DeviceDatabase::kTransauralDatabaseSizes[0]> gTransaural0 {};
std::array<quint8, NahimicSettings::DeviceDatabase::kTransauralDatabaseSizes[1]> gTransaural1 {};

NahimicSettingsDevice makeEntry()
{
    NahimicSettingsDevice entry {};
    std::strncpy(entry.codeName, "Quorvik Zintel V2", sizeof entry.codeName - 1);
    entry.noCorrection = {48000, kImpulseLength, kIdentityLeft.data(), kIdentityRight.data()};
    entry.correction = &kCorrection;
    entry.binauralDatabase = gBinaural.data();
    entry.binauralDatabaseSize = quint32(gBinaural.size());
    return entry;
}

} // namespace

namespace NahimicSettings {

quint32 DeviceDatabase::GetDeviceCount()
{
    return kDeviceCount;
}

const NahimicSettingsDevice *DeviceDatabase::GetNahimicSettingsDevices()
{
    static const NahimicSettingsDevice entries[kDeviceCount] = {makeEntry()};
    return entries;
}

std::span<const quint8> DeviceDatabase::binauralDatabase()
{
    return gBinaural;
}

std::span<const quint8> DeviceDatabase::transauralDatabase(int index)
{
    if (index == 0)
        return gTransaural0;
    if (index == 1)
        return gTransaural1;
    return {};
}

} // namespace NahimicSettings
