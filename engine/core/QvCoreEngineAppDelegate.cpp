#include "engine/core/QvCoreEngineAppDelegate.h"

#include "Common/QvCoreUtility.h"
#include "engine/core/EngineMessageIds.h"
#include "engine/core/EnginePortNames.h"
#include "engine/core/QvDeviceInterface.h"
#include "engine/core/QvProductPropertyList.h"
#include "engine/core/QvReplyEnvelope.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SerialQueue.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QPointer>

Q_LOGGING_CATEGORY(lcEngineDelegate, "qv.engine.delegate")

namespace {

constexpr char kMacrosCommandReply[] = "MacrosCommandReply";
constexpr char kCreateVelmoraMacro[] = "CreateVelmoraMacro";
constexpr char kMacroHandlerFromDevice[] = "MacroHandlerFromDevice";

constexpr char kProfiles[] = "Profiles";
constexpr char kDeviceSettings[] = "DeviceSettings";
constexpr char kActiveProfile[] = "ActiveProfile";
constexpr char kProfileID[] = "ProfileID";
constexpr char kProductID[] = "ProductID";
constexpr char kSelfInitiated[] = "SelfInitiated";

// The macro side's notifications arrive on the command-queue workers; their
// handlers read the registry and use the managers, which belong to the main
// thread, so they run there (at once when posted on it).
qv::NotificationHandler onMainThread(QvCoreEngineAppDelegate *delegate,
                                     void (QvCoreEngineAppDelegate::*handler)(const qv::Notification &))
{
    const QPointer<QvCoreEngineAppDelegate> self(delegate);
    return [self, handler](const qv::Notification &notification) {
        if (qv::MainQueue::isMainThread()) {
            if (self)
                (self.data()->*handler)(notification);
            return;
        }
        qv::MainQueue::async([self, handler, notification] {
            if (self)
                (self.data()->*handler)(notification);
        });
    };
}

} // namespace

QvCoreEngineAppDelegate::QvCoreEngineAppDelegate(QvCoreEngineServices services, QObject *parent)
    : QObject(parent)
    , _services(std::move(services))
{
    qv::NotificationCenter &center = qv::NotificationCenter::defaultCenter();
    center.addObserver(QLatin1String(kMacrosCommandReply),
                       onMainThread(this, &QvCoreEngineAppDelegate::commandReplyReceived), {}, this);
    center.addObserver(QLatin1String(kCreateVelmoraMacro),
                       onMainThread(this, &QvCoreEngineAppDelegate::createMacroVelmoraReceived), {}, this);
    center.addObserver(QLatin1String(kMacroHandlerFromDevice),
                       onMainThread(this, &QvCoreEngineAppDelegate::doRequestFromDevMgrForMacros), {}, this);
    if (_services.eventParser)
        _services.eventParser->initializeHIDCodeLUT();
    queue = std::make_unique<qv::SerialQueue>(
        QStringLiteral("com.quorvikhub.dataconversion.<QvCoreEngineAppDelegate: 0x%1>")
            .arg(quintptr(this), 0, 16));

    _updaterPoll.setInterval(kUpdaterPollInterval);
    connect(&_updaterPoll, &QTimer::timeout, this, &QvCoreEngineAppDelegate::pollForUpdater);
}

QvCoreEngineAppDelegate::~QvCoreEngineAppDelegate()
{
    _updaterPoll.stop();
    if (serverPort)
        serverPort->stop();
    serverPort.reset();
    hDevices.reset();
    queue.reset(); // the decoding in progress finishes; its dispatch is dropped with this object
    if (_services.eventParser)
        _services.eventParser->destroyHIDCodeLUT();
    qv::NotificationCenter::defaultCenter().removeObservers(this);
    qv::DistributedNotificationCenter::defaultCenter().removeObservers(this);
}

bool QvCoreEngineAppDelegate::isUpdaterRunning() const
{
    return !_services.updater || _services.updater->isUpdaterRunning();
}

void QvCoreEngineAppDelegate::applicationWillFinishLaunching()
{
    if (_launched || _updaterPoll.isActive())
        return;
    if (isUpdaterRunning()) {
        applicationDidFinishLaunching();
        return;
    }
    // A timer rather than a sleep, so that termination is still heard.
    qInfo("QvDeviceEngine: waiting for the updater (%s)", QvUpdaterInterface::kBundleIdentifier);
    _updaterPoll.start();
}

void QvCoreEngineAppDelegate::pollForUpdater()
{
    if (!isUpdaterRunning())
        return;
    _updaterPoll.stop();
    applicationDidFinishLaunching();
}

void QvCoreEngineAppDelegate::applicationDidFinishLaunching()
{
    if (_launched)
        return;
    serverPort = QvIPCMsgPort::initServerWithPortName(QLatin1String(EnginePortNames::kEngine), this);
    if (!serverPort->start()) {
        serverPort.reset();
        qWarning("QvDeviceEngine: cannot serve %s (is another engine running?)", EnginePortNames::kEngine);
        emit launchFailed();
        return;
    }
    qv::DistributedNotificationCenter &center = qv::DistributedNotificationCenter::defaultCenter();
    center.addObserver(QLatin1String(QvUpdaterInterface::kListenInstallUpdate),
                       [this](const qv::Notification &n) { _rcvListenInstallUpdateData(n); }, this, {}, this);
    center.addObserver(QLatin1String(QvUpdaterInterface::kErrorNotification),
                       [this](const qv::Notification &n) { _listenPelluxErrorNotification(n); }, this, {}, this);
    _findInstalledDevices();
    _launched = true;
    qInfo("QvDeviceEngine: serving %s, %d device manager(s)", EnginePortNames::kEngine,
          hDevices ? int(hDevices->managers().size()) : 0);
    emit didFinishLaunching();
}

void QvCoreEngineAppDelegate::applicationWillTerminate()
{
    resetToDefaultForDeviceType(QStringLiteral("Keypad"));
    qv::Clock::current().sleepFor(kTerminationPause);
}

void QvCoreEngineAppDelegate::messageReceivedWithId(qint32 messageId, const QByteArray &data)
{
    queue->async([this, messageId, data] {
        const QVariant decoded = QvCoreUtility::convertDataToDictionary(data);
        QVariantMap request;
        if (decoded.typeId() == QMetaType::QVariantMap)
            request = decoded.toMap();
        QMetaObject::invokeMethod(
            this, [this, messageId, request] { dispatchMessage(messageId, request); }, Qt::QueuedConnection);
    });
}

void QvCoreEngineAppDelegate::dispatchMessage(qint32 messageId, const QVariantMap &request)
{
    const DispatchEntry *entry = handlerForMessageId(messageId);
    if (!entry) {
        // Once per id: a peer repeating a message must not flood the log.
        // Past the cap, ids are no longer remembered nor logged.
        constexpr qsizetype kMaxLoggedUnknownIds = 256;
        if (_loggedUnknownIds.size() < kMaxLoggedUnknownIds && !_loggedUnknownIds.contains(messageId)) {
            _loggedUnknownIds.insert(messageId);
            qCWarning(lcEngineDelegate) << "no handler for message" << messageId << "(further ones not logged)";
        }
        return;
    }
    if (_services.dispatchObserver)
        _services.dispatchObserver(messageId, entry->selector, request);
    (this->*entry->handler)(request);
}

void QvCoreEngineAppDelegate::answerRequest(const QVariantMap &request, qint32 messageId,
                                            const QVariantMap &payload) const
{
    QVariantMap envelope {
        {QLatin1String(QvReplyEnvelope::kPayloadKey), payload},
        {QLatin1String(QvReplyEnvelope::kMessageIdKey), messageId},
    };
    const auto portName = request.find(QLatin1String(QvReplyEnvelope::kPortNameKey));
    if (portName != request.end())
        envelope.insert(portName.key(), portName.value());
    QvReplyEnvelope::sendBackResponse(envelope);
}

std::optional<int> QvCoreEngineAppDelegate::productIdFromValue(const QVariant &value)
{
    bool ok = false;
    qint64 id = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        id = value.toLongLong(&ok);
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        ok = number == double(qint64(number));
        id = qint64(number);
        break;
    }
    case QMetaType::QString:
        id = value.toString().trimmed().toLongLong(&ok, 10);
        break;
    default:
        break;
    }
    if (!ok || id < 0 || id > 0xFFFF)
        return std::nullopt;
    return int(id);
}

void QvCoreEngineAppDelegate::_rcvListenInstallUpdateData(const qv::Notification &notification)
{
    const QVariant installs = notification.userInfo.value(QLatin1String(QvUpdaterInterface::kInstallUpdateArrayKey));
    if (installs.typeId() != QMetaType::QVariantList)
        return;
    const QVariantList list = installs.toList();
    if (list.isEmpty() || list.first().typeId() != QMetaType::QVariantMap)
        return;
    if (list.first().toMap().value(QLatin1String(QvUpdaterInterface::kIsFinishInstallingKey)).toBool())
        _findInstalledDevices();
}

void QvCoreEngineAppDelegate::_listenPelluxErrorNotification(const qv::Notification &notification)
{
    Q_UNUSED(notification);
    if (!hDevices)
        return;
    for (QvDeviceManager *manager : hDevices->managers()) {
        const QVariantMap information = manager->manageProfiles(8).toMap();
        if (!information.contains(QLatin1String(kProfiles)) || !information.contains(QLatin1String(kDeviceSettings)))
            continue;
        QVariant profileId = information.value(QLatin1String(kDeviceSettings)).toMap().value(QLatin1String(kActiveProfile));
        const QVariantList profiles = information.value(QLatin1String(kProfiles)).toList();
        if (!profileId.isValid() && !profiles.isEmpty())
            profileId = profiles.first().toMap().value(QLatin1String(kProfileID));
        QvDeviceInterface *device = manager->device();
        if (!profileId.isValid() || !device)
            continue;
        const QVariant current = device->settings()
                                     .value(QLatin1String(kDeviceSettings))
                                     .toMap()
                                     .value(QLatin1String(kActiveProfile));
        if (profileId.toString() == current.toString())
            continue;
        const QVariantMap request {
            {QLatin1String(kProductID), int(device->productID())},
            {QLatin1String(kProfileID), profileId},
            {QLatin1String(QvReplyEnvelope::kPortNameKey), QStringLiteral("")},
            {QLatin1String(kSelfInitiated), true},
        };
        QvIPCMsgPort::sendToPortNamed(QLatin1String(EnginePortNames::kEngine),
                                      QvCoreUtility::convertDictionaryToData(request),
                                      EngineMessageIds::kSetActiveProfile);
    }
}
