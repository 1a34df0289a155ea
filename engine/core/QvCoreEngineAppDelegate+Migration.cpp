// Legacy settings migration: whether a product (or its dock) still needs
// its settings from the earlier generation's files, the import of those
// files into the product's store, and the delayed end-of-migration answer.
// Main thread.
#include "engine/core/QvCoreEngineAppDelegate.h"

#include "engine/core/EngineHandlerSupport.h"
#include "engine/core/MacroHandlerSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSet>

#include <chrono>

Q_LOGGING_CATEGORY(lcMigrationHandlers, "qv.engine.migration")

using namespace EngineRequestKeys;
using namespace EngineHandlerSupport;
using namespace MacroRequestKeys;

namespace {

constexpr char kPreferencesFolder[] = "~/Library/Preferences";
constexpr char kLegacyFilePattern[] = "com.quorvikhub.*.migrate.plist";

constexpr char kDockID[] = "DockID";
constexpr char kPID[] = "PID";
constexpr char kDockPID[] = "DockPID";
constexpr char kActiveProfile[] = "ActiveProfile";
constexpr char kMacros[] = "Macros";
constexpr char kIsDeviceNeedsMigration[] = "IsDeviceNeedsMigration";
constexpr char kDeviceMigrationUpdateResult[] = "DeviceMigrationUpdateResult";

constexpr qint32 kNeedsMigrationAnswer = 79;
constexpr qint32 kMigrationStatusAnswer = 81;
constexpr int kSetActiveOperation = 6;
constexpr int kAllProfilesQuery = 2;
constexpr std::chrono::milliseconds kMigrationStatusPause {3000};

bool needsMigration(QvDeviceFeatureOperations *features)
{
    return features && features->dataNeedsMigration();
}

// The legacy files in the Preferences folder, by name; none when it cannot
// be listed.
QStringList legacyFiles()
{
    const QDir folder(qv::Paths::map(QLatin1String(kPreferencesFolder)));
    QStringList paths;
    for (const QString &name :
         folder.entryList({QLatin1String(kLegacyFilePattern)}, QDir::Files | QDir::Hidden, QDir::Name))
        paths.append(folder.filePath(name));
    return paths;
}

std::optional<qint64> integerEntry(const QVariantMap &map, const char *key)
{
    bool ok = false;
    const qint64 value = valueOf(map, key).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Stores the file's macros; false when one could not be stored. A macro
// whose id the store holds already was stored by an earlier attempt at the
// same file, so a retry adds only what failed before.
bool importMacros(QvDeviceMacroOperations *macros, const QVariantList &list)
{
    bool imported = true;
    for (const QVariant &item : list) {
        const QVariantMap macro = item.toMap();
        if (macro.isEmpty()) {
            qCWarning(lcMigrationHandlers) << "skipping a legacy macro that is not a dictionary";
            continue;
        }
        if (!macros)
            return false;
        const QVariant id = valueOf(macro, kMacroID);
        if (id.isValid() && !id.toString().isEmpty() && macros->getMacroWithId(id).isValid())
            continue;
        const QString name = valueOf(macro, kMacroName).toString();
        const QVariantList sequence = valueOf(macro, kSequence).toList();
        const int status = sequence.isEmpty()
            ? macros->createMacroDetails(name, valueOf(macro, kDelay).toInt(), valueOf(macro, kMacroID))
            : macros->createMacroDetailsWithSequence(name, sequence, valueOf(macro, kMacroID));
        if (status != 0) {
            qCWarning(lcMigrationHandlers) << "legacy macro" << name << "not stored:" << status;
            imported = false;
        }
    }
    return imported;
}

} // namespace

bool QvCoreEngineAppDelegate::importLegacySettings(int productId, QvDeviceManager *manager)
{
    bool allImported = true;
    for (const QString &path : legacyFiles()) {
        const QVariantMap file = qv::PropertyList::readFile(path).toMap();
        if (file.isEmpty())
            continue;
        const QVariantMap deviceSettings = valueOf(file, kDeviceSettings).toMap();
        const std::optional<qint64> pid = integerEntry(deviceSettings, kPID);
        const std::optional<qint64> dockPid = integerEntry(deviceSettings, kDockPID);
        if (pid != productId && dockPid != productId)
            continue;

        bool imported = importMacros(macroOperations(manager), valueOf(file, kMacros).toList());
        QvDeviceFeatureOperations *features = featureOperations(manager);
        const QVariant activeProfileId = valueOf(deviceSettings, kActiveProfile);
        QVariantMap activeProfile;
        // Profiles stored by an earlier attempt at this file are not added again.
        QSet<QString> storedProfiles;
        for (const QVariant &stored : manager->manageProfiles(kAllProfilesQuery).toList())
            storedProfiles.insert(valueOf(stored.toMap(), kProfileID).toString());
        for (const QVariant &item : valueOf(file, kProfiles).toList()) {
            const QVariantMap profile = item.toMap();
            if (profile.isEmpty()) {
                qCWarning(lcMigrationHandlers) << "skipping a legacy profile that is not a dictionary";
                continue;
            }
            const QString profileId = valueOf(profile, kProfileID).toString();
            const bool stored = !profileId.isEmpty() && storedProfiles.contains(profileId);
            const int status = stored ? 0 : features ? features->addNewProfileWithData({profile}) : -1;
            if (status != 0) {
                qCWarning(lcMigrationHandlers) << "legacy profile" << valueOf(profile, kProfileID) << "not stored:"
                                               << status;
                imported = false;
            }
            if (activeProfileId.isValid() && valueOf(profile, kProfileID).toString() == activeProfileId.toString())
                activeProfile = profile;
        }
        if (!activeProfile.isEmpty()) {
            const QVariant applied = manager->manageDeviceProfilesAndSettingsWithData(
                argumentList({valueOf(activeProfile, kProfileID), activeProfile, deviceItem(manager->device()),
                              false}),
                kSetActiveOperation);
            imported = imported && applied.isValid();
        }

        // A file that did not import stays for the next attempt, and its
        // products still need migration.
        if (!imported) {
            qCWarning(lcMigrationHandlers) << "keeping legacy settings" << path << "after a failed import";
            allImported = false;
            continue;
        }
        for (const std::optional<qint64> &owner : {pid, dockPid}) {
            if (!owner)
                continue;
            if (QvDeviceFeatureOperations *ownerFeatures = featureOperations(getDeviceManagerWithPID(int(*owner))))
                ownerFeatures->setDataNeedsMigration(false);
        }
        if (!QFile::remove(path))
            qCWarning(lcMigrationHandlers) << "imported legacy settings" << path << "could not be removed";
    }
    return allImported;
}

void QvCoreEngineAppDelegate::MigrateData(const QVariantMap &request)
{
    const std::optional<int> productId = productIdFromValue(valueOf(request, kProductID));
    QvDeviceManager *manager = productId ? getDeviceManagerWithPID(*productId) : nullptr;
    if (!manager)
        return;
    _migrationSucceeded.insert(*productId, importLegacySettings(*productId, manager));
}

void QvCoreEngineAppDelegate::GetStatusForDeviceNeedsMigration(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    bool needed = needsMigration(featureOperations(manager));
    if (const std::optional<int> dockId = productIdFromValue(valueOf(request, kDockID)))
        needed = needsMigration(featureOperations(getDeviceManagerWithPID(*dockId))) || needed;
    answerRequest(request, kNeedsMigrationAnswer, devicePayload(manager->device(), kIsDeviceNeedsMigration, needed));
}

void QvCoreEngineAppDelegate::MigrationStatusReturn(const QVariantMap &request)
{
    const std::optional<int> productId = productIdFromValue(valueOf(request, kProductID));
    QvDeviceManager *manager = productId ? getDeviceManagerWithPID(*productId) : nullptr;
    if (!manager)
        return;
    qv::Clock::current().sleepFor(kMigrationStatusPause);
    answerRequest(request, kMigrationStatusAnswer,
                  devicePayload(manager->device(), kDeviceMigrationUpdateResult,
                                _migrationSucceeded.value(*productId, true)));
}
