#pragma once
// One store for a whole test program: the store bundle installed under a
// temporary shared support root with an active user "alice" (a loaded
// plug-in keeps the store it opened, so the root is made once). Also a cache
// with no store, and recorders for completions and facade callbacks.
#include "engine/storage/QvCoreDataCache.h"
#include "engine/storage/QvCoreDataDeviceProtocol.h"
#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"
#include "plugins/core-storage/tests/BundleTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <mutex>

namespace qv::test {

class QvStoreTestRoot
{
public:
    // The storage object of the program's store; null when it failed.
    static QvCoreDataStorageProtocol *storage()
    {
        static QvStoreTestRoot root;
        return root._storage;
    }
    static std::shared_ptr<QvCoreDataUserProtocol> user() { return storage()->getActiveUserObject(); }
    static std::shared_ptr<QvCoreDataLocalUserProtocol> localUser() { return storage()->getLocalUserObject(); }

    // A cache over an empty root: every store call answers "no store" and
    // memory keeps the writes.
    static std::unique_ptr<QvCoreDataCache> storelessCache()
    {
        (void)storage();
        QTemporaryDir empty;
        qputenv("QV_SHARED_SUPPORT_DIR", empty.path().toLocal8Bit());
        auto cache = QvCoreDataCache::create();
        qputenv("QV_SHARED_SUPPORT_DIR", instanceRoot().toLocal8Bit());
        return cache;
    }

    // Adds a device record for both users and waits.
    static void addDevice(QvCoreDataCache &cache, const QString &name, const QString &type = "Mouse")
    {
        cache.addDevice(name, 0x1234, 0x2f00, type);
        cache.waitforOperation();
    }

private:
    static QString &instanceRoot()
    {
        static QString path;
        return path;
    }
    QvStoreTestRoot()
    {
        qputenv("QV_SHARED_SUPPORT_DIR", _root.path().toLocal8Bit());
        instanceRoot() = _root.path();
        if (!installBundle(_root.path()))
            return;
        const auto shared = QvCoreStorageLoader::sharedQvCoreDataStorage();
        if (!shared || shared->createNewUser("alice") != 0 || shared->switchToUser("alice") != 0)
            return;
        _storage = shared.get();
    }

    QTemporaryDir _root;
    QvCoreDataStorageProtocol *_storage = nullptr;
};

// Completions heard by a writer, on the worker.
class QvCompletionRecorder : public QvCoreDataCacheProtocol
{
public:
    void coreDataChanged(const QVariantMap &completion) override
    {
        std::lock_guard lock(_mutex);
        _received.append(completion);
    }
    QVariantList all() const
    {
        std::lock_guard lock(_mutex);
        return _received;
    }
    // The operation ids completed, in order.
    QList<int> operationIds() const
    {
        QList<int> ids;
        for (const QVariant &completion : all())
            ids.append(completion.toMap().value("operation").toMap().value("operationid").toInt());
        return ids;
    }
    QVariantMap operation(qsizetype i) const { return all().value(i).toMap().value("operation").toMap(); }

private:
    mutable std::mutex _mutex;
    QVariantList _received;
};

// A device manager stand-in: each callback as one line of text.
class QvRecordingStorageOwner : public QvCoreDataDeviceProtocol
{
public:
    void coreDataStatusReceived(int operationId, int status) override
    {
        add(QStringLiteral("status %1 %2").arg(operationId).arg(status));
    }
    void pelluxStartDownloading(bool started, const QString &deviceName) override
    {
        add(QStringLiteral("downloading %1 '%2'").arg(started ? "on" : "off", deviceName));
    }
    void deviceDataRemoved() override { add(QStringLiteral("device removed")); }
    void profilesUpdatedWithUUID(const QString &uuid, int type) override
    {
        add(QStringLiteral("profile %1 %2").arg(uuid).arg(type));
    }
    void macrosUpdatedWithUUID(const QString &uuid, int type) override
    {
        add(QStringLiteral("macro %1 %2").arg(uuid).arg(type));
    }
    void interDeviceUpdatedWithUUID(const QString &uuid, int type) override
    {
        add(QStringLiteral("interdevice %1 %2").arg(uuid).arg(type));
    }
    void calibrationListUpdatedWithType(int type) override { add(QStringLiteral("calibration %1").arg(type)); }
    void rgblayerUpdated(const QString &layer, const QString &profile, int type) override
    {
        add(QStringLiteral("layer %1 %2 %3").arg(layer, profile).arg(type));
    }
    void userUpdateWithType(int type) override { add(QStringLiteral("user %1").arg(type)); }

    QStringList calls() const
    {
        std::lock_guard lock(_mutex);
        return _calls;
    }
    void clear()
    {
        std::lock_guard lock(_mutex);
        _calls.clear();
    }

private:
    void add(const QString &call)
    {
        std::lock_guard lock(_mutex);
        _calls.append(call);
    }
    mutable std::mutex _mutex;
    QStringList _calls;
};

} // namespace qv::test
