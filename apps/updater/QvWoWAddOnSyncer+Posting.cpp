// The sending side of the add-on's settings: the configurator's add-on
// choice, the watch of the saved-variables files, the cloud items built from
// a record and the removal of an older add-on's items.
#include "apps/updater/QvWoWAddOnSyncer.h"

#include "apps/updater/QvAddOnPaths.h"
#include "platform/foundation/MainQueueTimer.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAddOnSyncer)

namespace qv::updater {

namespace {

const QString kCompName = QStringLiteral("compname");
const QString kCheckBox = QStringLiteral("AddOn-CheckBox");
const QString kAccount = QStringLiteral("AddOn-SyncAccountName");
const QString kLuaSyncPath = QStringLiteral("luasyncpath");
const QString kLuaFileName = QStringLiteral("luafilename");
const QString kSpecificPath = QStringLiteral("pelluxspecificpath");
const QString kGenericPath = QStringLiteral("pelluxgenericpath");
const QString kXmlAccount = QStringLiteral("xmlaccount");
const QString kXmlTick = QStringLiteral("xmltick");
const QString kXmlLua = QStringLiteral("xmllua");

// The notifications of the watcher that the sync observes.
const char *const kObserved[] = {kKQueueFileWrittenToNotification, kKQueueFileDeletedNotification,
                                 kKQueueFileRenamedNotification};

QVariantMap cloudItem(const QVariant &name, const QString &path, const QByteArray &contents)
{
    return {{QStringLiteral("Name"), name},
            {QStringLiteral("Path"), path},
            {QStringLiteral("OriginalSize"), 0},
            {QStringLiteral("ProductName"), QStringLiteral("Pellux")},
            {QStringLiteral("Version"), QString()},
            {QStringLiteral("Contents"), QString::fromLatin1(contents.toBase64())}};
}

QVariantMap removal(const QVariant &name, const QString &path)
{
    return {{QStringLiteral("Name"), name},
            {QStringLiteral("Path"), path},
            {QStringLiteral("ProductName"), QStringLiteral("Pellux")},
            {QStringLiteral("Version"), QString()}};
}

} // namespace

bool QvWoWAddOnSyncer::isAcceptedAccountName(const QString &name)
{
    if (!QvAddOnPaths::isPlainComponent(name))
        return false;
    // With a game folder, also no account folder that is a link out of it.
    const QString game = getWOWpathString();
    return game.isEmpty()
        || !QvAddOnPaths::confined(game, QStringLiteral("WTF/Account"), name).isEmpty();
}

void QvWoWAddOnSyncer::respondSyncerFromUIsignal(const QVariantMap &message)
{
    if (message.isEmpty())
        return;
    QString name;
    if (message.contains(QStringLiteral("PELLUX_UI_PRODUCT_ID"))) {
        const QString productId = QString::number(message.value(QStringLiteral("PELLUX_UI_PRODUCT_ID")).toLongLong());
        const std::optional<QVariantMap> record = addOnDictFromPID(productId);
        if (record && !record->isEmpty() && record->contains(kCompName))
            name = addOnName(*record);
    }
    if (name.isEmpty())
        name = message.value(QStringLiteral("PELLUX_UI_ADDON_NAME"), QStringLiteral("Skarn")).toString();
    QVariantMap record = _localAddOns.value(name).toMap();
    if (record.isEmpty()) {
        for (const QVariant &candidate : supportedAddOns())
            if (addOnName(candidate.toMap()) == name)
                record = candidate.toMap();
    }
    if (record.isEmpty())
        return;
    const QVariant account = message.value(QStringLiteral("PELLUX_UI_ADDON_ACCOUNT"));
    if (account.typeId() == QMetaType::QString && !account.toString().isEmpty()) {
        if (isAcceptedAccountName(account.toString()))
            record.insert(kAccount, account.toString());
        else
            qCWarning(lcAddOnSyncer) << "add-on account name refused:" << account.toString();
    }
    // Without a status the choice stays as it was.
    if (message.contains(QStringLiteral("PELLUX_UI_ADDON_STATUS")))
        record.insert(kCheckBox, message.value(QStringLiteral("PELLUX_UI_ADDON_STATUS")).toBool() ? 1 : 0);
    addInstalledAddOn(record);
    syncAddOnDataWithAddOn(record);
    if (_delegate) {
        if (const QVariantMap item = constructWOWAcctXMLtoPostForAddOn(record); !item.isEmpty())
            (void)_delegate->postWoWAccountName(item);
        if (const QVariantMap item = constructSyncTickXMLtoPostForAddOn(record); !item.isEmpty())
            _delegate->postAddonSyncTick(item);
        _delegate->callGetAddonStatus();
    }
}

// ---- The watch ---------------------------------------------------------------

void QvWoWAddOnSyncer::startFileWatcherThread(const QString &path)
{
    if (!_fileWatcher)
        _fileWatcher = KQueueFileWatcher::create();
    if (!_fileWatcher)
        return;
    addNotificationObserverForWatcher();
    if (_isListenerRunning) {
        if (!_fileWatcher->watchedPaths().contains(path))
            _fileWatcher->addPath(path);
        return;
    }
    _isListenerRunning = true;
    _fileWatcher->addPath(path);
    _fileWatcher->runFileWatcherThread();
}

void QvWoWAddOnSyncer::removeFileWatcherThread(const QString &path)
{
    if (!_fileWatcher)
        _fileWatcher = KQueueFileWatcher::create();
    if (!_fileWatcher)
        return;
    addNotificationObserverForWatcher();
    if (_fileWatcher->watchedPaths().contains(path))
        _fileWatcher->removePath(path);
    if (_isListenerRunning && _fileWatcher->watchedPaths().isEmpty())
        stopFileWatcherThread();
}

void QvWoWAddOnSyncer::addNotificationObserverForWatcher()
{
    if (!_watchObservers.empty() || !_fileWatcher)
        return;
    // Only this syncer's own watcher: a handling waits for the main thread,
    // which must never be waiting for the thread of a watcher it cannot
    // let go.
    const QVariant watcher = _fileWatcher->notificationObject();
    for (const char *name : kObserved)
        _watchObservers.push_back(qv::NotificationCenter::defaultCenter().addObserver(
            QLatin1String(name), [this](const qv::Notification &note) { filechangesObserver(note); }, watcher,
            this));
}

void QvWoWAddOnSyncer::removeNotificationObserverForWatcher()
{
    // Waits for a handling under way on the watcher thread: the caller has
    // closed the hand-over when one may be waiting for this thread.
    for (const qv::ObserverId id : _watchObservers)
        qv::NotificationCenter::defaultCenter().removeObserver(id);
    _watchObservers.clear();
}

void QvWoWAddOnSyncer::filechangesObserver(const qv::Notification &notification)
{
    const QString path = notification.userInfo.value(QStringLiteral("path")).toString();
    // The watcher thread waits until the handling is done on the main
    // thread, so that events meanwhile come together afterwards.
    (void)_handOver.run([this, path] {
        if (!path.isEmpty()) {
            postAccountandLuaFilePath(path);
            removeMigrateAddOnsFromServer();
        }
        updateAddOnDeviceLoaderBasedOnProductArray(std::nullopt);
    });
}

QString QvWoWAddOnSyncer::findLocalNameForFile(const QString &fileName) const
{
    for (auto it = _localAddOns.cbegin(); it != _localAddOns.cend(); ++it)
        if (it.value().toMap().value(kLuaFileName).toString() == fileName)
            return it.key();
    return {};
}

void QvWoWAddOnSyncer::postAccountandLuaFilePath(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    const QString name = findLocalNameForFile(QFileInfo(path).fileName());
    if (name.isEmpty())
        return;
    QVariantMap record = _localAddOns.value(name).toMap();
    record.insert(kLuaSyncPath, path);
    if (!record.contains(kAccount) || !_delegate)
        return;
    bool accountPosted = false;
    if (const QVariantMap item = constructWOWAcctXMLtoPostForAddOn(record); !item.isEmpty())
        accountPosted = _delegate->postWoWAccountName(item) == 0;
    if (const QVariantMap item = constructSyncTickXMLtoPostForAddOn(record); !item.isEmpty())
        _delegate->postAddonSyncTick(item);
    if (!accountPosted)
        return;
    // The game may still be writing: the file is read once the delay has
    // passed, on a timer, while the main thread goes on.
    const std::weak_ptr<int> alive = _lifetime;
    qv::MainQueueTimer::after(kLuaPostDelay, [this, alive, record] {
        if (alive.expired() || !_delegate)
            return;
        if (const QVariantMap item = constructLuaXMLtoPostForAddOn(record); !item.isEmpty())
            _delegate->postLuaToPellux(item);
    });
}

// ---- Items ---------------------------------------------------------------------

QString QvWoWAddOnSyncer::specificPath(const QVariantMap &record)
{
    if (!record.contains(kSpecificPath) || !record.contains(kAccount))
        return {};
    return record.value(kSpecificPath).toString().replace(QStringLiteral("%@"), record.value(kAccount).toString());
}

QVariantMap QvWoWAddOnSyncer::constructWOWAcctXMLtoPostForAddOn(const QVariantMap &record)
{
    if (!record.contains(kXmlAccount) || !record.contains(kGenericPath) || !record.contains(kAccount))
        return {};
    return cloudItem(record.value(kXmlAccount), record.value(kGenericPath).toString(),
                     record.value(kAccount).toString().toUtf8());
}

QVariantMap QvWoWAddOnSyncer::constructSyncTickXMLtoPostForAddOn(const QVariantMap &record)
{
    if (!record.contains(kXmlTick) || !record.contains(kSpecificPath) || !record.contains(kAccount)
        || !record.contains(kCheckBox))
        return {};
    return cloudItem(record.value(kXmlTick), specificPath(record),
                     record.value(kCheckBox).toInt() != 0 ? QByteArrayLiteral("1") : QByteArrayLiteral("0"));
}

QVariantMap QvWoWAddOnSyncer::constructLuaXMLtoPostForAddOn(const QVariantMap &record)
{
    if (!record.contains(kXmlLua) || !record.contains(kSpecificPath) || !record.contains(kAccount)
        || !record.contains(kLuaSyncPath))
        return {};
    // The watched file itself, not what a link there points at, and no
    // more than a pulled file may hold.
    const QString path = record.value(kLuaSyncPath).toString();
    const QFileInfo info(path);
    QFile file(path);
    if (info.isSymLink() || !info.isFile() || info.size() > savedVariablesLimit() || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcAddOnSyncer) << "saved-variables file not posted:" << path;
        return {};
    }
    return cloudItem(record.value(kXmlLua), specificPath(record), file.read(savedVariablesLimit()));
}

void QvWoWAddOnSyncer::removeMigrateAddOnsFromServer()
{
    const std::optional<QStringList> products = _delegate ? _delegate->productArrayPIDs() : std::nullopt;
    for (const QString &productId : products.value_or(QStringList {})) {
        const std::optional<QVariantMap> older = oldAddOnDictFromPID(productId);
        if (!older || older->isEmpty())
            continue;
        const std::optional<QVariantMap> target = targetAddOnForMigrateAddOn(*older);
        if (!target || target->isEmpty())
            continue;
        const QVariantMap local = _localAddOns.value(addOnName(*target)).toMap();
        if (!local.contains(kAccount))
            continue;
        QVariantMap copy = *older;
        copy.insert(kAccount, local.value(kAccount));
        removeAddOnFromServer(copy);
    }
}

void QvWoWAddOnSyncer::removeAddOnFromServer(const QVariantMap &older)
{
    if (!_delegate || !older.contains(kAccount) || !older.contains(kSpecificPath))
        return;
    const QString specific = specificPath(older);
    if (older.contains(kXmlTick))
        _delegate->removeAddOnFromPellux(removal(older.value(kXmlTick), specific));
    if (older.contains(kXmlLua))
        _delegate->removeAddOnFromPellux(removal(older.value(kXmlLua), specific));
    if (older.contains(kXmlAccount) && older.contains(kGenericPath))
        _delegate->removeAddOnFromPellux(removal(older.value(kXmlAccount), older.value(kGenericPath).toString()));
}

} // namespace qv::updater
