// Fuzzes the store change payload that other processes post: the bytes are
// the notification's user info as it arrives over the bus. They are read as
// the bus receiver reads them (at most its size limit, a property-list
// dictionary or nothing) and handed, from a foreign sender, to the storage
// object's handler, which reloads the store and tells its delegate. The
// delegate hears a change only when the user info carries "process id" and
// an integer "change key", and then hears exactly that user info; the
// active user stays readable afterwards.
#include "plugins/core-storage/Classes/Classes/QvCoreDataStorage.h"
#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataDelegate.h"

#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using namespace qv;

struct RecordingDelegate : QvCoreDataDelegate
{
    int calls = 0;
    int change = 0;
    QVariantMap changes;
    void coreDataChange(int code, const QVariantMap &info) override
    {
        ++calls;
        change = code;
        changes = info;
    }
};

std::unique_ptr<QTemporaryDir> g_root;
std::unique_ptr<QvCoreDataUtility> g_engine;
std::shared_ptr<QvCoreDataStorage> g_storage;
RecordingDelegate g_delegate;

bool isInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    g_root = std::make_unique<QTemporaryDir>();
    if (!g_root->isValid())
        std::abort();
    qputenv("QV_SHARED_SUPPORT_DIR", g_root->path().toLocal8Bit());
    g_engine = QvCoreDataUtility::create(QvCoreDataUtility::defaultStorePath());
    // Made without an application, so it observes no bus: the fuzzer
    // delivers the notifications itself.
    g_storage = g_engine ? QvCoreDataStorage::create(g_engine.get()) : nullptr;
    if (!g_storage || g_storage->createNewUser(QStringLiteral("u")) != 0
        || g_storage->switchToUser(QStringLiteral("u")) != 0)
        std::abort();
    g_storage->setDelegate(&g_delegate);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (bytes.size() > DistributedNotificationCenter::kMaxUserInfoBytes)
        return 0;
    QVariantMap userInfo;
    if (!bytes.isEmpty()) {
        const QVariant decoded = PropertyList::decode(bytes);
        if (decoded.metaType().id() != QMetaType::QVariantMap)
            return 0;
        userInfo = decoded.toMap();
    }
    (void)g_storage->getActiveUserObject();
    g_delegate.calls = 0;
    g_storage->coreDataChange(Notification {QLatin1String(kCoreDataChangeNotification), QVariant(), userInfo,
                                            QStringLiteral(":1.4242")});
    const bool announced = userInfo.contains(QLatin1String(kCoreDataProcessIdKey))
        && isInteger(userInfo.value(QLatin1String(kCoreDataChangeKey)));
    if (g_delegate.calls > 1 || (g_delegate.calls == 1) > announced)
        std::abort();
    if (g_delegate.calls == 1 && g_delegate.changes != userInfo)
        std::abort();
    if (!g_storage->getActiveUser())
        std::abort();
    return 0;
}
