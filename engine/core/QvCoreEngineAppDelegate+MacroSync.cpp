// Keeps the macros of products with on-board macro memory in step with the
// device: writes one macro into the device (old copy deleted, created,
// named, filled with its events), deletes one, and reads them all back.
// Each step runs on the previous step's in-process notification, which the
// product's command-queue worker posts and the main thread handles (the
// registry and the managers are the main thread's), and only queues the
// next command; the device plug-ins hear of progress through
// "commandReplyNotification%d".
#include "engine/core/QvCoreEngineAppDelegate.h"

#include "engine/core/MacroHandlerSupport.h"
#include "engine/core/QvDeviceRegistry.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMacroSync, "qv.engine.macrosync")

using namespace EngineRequestKeys;
using namespace EngineHandlerSupport;
using namespace MacroRequestKeys;
using namespace MacroHandlerSupport;

namespace {

constexpr char kMessageID[] = "MessageID";
constexpr char kNumberofMacros[] = "NumberofMacros";
constexpr char kListOfMacros[] = "ListOfMacros";
constexpr char kTheReplyForProfiles[] = "TheReplyForProfiles";
constexpr char kFetchingInProgress[] = "FetchingInProgress";
constexpr char kActiveProfile[] = "ActiveProfile";

// The on-board macro controller's operations.
constexpr int kCreate = 0;
constexpr int kName = 1;
constexpr int kDelete = 2;
constexpr int kCount = 5;
constexpr int kReadName = 6;
constexpr int kReadEvents = 7;
constexpr int kWriteEvents = 8;
constexpr int kNumberList = 9;

// Their answers.
constexpr int kDeleted = 0;
constexpr int kNamed = 10;
constexpr int kCounted = 42;
constexpr int kListed = 43;
constexpr int kCreated = 44;
constexpr int kEventsRead = 45;

// What the plug-ins are told.
constexpr int kMacroCreated = 100;
constexpr int kMacroDeleted = 101;
constexpr int kFetchQueued = 201;

constexpr int kMaxOnBoardMacros = 80;
constexpr int kCommonSettingsOperation = 16;
constexpr quint8 kWiredModeParameter = 0;

QVariantMap statusReply(int messageId)
{
    return {{QLatin1String(kMessageID), messageId}, {QLatin1String(kReturnStatus), true}};
}

QVariantMap fetchReply()
{
    return {{QLatin1String(kMessageID), kFetchQueued}, {QLatin1String(kTheReplyForProfiles), true}};
}

// The on-board state is kept under the product id of the manager's device.
int stateKey(QvDeviceManager *manager, int productId)
{
    const QvDeviceInterface *device = manager->device();
    return device ? device->productID() : productId;
}

QvDeviceInterface *deviceOf(const QVariant &item)
{
    return item.canConvert<QvDeviceInterface *>() ? item.value<QvDeviceInterface *>() : nullptr;
}

} // namespace

void QvCoreEngineAppDelegate::postCommandReplyNotification(int productId, const QVariantMap &userInfo) const
{
    qv::DistributedNotificationCenter::defaultCenter().post(QStringLiteral("commandReplyNotification%1").arg(productId),
                                                           {}, userInfo);
}

void QvCoreEngineAppDelegate::setMacroData(const QVariantMap &data)
{
    startMacroRewrite(data, false);
}

void QvCoreEngineAppDelegate::doRequestFromDevMgrForMacros(const qv::Notification &notification)
{
    startMacroRewrite(notification.userInfo, true);
}

void QvCoreEngineAppDelegate::startMacroRewrite(const QVariantMap &data, bool requireEvents)
{
    const QVariantList devicesData = valueOf(data, kDeviceDataVelmora).toList();
    QvDeviceInterface *device = devicesData.isEmpty() ? nullptr : deviceOf(devicesData.first());
    if (!device || devicesData.size() < 2 || devicesData.at(1).typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap macro = devicesData.at(1).toMap();
    if (!macro.contains(QLatin1String(kMacroName)))
        return;
    const int productId = device->productID();
    const qint32 number = _onBoardMacros.pending(productId, [&](QvPendingOnBoardMacro &pending) {
        pending.pendingMacroId = valueOf(macro, kMacroID).toInt();
        pending.pendingMacroName = valueOf(macro, kMacroName).toString();
        pending.pendingMacroDelete = false;
        const QVariant sequence = valueOf(macro, kSequence);
        pending.pendingMacroData = sequence.isValid() && (!requireEvents || !sequence.toList().isEmpty());
        if (pending.pendingMacroData)
            pending.pendingMacroSequence = sequence.toList();
        return pending.pendingMacroId;
    });
    QvDeviceManager *manager = getDeviceManagerWithPID(productId);
    if (QvDeviceMacroOperations *macros = macroOperations(manager))
        macros->manageDeviceMacroWithData({QVariant::fromValue(device), number}, kDelete);
}

void QvCoreEngineAppDelegate::commandReplyReceived(const qv::Notification &notification)
{
    const QVariantMap &info = notification.userInfo;
    const std::optional<int> productId = productIdFromValue(valueOf(info, kProductID));
    QvDeviceManager *manager = productId ? getDeviceManagerWithPID(*productId) : nullptr;
    QvDeviceMacroOperations *macros = macroOperations(manager);
    if (!macros || !info.contains(QLatin1String(kMessageID)))
        return;
    const int pid = *productId;
    const int key = stateKey(manager, pid);
    const QVariant device = deviceItem(manager->device());
    // Each step takes what it sends out of the pending macro under the lock
    // and sends it afterwards, then tells the plug-ins.
    QVariantList next;
    int operation = -1;
    std::optional<QVariantMap> reply;
    switch (valueOf(info, kMessageID).toInt()) {
    case kDeleted: {
        const bool deleteAwaited = _onBoardMacros.pending(key, [&](QvPendingOnBoardMacro &pending) {
            if (pending.pendingMacroDelete) {
                pending.pendingMacroDelete = false;
                return true;
            }
            if (pending.pendingMacroName) {
                next = {device, pending.pendingMacroId};
                operation = kCreate;
            }
            return false;
        });
        if (deleteAwaited)
            reply = statusReply(kMacroDeleted);
        break;
    }
    case kCreated:
        _onBoardMacros.pending(key, [&](QvPendingOnBoardMacro &pending) {
            if (pending.pendingMacroName) {
                next = {device, pending.pendingMacroId, *pending.pendingMacroName};
                operation = kName;
            }
        });
        reply = statusReply(kMacroCreated);
        break;
    case kNamed:
        _onBoardMacros.pending(key, [&](QvPendingOnBoardMacro &pending) {
            if (pending.pendingMacroData) {
                next = {device, pending.pendingMacroId, pending.pendingMacroSequence};
                operation = kWriteEvents;
                pending.pendingMacroData = false;
            }
        });
        break;
    case kCounted: {
        const int count = valueOf(info, kNumberofMacros).toInt();
        if (count >= 1 && count <= kMaxOnBoardMacros) {
            _onBoardMacros.fetch(key, [](QvOnBoardMacroFetch *fetch) {
                if (fetch)
                    fetch->phase = QvOnBoardMacroFetch::Phase::Listing;
            });
            next = {device};
            operation = kNumberList;
        } else {
            // Nothing to read: the stored macros stay as they are.
            _onBoardMacros.endFetch(key);
            reply = fetchReply();
        }
        break;
    }
    case kListed: {
        const QVariant listed = valueOf(info, kListOfMacros);
        if (listed.isValid()) {
            QList<int> numbers;
            for (const QVariant &number : listed.toList())
                numbers.append(number.toInt());
            _onBoardMacros.fetch(key, [&](QvOnBoardMacroFetch *fetch) {
                if (!fetch)
                    return;
                fetch->phase = QvOnBoardMacroFetch::Phase::ReadingNames;
                fetch->numbers = numbers;
                fetch->names.clear();
            });
            for (const int number : std::as_const(numbers))
                macros->manageDeviceMacroWithData({device, number}, kReadName);
            for (const int number : std::as_const(numbers))
                macros->manageDeviceMacroWithData({device, number}, kReadEvents);
        } else {
            _onBoardMacros.endFetch(key);
        }
        reply = fetchReply();
        break;
    }
    case kEventsRead: {
        if (!info.contains(QLatin1String(kSequence)) || !info.contains(QLatin1String(kMacroID)))
            break;
        // Events of a fetch whose names did not all come are not stored:
        // the stored macros were kept.
        const bool kept = _onBoardMacros.fetch(key, [](QvOnBoardMacroFetch *fetch) {
            return fetch && fetch->phase != QvOnBoardMacroFetch::Phase::Stored;
        });
        if (kept) {
            qCInfo(lcMacroSync) << "events of on-board macro" << valueOf(info, kMacroID) << "of" << pid
                                << "dropped: the fetch is incomplete";
            break;
        }
        (void)macros->addSequenceDataToMacro(valueOf(info, kMacroID).toInt(), manager->device(),
                                             valueOf(info, kSequence));
        break;
    }
    default:
        break;
    }
    if (operation >= 0)
        macros->manageDeviceMacroWithData(next, operation);
    if (reply)
        postCommandReplyNotification(pid, *reply);
}

void QvCoreEngineAppDelegate::createMacroVelmoraReceived(const qv::Notification &notification)
{
    const QVariantMap info = notification.userInfo;
    if (!info.contains(QLatin1String(kMacroName)))
        return;
    const QString name = valueOf(info, kMacroName).toString();
    const QVariant number = valueOf(info, kMacroID);
    const std::optional<int> productId = productIdFromValue(valueOf(info, kProductID));
    QvDeviceManager *manager = productId ? getDeviceManagerWithPID(*productId) : nullptr;

    // During a fetch the names are gathered, and the stored macros are
    // replaced once the last one has come.
    if (manager && macroOperations(manager)) {
        bool complete = false;
        QList<int> numbers;
        QHash<int, QString> names;
        const bool gathered = _onBoardMacros.fetch(stateKey(manager, *productId), [&](QvOnBoardMacroFetch *fetch) {
            if (!fetch || fetch->phase != QvOnBoardMacroFetch::Phase::ReadingNames
                || !fetch->numbers.contains(number.toInt()))
                return false;
            fetch->names.insert(number.toInt(), name);
            for (const int listed : std::as_const(fetch->numbers)) {
                if (!fetch->names.contains(listed))
                    return true;
            }
            fetch->phase = QvOnBoardMacroFetch::Phase::Stored;
            complete = true;
            numbers = fetch->numbers;
            names = fetch->names;
            return true;
        });
        if (complete)
            storeFetchedNames(manager, *productId, numbers, names);
        if (gathered)
            return;
    }

    CreateMacroVelmora({
        {QLatin1String(kMacroContents),
         QVariantMap {{QLatin1String(kMacroName), name}, {QLatin1String(kDelay), 0}, {QLatin1String(kMacroID), number}}},
        {QLatin1String(kIsVelmoraMacro), true},
        {QLatin1String(kProductID), valueOf(info, kProductID)},
    });
}

void QvCoreEngineAppDelegate::storeFetchedNames(QvDeviceManager *manager, int productId, const QList<int> &numbers,
                                                const QHash<int, QString> &names)
{
    DeleteAllMacros(manager);
    QList<int> stored;
    for (const int number : numbers) {
        if (stored.contains(number))
            continue;
        stored.append(number);
        CreateMacroVelmora({
            {QLatin1String(kMacroContents), QVariantMap {{QLatin1String(kMacroName), names.value(number)},
                                                         {QLatin1String(kDelay), 0},
                                                         {QLatin1String(kMacroID), number}}},
            {QLatin1String(kIsVelmoraMacro), true},
            {QLatin1String(kProductID), productId},
        });
    }
}

void QvCoreEngineAppDelegate::CreateMacroVelmora(const QVariantMap &data)
{
    const std::optional<int> productId = productIdFromValue(valueOf(data, kProductID));
    QvDeviceMacroOperations *macros = productId ? macroOperations(getDeviceManagerWithPID(*productId)) : nullptr;
    const QVariantMap contents = valueOf(data, kMacroContents).toMap();
    if (!macros || !contents.contains(QLatin1String(kMacroName)) || contents.contains(QLatin1String(kSequence)))
        return;
    const QString name = valueOf(contents, kMacroName).toString();
    const int delay = valueOf(contents, kDelay).toInt();
    const quint32 index = data.contains(QLatin1String(kIsVelmoraMacro))
                              ? quint32(valueOf(contents, kMacroID).toInt())
                              : quint32(macros->getAllMacros().toList().size());
    (void)macros->createMacroDetails(name, delay, index);
}

void QvCoreEngineAppDelegate::DeleteAllMacros(QvDeviceManager *manager)
{
    if (QvDeviceMacroOperations *macros = macroOperations(manager))
        macros->deleteAllMacro();
}

void QvCoreEngineAppDelegate::FetchAllMacros(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    QvDeviceInterface *device = target->device();
    const int productId = onBoardKey(*target, request);
    const std::optional<int> requested = productIdFromValue(valueOf(request, kProductID));
    const bool wired = requested && isDeviceWiredWithPID(*requested);
    setDeviceMode(0, wired ? kWiredModeParameter : EngineManagerCodes::kDockDeviceModeParameter, device);

    QVariantMap defaults =
        hDevices && requested ? hDevices->objectForKey(QvDeviceRegistry::defaultSettingsKey(*requested)).toMap()
                              : QVariantMap();
    defaults.insert(QLatin1String(kFetchingInProgress), true);
    defaults.insert(QLatin1String(kActiveProfile), 0);
    (void)target->manager->manageDeviceProfilesAndSettingsWithData(QVariantList {defaults, deviceItem(device)},
                                                                   kCommonSettingsOperation);
    // The stored macros are replaced only once the device's have been read.
    _onBoardMacros.startFetch(productId);
    target->macros->manageDeviceMacroWithData({deviceItem(device)}, kCount);
}
