#include "engine/storage/QvProfileFieldTable.h"

#include "engine/storage/QvStorageValue.h"

namespace qv {

namespace {

using C = QvProfileFieldTable::Conversion;
using Row = QvProfileFieldTable::Row;

constexpr Row kProfileKeys[] = {
    {"AutoSwitchOn", "Autoswitch"},
    {"GameLightingOn", "AddOnColor", C::Flag},
    {"ProfileShortcut", "ProfileShortcut"},
    {"ProfileName", "ProfileName"},
    {"TurnOffLEDWithDisplay", "DisplayDependent"},
    {"LinkZones", "linkZones"},
    {"MouseOrientationPrev", "mouseOrientationPrev"},
    {"ProfileID", "UUID"},
    {"CanEditKeys", "AddOnProfile", C::Negated},
    {"Active", "Active"},
    {"ProfileOSDOn", "OSD"},
    {"EnableSleepOnIdleTime", "EnableSleepOnIdleTime"},
    {"SleepOnIdleTime", "SleepOnIdleTime"},
    {"Acceleration", "Acceleration"},
    {"AccelerationOn", "AccelerationEnabled"},
    {"PollingRate", "PollingRate"},
    {"StageValue", "StageActive", C::Position},
};

constexpr Row kSensitivityKeys[] = {
    {"SensitivityOSDOn", "ProfileDPIOSD"},
    {"DPIX", "ProfileDPIX"},
    {"DPIY", "ProfileDPIY"},
    {"IndependentXYOn", "ProfileXY"},
};

constexpr Row kStageKeys[] = {
    {"dpix", "StageDPIX"},
    {"dpiy", "StageDPIY"},
    {"independentxy", "StageXY"},
};

constexpr Row kApplicationKeys[] = {
    {"application", "AppName"},
    {"identifier", "BundleID"},
};

constexpr Row kGameModeKeys[] = {
    {"GameMode", "GameModeEnabled"},
    {"GameModeLEDIndicator", "LEDIndicator", C::PositiveFlag},
};

constexpr Row kPowerKeys[] = {
    {"BrightnessBattery", "PowerBrightness"},
    {"FollowWiredBrightness", "followWiredBrightness"},
    {"BatteryCriticalLevel", "Blink"},
    {"PowerSaver", "Sleep"},
    {"MouseOrientationCurr", "mouseOrientationCurr"},
};

constexpr Row kLightingFollowKeys[] = {
    {"Enabled", "Enabled"},
    {"PID", "PID"},
};

QString toQString(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QVariant storedValue(const QVariant &value, C conversion)
{
    switch (conversion) {
    case C::Flag:
    case C::PositiveFlag:
        return qint64(QvStorageValue::boolValue(value) ? 1 : 0);
    case C::Negated:
        return !QvStorageValue::boolValue(value);
    case C::Position:
        return QvStorageValue::integerValue(value) + 1;
    case C::Copy:
        break;
    }
    return value;
}

QVariant engineValue(const QVariant &value, C conversion)
{
    switch (conversion) {
    case C::Flag:
        return QvStorageValue::integerValue(value) != 0;
    case C::PositiveFlag:
        return QvStorageValue::integerValue(value) > 0;
    case C::Negated:
        return !QvStorageValue::boolValue(value);
    case C::Position: {
        const qint64 position = QvStorageValue::integerValue(value);
        return position == 0 ? qint64(0) : position - 1;
    }
    case C::Copy:
        break;
    }
    return value;
}

} // namespace

std::span<const Row> QvProfileFieldTable::profileKeys()
{
    return kProfileKeys;
}

std::span<const Row> QvProfileFieldTable::sensitivityKeys()
{
    return kSensitivityKeys;
}

std::span<const Row> QvProfileFieldTable::stageKeys()
{
    return kStageKeys;
}

std::span<const Row> QvProfileFieldTable::applicationKeys()
{
    return kApplicationKeys;
}

std::span<const Row> QvProfileFieldTable::gameModeKeys()
{
    return kGameModeKeys;
}

std::span<const Row> QvProfileFieldTable::powerKeys()
{
    return kPowerKeys;
}

std::span<const Row> QvProfileFieldTable::lightingFollowKeys()
{
    return kLightingFollowKeys;
}

bool QvProfileFieldTable::toStore(QVariantMap &details, const QVariantMap &source, std::span<const Row> rows)
{
    bool wrote = false;
    for (const Row &row : rows) {
        const auto it = source.constFind(toQString(row.engineKey));
        if (it == source.constEnd())
            continue;
        details.insert(toQString(row.storedKey), storedValue(it.value(), row.conversion));
        wrote = true;
    }
    return wrote;
}

void QvProfileFieldTable::fromStore(QVariantMap &profile, const QVariantMap &details, std::span<const Row> rows)
{
    for (const Row &row : rows) {
        const auto it = details.constFind(toQString(row.storedKey));
        if (it != details.constEnd())
            profile.insert(toQString(row.engineKey), engineValue(it.value(), row.conversion));
    }
}

} // namespace qv
