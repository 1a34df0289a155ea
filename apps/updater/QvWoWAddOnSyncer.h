#pragma once
// Keeps the game add-ons of the connected products installed in the game's
// folder, in the newest version downloaded, and tells them through their
// device loader files which product is connected.
//
// The add-on list is the resource "addon.plist" of the updater ("wow": key ->
// add-on record, "wowlut" {"supported", "old"}: product id -> key,
// "wowmigration": older add-ons), read afresh by every class lookup. The game
// folder (the one holding "Interface" and "WTF") is the updater's setting
// "WoWGameFolder"; without it, or when it does not exist, the game counts as
// not installed. Downloaded packages unpack into the package store,
// Paths::userApplicationSupport()/Quorvik/.Extras/<add-on name>/. Every path
// below the game folder and the package store is built by QvAddOnPaths.
//
// Owned by the main controller for the updater's life; main thread.
#include "apps/updater/FileWatcher/KQueueFileWatcher.h"
#include "apps/updater/QvMainThreadHandOver.h"
#include "apps/updater/QvWOWSyncAddonDelegate.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace qv::updater {

class QvWoWAddOnSyncer
{
public:
    static constexpr const char *kGameFolderSetting = "WoWGameFolder";
    using TocVersion = std::array<quint8, 3>; // major, minor, patch

    explicit QvWoWAddOnSyncer(QvWOWSyncAddonDelegate *delegate = nullptr);
    virtual ~QvWoWAddOnSyncer();
    QvWoWAddOnSyncer(const QvWoWAddOnSyncer &) = delete;
    QvWoWAddOnSyncer &operator=(const QvWoWAddOnSyncer &) = delete;

    void setDelegate(QvWOWSyncAddonDelegate *delegate) { _delegate = delegate; }

    // The add-on list.
    [[nodiscard]] static QString addOnListPath();
    [[nodiscard]] static QVariantList supportedAddOns();
    // The "wow" record of the product; none when the list or the product has
    // none, empty when the named record is missing.
    [[nodiscard]] static std::optional<QVariantMap> addOnDictFromPID(const QString &productId);
    [[nodiscard]] static std::optional<QVariantMap> oldAddOnDictFromPID(const QString &productId);
    [[nodiscard]] static std::optional<QVariantMap> targetAddOnForMigrateAddOn(const QVariantMap &older);
    // "compname" without "WOWAddOn".
    [[nodiscard]] static QString addOnName(const QVariantMap &record);

    // Places.
    [[nodiscard]] static QString packageStore();
    // The game folder ending in "/", or empty when the game is not installed.
    [[nodiscard]] static QString getWOWpathString();
    [[nodiscard]] static bool isIntefaceDirExist(const QString &gameFolder);
    [[nodiscard]] static bool isWOWAddOnTOCexist(const QString &path);

    // The table-of-contents version: untouched when the file is missing or
    // unreadable, has no "Version" line or no third field on it.
    static void getTOCVersion(const QString &path, TocVersion &version);
    [[nodiscard]] static quint32 packed(const TocVersion &version)
    {
        return quint32(version[0]) | quint32(version[1]) << 8 | quint32(version[2]) << 16;
    }
    [[nodiscard]] static bool needsToReplace(quint32 packageVersion, quint32 existingVersion);

    // A downloaded package; only a file in the updater's download folder
    // is listed.
    void addPathToArray(const QString &path);
    [[nodiscard]] QStringList addOnFilePaths() const { return _addOnFilePaths; }
    virtual bool unzipDownloadedFiles();

    void addInstalledAddOn(const QVariantMap &record);
    void addAddOnForMigration(const QVariantMap &record);
    [[nodiscard]] QVariantList localAddOns() const;
    [[nodiscard]] QVariantList toMigrateAddOns() const;
    [[nodiscard]] std::optional<QVariantMap> localAddOnDictFromPID(const QString &productId) const;
    virtual void restore() { _localAddOns.clear(); }

    void syncAddOnDataWithAddOn(const QVariantMap &record);
    void installAddOn(const QVariantMap &record);

    void updateAddOnDeviceLoaderBasedOnProductArray(const std::optional<QStringList> &productIds);
    void updateAddOnDeviceLoader(const QVariantMap &record);
    // The device loader text with the key's "= value" set; unchanged when the
    // key is not in it.
    [[nodiscard]] static QString withDeviceLoaderValue(const QString &text, const QString &key, int value);

    virtual void stopFileWatcherThread();
    [[nodiscard]] KQueueFileWatcher *fileWatcher() const { return _fileWatcher.get(); }

    // The settings sync of the saved-variables files
    // (QvWoWAddOnSyncer+Posting.cpp). One watcher serves every file; its
    // write, delete and rename notifications are observed (from this
    // watcher only), and each change is handled on the main thread while
    // the watcher thread waits. The saved-variables item of a change goes out
    // kLuaPostDelay after its account and tick items, on a timer: the main
    // thread never sleeps.
    static constexpr std::chrono::milliseconds kLuaPostDelay {3000};
    // The configurator's add-on choice (operation 4).
    void respondSyncerFromUIsignal(const QVariantMap &message);
    void startFileWatcherThread(const QString &path);
    void removeFileWatcherThread(const QString &path);
    [[nodiscard]] bool isListenerRunning() const { return _isListenerRunning; }
    void addNotificationObserverForWatcher();
    void removeNotificationObserverForWatcher();
    // Called on the watcher thread.
    void filechangesObserver(const qv::Notification &notification);
    void postAccountandLuaFilePath(const QString &path);
    // The cloud items of a record; empty when a key they need is missing.
    [[nodiscard]] static QVariantMap constructWOWAcctXMLtoPostForAddOn(const QVariantMap &record);
    [[nodiscard]] static QVariantMap constructSyncTickXMLtoPostForAddOn(const QVariantMap &record);
    [[nodiscard]] static QVariantMap constructLuaXMLtoPostForAddOn(const QVariantMap &record);
    // "pelluxspecificpath" with the record's account name; empty without either.
    [[nodiscard]] static QString specificPath(const QVariantMap &record);
    void removeMigrateAddOnsFromServer();
    void removeAddOnFromServer(const QVariantMap &older);

    // The pulled settings (QvWoWAddOnSyncer+WriteBack.cpp). A pulled
    // saved-variables file is written only below the account's folder,
    // atomically, never through a link, and only up to the size limit (the
    // setting kSavedVariablesLimitSetting in bytes, else 8 MiB).
    static constexpr const char *kSavedVariablesLimitSetting = "AddOnSavedVariablesLimit";
    static constexpr qint64 kDefaultSavedVariablesLimit = 8 * 1024 * 1024;
    [[nodiscard]] static qint64 savedVariablesLimit();
    // Merges the record and checks the merged add-on when it is chosen
    // and has an account.
    void updateAddOnDataWithAddOn(const QVariantMap &record);
    void syncLocalAddOnLuaWithServerAddOn(const QVariantMap &record);
    void finalizeAddOnQuery();
    void finalizeAddOnMigration();
    void updateAddOnWithMigrateAddOn(const QVariantMap &record);
    void deleteLocalInterfaceAddOnFiles(const QVariantMap &older);
    // Whether an account name may name a folder below the game's accounts.
    [[nodiscard]] static bool isAcceptedAccountName(const QString &name);

private:
    // The game folder, looked up once and kept.
    QString cachedGameFolder();
    [[nodiscard]] static QString addOnFolder(const QString &gameFolder, const QString &relative = {});
    [[nodiscard]] static QString accountPath(const QString &gameFolder, const QString &account,
                                             const QString &relative = {});
    static void merge(QVariantMap &table, const QVariantMap &record);

    bool _isListenerRunning = false;
    QString _wowPath;
    std::unique_ptr<KQueueFileWatcher> _fileWatcher;
    QvWOWSyncAddonDelegate *_delegate = nullptr;
    QStringList _addOnFilePaths;
    QVariantMap _localAddOns;
    QVariantMap _toMigrateAddOns;
    // The watch's observers and the hand-over of its events to the main thread.
    std::vector<qv::ObserverId> _watchObservers;
    QvMainThreadHandOver _handOver;
    // Lets delayed work find out that the syncer is gone.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
    // The watch stopped and started again around a write-back.
    QStringList pauseWatch();
    void resumeWatch(const QStringList &paths);
    [[nodiscard]] QString findLocalNameForFile(const QString &fileName) const;
    bool writeSavedVariables(const QString &path, const QByteArray &data);
};

} // namespace qv::updater
