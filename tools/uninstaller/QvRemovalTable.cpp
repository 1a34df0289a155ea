#include "tools/uninstaller/QvRemovalTable.h"

#include "platform/foundation/Paths.h"

#include <QFileInfo>

#include <array>

#include <sys/stat.h>

namespace qv {

namespace {

enum class Target {
    // The user's own: removed by the uninstaller itself.
    UpdaterAgent, EngineAgent, UserSupportFolder, SharedSupport, SharedFolder, DTData,
    // System-wide: removed by the root helper.
    DriverUnit, DriverRule, DriverHost, DriverSettings, Configurator, Engine, Updater, UpdaterInfoTool,
    UpdaterResources, UpdaterComponents, Uninstaller, HelperPrograms, PolkitAction, SkinToolkitResources,
};

struct TargetRow
{
    Target target;
    const char *helperKey; // nullptr: the user's own
    QString (*path)();
};

QString mapped(const char *original)
{
    return Paths::map(QString::fromUtf8(original));
}

const std::array<TargetRow, 20> kTargets {{
    {Target::UpdaterAgent, nullptr, [] { return mapped("/Library/LaunchAgents/com.quorvik.qvupdater.plist"); }},
    {Target::EngineAgent, nullptr, [] { return mapped("/Library/LaunchAgents/com.quorvikhub.qvdeviceengine.plist"); }},
    {Target::UserSupportFolder, nullptr, [] { return mapped("~/Library/Application Support/Quorvik"); }},
    {Target::SharedSupport, nullptr, [] { return mapped("/Library/Application Support/Quorvik"); }},
    {Target::SharedFolder, nullptr, [] { return mapped("/Library/Application Support/Quorvik/Shared"); }},
    {Target::DTData, nullptr, [] { return mapped("/Library/Application Support/Quorvik/.DTData"); }},
    {Target::DriverUnit, "driver-unit", [] { return Paths::packagedUserUnits() + QStringLiteral("/quorvikhid.service"); }},
    {Target::DriverRule, "driver-rule", [] { return Paths::udevRules() + QStringLiteral("/70-quorvikhid.rules"); }},
    {Target::DriverHost, "driver-host", [] { return Paths::installedProgram(QStringLiteral("QuorvikHid")); }},
    {Target::DriverSettings, "driver-settings", [] { return Paths::resources() + QStringLiteral("/QuorvikHid.plist"); }},
    {Target::Configurator, "configurator", [] { return Paths::installedProgram(QStringLiteral("QuorvikVelmora")); }},
    {Target::Engine, "engine", [] { return Paths::installedProgram(QStringLiteral("QvDeviceEngine")); }},
    {Target::Updater, "updater", [] { return Paths::installedProgram(QStringLiteral("QvUpdater")); }},
    {Target::UpdaterInfoTool, "updater-info-tool", [] { return Paths::installedProgram(QStringLiteral("qv-devinfo")); }},
    {Target::UpdaterResources, "updater-resources", [] { return Paths::updaterResources(); }},
    {Target::UpdaterComponents, "updater-components", [] { return Paths::updaterSharedSupport(); }},
    {Target::Uninstaller, "uninstaller", [] { return Paths::installedProgram(QStringLiteral("QvVelmoraUninstaller")); }},
    {Target::HelperPrograms, "helper-programs", [] { return Paths::helperPrograms(); }},
    {Target::PolkitAction, "polkit-action",
     [] { return Paths::polkitActions() + QStringLiteral("/com.quorvikhub.uninstaller.policy"); }},
    {Target::SkinToolkitResources, "skin-toolkit-resources", [] { return Paths::skinToolkitResources(); }},
}};

RemovalTarget resolve(Target target)
{
    for (const TargetRow &row : kTargets) {
        if (row.target == target)
            return {row.helperKey ? QString::fromLatin1(row.helperKey) : QString(), row.path()};
    }
    return {};
}

struct EntryRow
{
    const char *originalPath;
    std::initializer_list<Target> targets;
    const char *skipNote;
};

// Skip notes for entries that have no counterpart here.
constexpr auto kEarlierName = "the earlier release's name; one configurator program is installed";
constexpr auto kBuiltIn = "a library built into the programs; nothing of it is installed";
constexpr auto kNoStatistics = "no statistics application is part of this suite";
constexpr auto kNoAudioDriver = "no audio driver or sound-server plug-in is installed";
constexpr auto kNoReceipts = "the package database is never touched";
constexpr auto kEarlierUninstaller = "the earlier release's name; one uninstaller is installed";

const std::initializer_list<Target> kUpdaterProgram {Target::Updater, Target::UpdaterInfoTool,
                                                     Target::UpdaterResources, Target::UpdaterComponents};

const std::initializer_list<EntryRow> kWhenDevicesPresent {
    {"/Library/LaunchAgents/com.quorvik.qvupdater.plist", {Target::UpdaterAgent}, nullptr},
    {"/Applications/Quorvik Velmora 2.0.app", {Target::Configurator}, nullptr},
    {"/Applications/Quorvik Velmora.app", {}, kEarlierName},
    {"/Library/Frameworks/QvStorageSDK.framework", {}, kBuiltIn},
    {"~/Library/Application Support/Quorvik", {Target::UserSupportFolder}, nullptr},
    {"/Library/LaunchAgents/com.quorvikhub.qvdeviceengine.plist", {Target::EngineAgent}, nullptr},
    {"/Library/Application Support/Quorvik/QvDeviceEngine.app", {Target::Engine}, nullptr},
    {"/Library/Application Support/Quorvik/QvUpdater.app", kUpdaterProgram, nullptr},
    {"/Library/Application Support/Quorvik/Shared", {Target::SharedFolder}, nullptr},
    {"/Library/Application Support/Quorvik/QvStatsBackend.app", {}, kNoStatistics},
    {"/Applications/QvStats.app", {}, kNoStatistics},
    {"/Library/LaunchAgents/com.quorvik.qvstatsbackend.plist", {}, kNoStatistics},
    {"/Library/Application Support/Quorvik/.DTData", {Target::DTData}, nullptr},
};

// The shared-support folder held the engine and the updater; here they are
// installed programs, removed with it.
const std::initializer_list<EntryRow> kWhenDevicesAbsent {
    {"/System/Library/Extensions/QuorvikHid.kext", {Target::DriverUnit, Target::DriverRule}, nullptr},
    {"/Library/Extensions/QuorvikHid.kext", {Target::DriverHost, Target::DriverSettings}, nullptr},
    {"/Library/LaunchAgents/com.quorvik.qvupdater.plist", {Target::UpdaterAgent}, nullptr},
    {"/Library/LaunchAgents/com.quorvikhub.qvdeviceengine.plist", {Target::EngineAgent}, nullptr},
    {"/Applications/Quorvik Velmora 2.0.app", {Target::Configurator}, nullptr},
    {"/Applications/Quorvik Velmora.app", {}, kEarlierName},
    {"/Library/Frameworks/QvStorageSDK.framework", {}, kBuiltIn},
    {"/Library/Application Support/Quorvik",
     {Target::SharedSupport, Target::Engine, Target::Updater, Target::UpdaterInfoTool, Target::UpdaterResources,
      Target::UpdaterComponents},
     nullptr},
    {"~/Library/Application Support/Quorvik", {Target::UserSupportFolder}, nullptr},
    {"/Applications/QvStats.app", {}, kNoStatistics},
    {"/Library/LaunchAgents/com.quorvik.qvstatsbackend.plist", {}, kNoStatistics},
};

// Both cases go on with the audio drivers and the receipts.
const std::initializer_list<EntryRow> kAudioAndReceipts {
    {"/System/Library/Extensions/QuorvikAPO.kext", {}, kNoAudioDriver},
    {"/Library/Extensions/QuorvikAPO.kext", {}, kNoAudioDriver},
    {"/Library/Audio/Plug-Ins/HAL/QuorvikAudio.plugin", {}, kNoAudioDriver},
    {"/Library/Frameworks/QvAudioSettings.framework", {}, kBuiltIn},
    {"/Library/Audio/Plug-Ins/HAL/ (entries named with \"Quorvik\")", {}, kNoAudioDriver},
    {"/private/var/db/receipts/ (entries named with \"quorvikhub\")", {}, kNoReceipts},
};

const std::initializer_list<EntryRow> kOnRestart {
    {"/Applications/Utilities/Uninstall Quorvik Velmora 2.0.app",
     {Target::Uninstaller, Target::HelperPrograms, Target::PolkitAction}, nullptr},
    {"/Applications/Utilities/Uninstall Quorvik Velmora.app", {}, kEarlierUninstaller},
    {"/Library/Frameworks/QvSkinToolkit.framework", {Target::SkinToolkitResources}, nullptr},
};

QList<RemovalEntry> build(std::initializer_list<std::initializer_list<EntryRow>> groups)
{
    QList<RemovalEntry> entries;
    for (const auto &group : groups) {
        for (const EntryRow &row : group) {
            RemovalEntry entry {QString::fromUtf8(row.originalPath), {},
                                row.skipNote ? QString::fromUtf8(row.skipNote) : QString()};
            for (const Target target : row.targets)
                entry.targets.append(resolve(target));
            entries.append(entry);
        }
    }
    return entries;
}

} // namespace

QString QvRemovalTable::devicesMarker()
{
    return Paths::map(QStringLiteral("/Library/Application Support/Quorvik/.Devices"));
}

bool QvRemovalTable::devicesPresent()
{
    struct stat info {};
    return ::lstat(QFile::encodeName(devicesMarker()).constData(), &info) == 0;
}

QList<RemovalEntry> QvRemovalTable::mainRemoval(bool devicesPresent)
{
    return build({devicesPresent ? kWhenDevicesPresent : kWhenDevicesAbsent, kAudioAndReceipts});
}

QList<RemovalEntry> QvRemovalTable::restartRemoval()
{
    return build({kOnRestart});
}

QStringList QvRemovalTable::userUnits(bool devicesPresent)
{
    QStringList units {QFileInfo(resolve(Target::UpdaterAgent).path).fileName(),
                       QFileInfo(resolve(Target::EngineAgent).path).fileName()};
    if (!devicesPresent)
        units.append(QFileInfo(resolve(Target::DriverUnit).path).fileName());
    return units;
}

QString QvRemovalTable::preferencesFolder()
{
    return Paths::map(QStringLiteral("~/Library/Preferences"));
}

QString QvRemovalTable::preferencesWord()
{
    return QStringLiteral("quorvikhub");
}

std::optional<RemovalTarget> QvRemovalTable::privilegedTarget(const QString &key)
{
    for (const TargetRow &row : kTargets) {
        if (row.helperKey && key == QLatin1String(row.helperKey))
            return RemovalTarget {key, row.path()};
    }
    return std::nullopt;
}

} // namespace qv
