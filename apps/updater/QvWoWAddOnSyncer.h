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
#include "apps/updater/QvWOWSyncAddonDelegate.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <memory>
#include <optional>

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
};

} // namespace qv::updater
