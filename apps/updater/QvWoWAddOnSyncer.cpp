#include "apps/updater/QvWoWAddOnSyncer.h"

#include "apps/updater/Components/QvPackageDownload.h"
#include "apps/updater/QvAddOnPaths.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStringDecoder>

Q_LOGGING_CATEGORY(lcAddOnSyncer, "qv.updater.addon")

namespace qv::updater {

namespace {

const QString kCompName = QStringLiteral("compname");
const QString kToc = QStringLiteral("toc");
const QString kLuaPath = QStringLiteral("luapath");
const QString kCheckBox = QStringLiteral("AddOn-CheckBox");
const QString kAccount = QStringLiteral("AddOn-SyncAccountName");
const QString kLoaderInterfacePath = QStringLiteral("deviceloaderinterfacepath");
const QString kLoaderSavePath = QStringLiteral("deviceloadersavepath");
const QString kLoaderKey = QStringLiteral("deviceloaderactivekey");
const QString kLoaderValue = QStringLiteral("deviceloaderactivevalue");
constexpr char kAddOnsFolder[] = "Interface/AddOns";
constexpr char kAccountsFolder[] = "WTF/Account";

QVariantMap addOnList()
{
    return PropertyList::readFile(QvWoWAddOnSyncer::addOnListPath()).toMap();
}

// The record that a "wowlut" table names for the product in the list.
std::optional<QVariantMap> lookUp(const QString &productId, const QString &table, const QString &records)
{
    const QVariantMap list = addOnList();
    if (!list.contains(QStringLiteral("wowlut")) || !list.contains(records))
        return std::nullopt;
    const QVariantMap lut = list.value(QStringLiteral("wowlut")).toMap().value(table).toMap();
    if (!lut.contains(productId))
        return std::nullopt;
    return list.value(records).toMap().value(lut.value(productId).toString()).toMap();
}

// NSString's intValue: the leading integer, 0 when there is none.
int leadingInteger(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    return trimmed.left(end).toInt();
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QByteArray asciiReplacing(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
    return bytes;
}

QVariantList nonEmptyEntries(const QVariantMap &table)
{
    QVariantList entries;
    for (const QVariant &entry : table)
        if (!entry.toMap().isEmpty())
            entries.append(entry);
    return entries;
}

// Copies regular files and folders only; a link or special file in the
// package is left out.
void copyTree(const QFileInfo &source, const QString &target)
{
    if (source.isSymLink()) {
        qCWarning(lcAddOnSyncer) << "link in an add-on package not copied:" << source.filePath();
        return;
    }
    if (source.isDir()) {
        if (!QDir().mkdir(target))
            return;
        const QFileInfoList entries = QDir(source.filePath())
                                          .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                         | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries)
            copyTree(entry, target + u'/' + entry.fileName());
    } else if (source.isFile()) {
        (void)QFile::copy(source.filePath(), target);
    }
}

} // namespace

QvWoWAddOnSyncer::QvWoWAddOnSyncer(QvWOWSyncAddonDelegate *delegate)
    : _fileWatcher(KQueueFileWatcher::create())
    , _delegate(delegate)
{
    addNotificationObserverForWatcher();
}

QvWoWAddOnSyncer::~QvWoWAddOnSyncer()
{
    // A handling waiting for the main thread lets go first; then neither
    // the observers nor the watcher thread are waited for in vain.
    _lifetime.reset();
    _handOver.close();
    removeNotificationObserverForWatcher();
    _fileWatcher.reset();
}

QString QvWoWAddOnSyncer::addOnListPath()
{
    return Paths::updaterResources() + QStringLiteral("/addon.plist");
}

QVariantList QvWoWAddOnSyncer::supportedAddOns()
{
    const QVariantMap wow = addOnList().value(QStringLiteral("wow")).toMap();
    QVariantList records;
    for (const QVariant &record : wow)
        records.append(record);
    return records;
}

std::optional<QVariantMap> QvWoWAddOnSyncer::addOnDictFromPID(const QString &productId)
{
    return lookUp(productId, QStringLiteral("supported"), QStringLiteral("wow"));
}

std::optional<QVariantMap> QvWoWAddOnSyncer::oldAddOnDictFromPID(const QString &productId)
{
    return lookUp(productId, QStringLiteral("old"), QStringLiteral("wowmigration"));
}

std::optional<QVariantMap> QvWoWAddOnSyncer::targetAddOnForMigrateAddOn(const QVariantMap &older)
{
    const QVariantMap wow = addOnList().value(QStringLiteral("wow")).toMap();
    const QString key = older.value(QStringLiteral("migratetargetaddon")).toString();
    if (!wow.contains(key))
        return std::nullopt;
    return wow.value(key).toMap();
}

QString QvWoWAddOnSyncer::addOnName(const QVariantMap &record)
{
    return record.value(kCompName).toString().remove(QStringLiteral("WOWAddOn"));
}

QString QvWoWAddOnSyncer::packageStore()
{
    return Paths::userApplicationSupport() + QStringLiteral("/Quorvik/.Extras/");
}

QString QvWoWAddOnSyncer::getWOWpathString()
{
    // There is no application lookup here: the user names the game's folder.
    const QString folder =
        UserDefaults(QLatin1String(constants::kDefaultsDomain)).stringValue(QLatin1String(kGameFolderSetting));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    return QDir::cleanPath(folder) + u'/';
}

bool QvWoWAddOnSyncer::isIntefaceDirExist(const QString &gameFolder)
{
    const QString folder = addOnFolder(gameFolder);
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

bool QvWoWAddOnSyncer::isWOWAddOnTOCexist(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

void QvWoWAddOnSyncer::getTOCVersion(const QString &path, TocVersion &version)
{
    QString file = path;
    if (!file.endsWith(QStringLiteral("toc")))
        file = QDir(file).filePath(QStringLiteral("QuorvikSkarn/QuorvikSkarn.toc"));
    QFile toc(file);
    if (!toc.open(QIODevice::ReadOnly))
        return;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(toc.readAll());
    if (utf8.hasError())
        return;
    const qsizetype at = text.indexOf(QStringLiteral("Version"));
    if (at < 0)
        return;
    const qsizetype start = text.lastIndexOf(u'\n', at) + 1;
    qsizetype end = text.indexOf(u'\n', at);
    if (end < 0)
        end = text.size();
    QString line = text.mid(start, end - start);
    if (line.endsWith(u'\r'))
        line.chop(1);
    const QStringList fields = line.split(u' ');
    if (fields.size() < 3)
        return;
    const QStringList parts = fields.at(2).split(u'.');
    for (qsizetype i = 0; i < parts.size(); ++i)
        version[std::min<qsizetype>(i, 2)] = quint8(leadingInteger(parts.at(i)) & 0xff);
}

bool QvWoWAddOnSyncer::needsToReplace(quint32 packageVersion, quint32 existingVersion)
{
    for (int shift : {0, 8, 16}) {
        const quint32 package = (packageVersion >> shift) & 0xff;
        const quint32 existing = (existingVersion >> shift) & 0xff;
        if (package != existing)
            return package > existing;
    }
    return false;
}

void QvWoWAddOnSyncer::addPathToArray(const QString &path)
{
    if (path.isEmpty() || _addOnFilePaths.contains(path))
        return;
    // Only a package downloaded (and checked) by the updater itself.
    const QFileInfo info(path);
    const QString folder = QFileInfo(QvPackageDownload::folder()).canonicalFilePath();
    const QString canonical = info.canonicalFilePath();
    if (info.isSymLink() || !info.isFile() || folder.isEmpty() || !canonical.startsWith(folder + u'/')) {
        qCWarning(lcAddOnSyncer) << "add-on package outside the download folder refused:" << path;
        return;
    }
    _addOnFilePaths.append(path);
}

bool QvWoWAddOnSyncer::unzipDownloadedFiles()
{
    if (_addOnFilePaths.isEmpty())
        return true;
    bool result = true;
    const QVariantList addOns = supportedAddOns();
    for (const QString &path : std::as_const(_addOnFilePaths)) {
        if (!QFileInfo::exists(path))
            continue;
        QString name = QStringLiteral("Skarn");
        for (const QVariant &value : addOns) {
            const QString compname = value.toMap().value(kCompName).toString();
            if (!compname.isEmpty() && path.contains(compname))
                name = addOnName(value.toMap());
        }
        const QString target = QvAddOnPaths::confined(packageStore(), {}, name);
        if (target.isEmpty() || !QDir().mkpath(target)) {
            result = false;
            continue;
        }
        const ZipArchive::Result unpacked = ZipArchive::extract(path, target);
        if (!unpacked.ok())
            qCWarning(lcAddOnSyncer) << "add-on package not unpacked:" << path << int(unpacked.status)
                                     << unpacked.detail;
        result = unpacked.ok();
    }
    _addOnFilePaths.clear();
    return result;
}

void QvWoWAddOnSyncer::merge(QVariantMap &table, const QVariantMap &given)
{
    if (!given.contains(kCompName))
        return;
    QVariantMap record = given;
    // An account name names a folder that is made and written: one that
    // could lead elsewhere is never kept.
    if (record.contains(kAccount) && !isAcceptedAccountName(record.value(kAccount).toString())) {
        qCWarning(lcAddOnSyncer) << "add-on account name refused:" << record.value(kAccount).toString();
        record.remove(kAccount);
    }
    const QString name = addOnName(record);
    if (!table.contains(name)) {
        table.insert(name, record);
        return;
    }
    QVariantMap entry = table.value(name).toMap();
    entry.insert(record);
    table.insert(name, entry);
}

void QvWoWAddOnSyncer::addInstalledAddOn(const QVariantMap &record)
{
    merge(_localAddOns, record);
}

void QvWoWAddOnSyncer::addAddOnForMigration(const QVariantMap &record)
{
    merge(_toMigrateAddOns, record);
}

QVariantList QvWoWAddOnSyncer::localAddOns() const
{
    return nonEmptyEntries(_localAddOns);
}

QVariantList QvWoWAddOnSyncer::toMigrateAddOns() const
{
    return nonEmptyEntries(_toMigrateAddOns);
}

std::optional<QVariantMap> QvWoWAddOnSyncer::localAddOnDictFromPID(const QString &productId) const
{
    const std::optional<QVariantMap> record = addOnDictFromPID(productId);
    if (!record || !record->contains(kCompName))
        return std::nullopt;
    const QVariant compname = record->value(kCompName);
    for (const QVariant &entry : _localAddOns)
        if (entry.toMap().value(kCompName) == compname)
            return entry.toMap();
    return std::nullopt;
}

QString QvWoWAddOnSyncer::cachedGameFolder()
{
    if (_wowPath.isEmpty())
        _wowPath = getWOWpathString();
    return _wowPath;
}

QString QvWoWAddOnSyncer::addOnFolder(const QString &gameFolder, const QString &relative)
{
    return QvAddOnPaths::confined(gameFolder, QLatin1String(kAddOnsFolder), std::nullopt, relative);
}

QString QvWoWAddOnSyncer::accountPath(const QString &gameFolder, const QString &account, const QString &relative)
{
    return QvAddOnPaths::confined(gameFolder, QLatin1String(kAccountsFolder), account, relative);
}

void QvWoWAddOnSyncer::syncAddOnDataWithAddOn(const QVariantMap &record)
{
    const QString game = cachedGameFolder();
    if (game.isEmpty() || !record.contains(kAccount) || !isIntefaceDirExist(game))
        return;
    if (record.contains(kToc)) {
        const QString installed = addOnFolder(game, record.value(kToc).toString());
        if (!installed.isEmpty()) {
            if (isWOWAddOnTOCexist(installed)) {
                TocVersion existing {0, 0, 0};
                TocVersion package {0, 0, 0};
                getTOCVersion(installed, existing);
                const QString packaged = QvAddOnPaths::confined(packageStore(), {}, addOnName(record),
                                                                record.value(kToc).toString());
                if (!packaged.isEmpty())
                    getTOCVersion(packaged, package);
                if (needsToReplace(packed(package), packed(existing)))
                    installAddOn(record);
            } else {
                installAddOn(record);
            }
        }
    }
    if (record.contains(kLuaPath)) {
        const QString account = record.value(kAccount).toString();
        const QString savedVariables = accountPath(game, account, record.value(kLuaPath).toString());
        if (savedVariables.isEmpty())
            return;
        if (!QFileInfo::exists(savedVariables) && !QFileInfo(savedVariables).isSymLink()) {
            const QString folder = accountPath(game, account, QStringLiteral("SavedVariables"));
            if (!folder.isEmpty())
                (void)QDir().mkpath(folder);
            QFile empty(savedVariables);
            (void)empty.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        }
        if (record.value(kCheckBox).toInt() != 0)
            startFileWatcherThread(savedVariables);
        else
            removeFileWatcherThread(savedVariables);
    }
}

void QvWoWAddOnSyncer::installAddOn(const QVariantMap &record)
{
    if (record.isEmpty() || record.value(kCheckBox).toInt() == 0)
        return;
    const QString game = getWOWpathString();
    const QString addOns = addOnFolder(game);
    const QString packageFolder = QvAddOnPaths::confined(packageStore(), {}, addOnName(record));
    if (game.isEmpty() || addOns.isEmpty() || packageFolder.isEmpty())
        return;
    const QFileInfoList entries = QDir(packageFolder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    const QString toc = record.contains(kToc) ? addOnFolder(game, record.value(kToc).toString()) : QString();
    if (!toc.isEmpty() && isWOWAddOnTOCexist(toc)) {
        for (const QFileInfo &entry : entries) {
            const QString old = addOnFolder(game, entry.fileName());
            const QFileInfo info(old);
            if (!old.isEmpty() && info.isDir() && !info.isSymLink())
                (void)QDir(old).removeRecursively();
        }
    }
    for (const QFileInfo &entry : entries) {
        const QString target = addOnFolder(game, entry.fileName());
        if (target.isEmpty() || QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue; // cannot be copied: skipped
        copyTree(entry, target);
    }
    updateAddOnDeviceLoaderBasedOnProductArray(std::nullopt);
}

void QvWoWAddOnSyncer::updateAddOnDeviceLoaderBasedOnProductArray(const std::optional<QStringList> &productIds)
{
    std::optional<QStringList> products = productIds;
    if (!products || products->isEmpty())
        products = _delegate ? _delegate->productArrayPIDs() : std::nullopt;
    if (!products)
        return;
    static const std::pair<const char *, int> order[] = {{"275", 1}, {"519", 1}, {"513", 2}, {"520", 2}};
    for (const auto &[productId, value] : order) {
        if (!products->contains(QLatin1String(productId)))
            continue;
        std::optional<QVariantMap> local = localAddOnDictFromPID(QLatin1String(productId));
        if (!local || local->isEmpty())
            return;
        local->insert(kLoaderValue, value);
        updateAddOnDeviceLoader(*local);
        return;
    }
}

QString QvWoWAddOnSyncer::withDeviceLoaderValue(const QString &text, const QString &key, int value)
{
    const qsizetype at = key.isEmpty() ? -1 : text.indexOf(key);
    if (at < 0)
        return text;
    // The key's "= value": blanks, "=", blanks and the digits, however long.
    qsizetype end = at + key.size();
    while (end < text.size() && isBlank(text[end]))
        ++end;
    if (end >= text.size() || text[end] != u'=')
        return text; // not an assignment: left alone
    ++end;
    while (end < text.size() && isBlank(text[end]))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    return text.left(at) + QStringLiteral("%1 = %2").arg(key).arg(value) + text.mid(end);
}

void QvWoWAddOnSyncer::updateAddOnDeviceLoader(const QVariantMap &record)
{
    const QString game = cachedGameFolder();
    const QString key = record.value(kLoaderKey).toString();
    if (game.isEmpty() || key.isEmpty() || !record.contains(kLoaderValue))
        return;
    const int value = record.value(kLoaderValue).toInt();
    QStringList files;
    if (record.contains(kLoaderInterfacePath))
        files.append(addOnFolder(game, record.value(kLoaderInterfacePath).toString()));
    if (record.contains(kAccount) && record.contains(kLoaderSavePath))
        files.append(accountPath(game, record.value(kAccount).toString(), record.value(kLoaderSavePath).toString()));
    for (const QString &path : std::as_const(files)) {
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(file.readAll());
        file.close();
        if (utf8.hasError())
            continue;
        const QString edited = withDeviceLoaderValue(text, key, value);
        if (edited == text)
            continue;
        QSaveFile out(path);
        const QByteArray bytes = asciiReplacing(edited);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            qCWarning(lcAddOnSyncer) << "device loader not written:" << path;
    }
}

void QvWoWAddOnSyncer::stopFileWatcherThread()
{
    _isListenerRunning = false;
    if (!_fileWatcher)
        return;
    _fileWatcher->stopFileWatcherThread();
    // Dropping the watcher joins its thread: a handling that waits for the
    // main thread is let go first. Its observers go with it.
    const bool wasOpen = _handOver.isOpen();
    _handOver.close();
    removeNotificationObserverForWatcher();
    _fileWatcher.reset();
    if (wasOpen)
        _handOver.open();
}

} // namespace qv::updater
