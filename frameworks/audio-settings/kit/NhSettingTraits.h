#pragma once
// The numbered settings of the audio settings kit with their kind, default
// and range.

#include <QtGlobal>

#include <span>
#include <string_view>

enum class NhSettingType { Bool, Integer, Float };

struct NhSettingTraits
{
    quint32 number;
    std::string_view name;
    NhSettingType type;
    double defaultValue;
    double minValue;
    double maxValue;
};

[[nodiscard]] std::span<const NhSettingTraits> nhSettingTraits();
// Null for a number the kit does not have.
[[nodiscard]] const NhSettingTraits *findNhSetting(quint32 number);
// The value as the setting's kind holds it (float precision, whole
// numbers, 0 or 1).
[[nodiscard]] double nhStoredValue(NhSettingType type, double value);
