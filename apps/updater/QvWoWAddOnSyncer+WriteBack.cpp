// The receiving side of the add-on's settings: the end of a pull, the
// write-back of a pulled saved-variables file into the game folder and the
// carry-over of an older add-on's settings to the add-on that replaces it.
#include "apps/updater/QvWoWAddOnSyncer.h"

#include "apps/updater/QvAddOnPaths.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryFile>

#include <cstdio>

Q_DECLARE_LOGGING_CATEGORY(lcAddOnSyncer)

namespace qv::updater {

namespace {

const QString kCheckBox = QStringLiteral("AddOn-CheckBox");
const QString kAccount = QStringLiteral("AddOn-SyncAccountName");
const QString kLuaFile = QStringLiteral("AddOn-LuaFile");
const QString kLuaPath = QStringLiteral("luapath");

bool isChosen(const QVariantMap &record)
{
    return record.value(kCheckBox).toInt() != 0;
}

} // namespace

qint64 QvWoWAddOnSyncer::savedVariablesLimit()
{
    bool number = false;
    const qint64 limit = UserDefaults(QLatin1String(constants::kDefaultsDomain))
                             .value(QLatin1String(kSavedVariablesLimitSetting))
                             .toLongLong(&number);
    return number && limit > 0 ? limit : kDefaultSavedVariablesLimit;
}

void QvWoWAddOnSyncer::updateAddOnDataWithAddOn(const QVariantMap &record)
{
    if (!record.contains(QStringLiteral("compname")))
        return;
    addInstalledAddOn(record);
    const QVariantMap merged = _localAddOns.value(addOnName(record)).toMap();
    if (isChosen(merged) && merged.contains(kAccount))
        syncAddOnDataWithAddOn(merged);
}

QStringList QvWoWAddOnSyncer::pauseWatch()
{
    const QStringList paths = _fileWatcher ? _fileWatcher->watchedPaths() : QStringList {};
    // A handling waiting for this thread lets go (and its change is not
    // posted: the file is about to be replaced), then the observers and the
    // watcher go.
    _handOver.close();
    removeNotificationObserverForWatcher();
    stopFileWatcherThread();
    return paths;
}

void QvWoWAddOnSyncer::resumeWatch(const QStringList &paths)
{
    // A new watcher: what the write did is not reported.
    _handOver.open();
    if (!_fileWatcher)
        _fileWatcher = KQueueFileWatcher::create();
    addNotificationObserverForWatcher();
    for (const QString &path : paths)
        startFileWatcherThread(path);
}

bool QvWoWAddOnSyncer::writeSavedVariables(const QString &path, const QByteArray &data)
{
    if (data.size() > savedVariablesLimit()) {
        qCWarning(lcAddOnSyncer) << "pulled saved-variables file over the size limit not written:" << path
                                 << data.size();
        return false;
    }
    const QString folder = QFileInfo(path).path();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return false;
    // The folder made may not have become a link meanwhile.
    const QFileInfo folderInfo(folder);
    if (folderInfo.isSymLink() || !folderInfo.isDir())
        return false;
    // Written beside it and renamed over it: the game never reads half a
    // file, and a link at the path is replaced, never written through.
    QTemporaryFile file(folder + u'/' + u'.' + QFileInfo(path).fileName() + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(data) != data.size() || !file.flush())
        return false;
    (void)file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                              | QFileDevice::ReadOther);
    file.close();
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        qCWarning(lcAddOnSyncer) << "pulled saved-variables file not written:" << path;
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

void QvWoWAddOnSyncer::syncLocalAddOnLuaWithServerAddOn(const QVariantMap &record)
{
    const QString game = cachedGameFolder();
    if (game.isEmpty() || !record.contains(kAccount) || !record.contains(kLuaFile))
        return;
    const bool paused = _isListenerRunning;
    const QStringList watched = paused ? pauseWatch() : QStringList {};
    QString written;
    if (record.contains(kLuaPath)) {
        const QString path = accountPath(game, record.value(kAccount).toString(), record.value(kLuaPath).toString());
        const auto decoded = QByteArray::fromBase64Encoding(record.value(kLuaFile).toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        // Text that is not Base64 leaves the file as it is.
        if (!path.isEmpty() && decoded && !decoded.decoded.isEmpty() && writeSavedVariables(path, decoded.decoded))
            written = path;
    }
    if (paused) {
        QStringList paths = watched;
        if (!written.isEmpty() && !paths.contains(written))
            paths.append(written);
        resumeWatch(paths);
    }
}

void QvWoWAddOnSyncer::finalizeAddOnQuery()
{
    for (const QString &name : _localAddOns.keys()) {
        const QVariantMap record = _localAddOns.value(name).toMap();
        if (!isChosen(record))
            continue;
        if (record.contains(kAccount))
            syncAddOnDataWithAddOn(record);
        if (record.contains(kLuaFile)) {
            syncLocalAddOnLuaWithServerAddOn(record);
            // Written once: a later end of a pull that brings no text
            // must not put this one back over the game's newer file.
            QVariantMap entry = _localAddOns.value(name).toMap();
            entry.remove(kLuaFile);
            _localAddOns.insert(name, entry);
        }
    }
    if (_delegate)
        _delegate->callGetAddonStatus();
}

void QvWoWAddOnSyncer::updateAddOnWithMigrateAddOn(const QVariantMap &record)
{
    if (!record.contains(QStringLiteral("compname")))
        return;
    const QVariantMap older = _toMigrateAddOns.value(addOnName(record)).toMap();
    if (older.isEmpty())
        return;
    const std::optional<QVariantMap> target = targetAddOnForMigrateAddOn(older);
    if (!target || target->isEmpty())
        return;
    if (older.contains(kCheckBox) && older.contains(kAccount)) {
        QVariantMap copy = *target;
        copy.insert(kAccount, older.value(kAccount));
        copy.insert(kCheckBox, older.value(kCheckBox));
        addInstalledAddOn(copy);
        syncAddOnDataWithAddOn(_localAddOns.value(addOnName(copy)).toMap());
    }
    if (older.contains(kLuaFile) && older.contains(kAccount))
        syncLocalAddOnLuaWithServerAddOn(older);
}

void QvWoWAddOnSyncer::deleteLocalInterfaceAddOnFiles(const QVariantMap &older)
{
    const QString game = cachedGameFolder();
    if (game.isEmpty() || !older.contains(kLuaPath))
        return;
    QString base = QFileInfo(older.value(kLuaPath).toString()).fileName();
    if (base.endsWith(QLatin1String(".lua")))
        base.chop(4);
    // Only the older add-on's own folders: names that begin with its base
    // name. An empty base would name every add-on of the game.
    if (base.isEmpty())
        return;
    const QString folder = addOnFolder(game);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!entry.fileName().startsWith(base))
            continue;
        // A link goes itself; what it points at stays.
        if (entry.isDir() && !entry.isSymLink())
            (void)QDir(entry.filePath()).removeRecursively();
        else
            (void)QFile::remove(entry.filePath());
    }
}

void QvWoWAddOnSyncer::finalizeAddOnMigration()
{
    const QVariantList older = toMigrateAddOns();
    for (const QVariant &record : older) {
        deleteLocalInterfaceAddOnFiles(record.toMap());
        updateAddOnWithMigrateAddOn(record.toMap());
    }
    _toMigrateAddOns.clear();
    if (_delegate)
        _delegate->callGetAddonStatus();
}

} // namespace qv::updater
