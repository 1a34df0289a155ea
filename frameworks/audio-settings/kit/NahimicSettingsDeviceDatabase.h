#pragma once
// The kit's device database: the one headset entry the processing uses,
// filled once on first use, and the impulse-response databases.

#include <QtGlobal>

#include <span>

struct NhFilterSet
{
    quint32 sampleRate;
    quint32 length; // samples per channel
    const float *left;
    const float *right;
};

struct NhCorrectionEQ
{
    quint32 bandCount;
    float frequency[10];
    float gainDB[10];
    float q[10];
};

struct NahimicSettingsDevice
{
    char codeName[28];
    NhFilterSet noCorrection;
    const NhCorrectionEQ *correction;
    const quint8 *binauralDatabase;
    quint32 binauralDatabaseSize;
    quint32 flags;
    float parameters[24];
};

static_assert(sizeof(void *) != 8 || sizeof(NahimicSettingsDevice) == 176);

namespace NahimicSettings {

class DeviceDatabase
{
public:
    static constexpr quint32 kDeviceCount = 1;
    static constexpr quint32 kBinauralDatabaseSize = 151880;
    static constexpr quint32 kTransauralDatabaseSizes[2] = {151876, 151888};

    [[nodiscard]] static quint32 GetDeviceCount();
    // kDeviceCount entries.
    [[nodiscard]] static const NahimicSettingsDevice *GetNahimicSettingsDevices();
    [[nodiscard]] static std::span<const quint8> binauralDatabase();
    [[nodiscard]] static std::span<const quint8> transauralDatabase(int index); // 0 or 1
};

} // namespace NahimicSettings
