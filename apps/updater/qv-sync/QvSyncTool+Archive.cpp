// qv-sync's settings archive commands: the export and the import of the
// updater's archive requests, on the store under the path module's roots,
// with nothing posted to the cloud.
#include "apps/updater/qv-sync/QvSyncTool.h"

#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvSessionlessMetaDataDelegate.h"
#include "apps/updater/QvDevicePluginsPlistUtilities.h"
#include "apps/updater/Sync/QvMigrationService.h"
#include "apps/updater/Sync/QvSettingsArchive.h"
#include "apps/updater/Sync/QvStoreImportStore.h"
#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"

#include <QDir>
#include <QLoggingCategory>

namespace qv::updater {

namespace {

// The tool's exit statuses.
constexpr int kArchiveDone = 0;
constexpr int kArchiveRefused = 1;
constexpr int kArchiveUsage = 2;

// "--name value" pairs after the command's own arguments; none when one is
// given twice, has no value or is not among the names.
std::optional<QMap<QString, QString>> archiveOptions(const QStringList &arguments, const QStringList &names)
{
    QMap<QString, QString> found;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        if (!names.contains(arguments.at(i)) || i + 1 >= arguments.size() || found.contains(arguments.at(i)))
            return std::nullopt;
        found.insert(arguments.at(i), arguments.at(i + 1));
    }
    return found;
}

QVariantList archiveIdList(const QString &text, const QString &key)
{
    QVariantList list;
    for (const QString &id : text.split(u',', Qt::SkipEmptyParts))
        list.append(QVariantMap {{key, id.trimmed()}});
    return list;
}

// A path given on the command line, relative to the working folder; a
// file URL is taken as the configurator would give it.
QString archiveAbsolute(const QString &path)
{
    return path.startsWith(QLatin1String("file:")) ? path : QDir::current().absoluteFilePath(path);
}

} // namespace

int QvSyncTool::archive(const QStringList &arguments)
{
    const QString command = arguments.value(0);
    QVariantMap request;
    if (command == QLatin1String("export-archive")) {
        const auto given = archiveOptions(arguments.mid(1), {"--pid", "--profiles", "--macros", "--to"});
        if (!given || !given->contains("--pid") || !given->contains("--profiles") || !given->contains("--to")) {
            _err << "qv-sync: export-archive needs --pid PID --profiles UUID,... --to PATH; see qv-sync --help\n";
            return kArchiveUsage;
        }
        request = {{"PID", given->value("--pid")},
                   {"ExportSettingsPath", archiveAbsolute(given->value("--to"))},
                   {"ExportProfileList", archiveIdList(given->value("--profiles"), QStringLiteral("ProfileID"))},
                   {"ExportMacroList", archiveIdList(given->value("--macros"), QStringLiteral("macroID"))}};
    } else {
        const auto given = archiveOptions(arguments.mid(2), {"--to-pid"});
        if (arguments.size() < 2 || !given || !given->contains("--to-pid")) {
            _err << "qv-sync: import-archive needs FILE --to-pid PID; see qv-sync --help\n";
            return kArchiveUsage;
        }
        request = {{"ImportSettingsPath", archiveAbsolute(arguments.at(1))}, {"ImportToDevicePID", given->value("--to-pid")}};
    }

    QString error;
    const std::shared_ptr<QvCoreDataStorageProtocol> storage = QvCoreStorageLoader::sharedQvCoreDataStorage(&error);
    if (!storage) {
        _err << "qv-sync: no store: " << error << '\n';
        return kArchiveUsage;
    }
    if (!hasActiveUser(*storage))
        return kArchiveRefused;
    // The tool says itself why an archive was refused; the archive's own
    // warnings (QT_LOGGING_RULES can bring them back) would say it twice.
    QLoggingCategory::setFilterRules(QStringLiteral("qv.updater.archive.warning=false"));
    QvSessionlessMetaDataDelegate delegate;
    QvCoreDataController bridge(&delegate, storage);
    // The conversions need no cloud: the service gets no client.
    QvMigrationService migration(nullptr, {[] { return std::unique_ptr<QvUpdaterCloudClient>(); }, {}, nullptr});
    QvStoreImportStore sink(bridge, QvDeviceInfo::sharedDeviceInfo());
    QvSettingsArchive archive({bridge, migration, QvDeviceInfo::sharedDeviceInfo(),
                               QvDevicePluginsPlistUtilities::sharedDevicePluginsPlistUtilities(), sink,
                               QvSettingsArchive::Bounds::fromSettings()});
    if (command == QLatin1String("export-archive")) {
        const QvSettingsArchive::Outcome outcome = archive.exportSettingsToFile(request);
        if (!outcome.ok) {
            _err << "qv-sync: not exported: " << outcome.reason << (outcome.path.isEmpty() ? "" : " (") << outcome.path
                 << (outcome.path.isEmpty() ? "" : ")") << '\n';
            return kArchiveRefused;
        }
        _out << "exported " << outcome.path << " (" << outcome.profiles << " profiles, " << outcome.macros
             << " macros of " << outcome.device << ")\n";
        return kArchiveDone;
    }
    const QvSettingsArchive::Outcome outcome = archive.importSettingsFromFile(request);
    _out << "ImportStatus " << (outcome.ok ? "YES" : "NO") << '\n';
    if (outcome.ok)
        _out << "imported " << outcome.profiles << " profiles, " << outcome.macros << " macros into " << outcome.device
             << '\n';
    if (!outcome.ok) {
        _err << "qv-sync: not imported: " << outcome.reason << '\n';
        return kArchiveRefused;
    }
    return kArchiveDone;
}

} // namespace qv::updater
