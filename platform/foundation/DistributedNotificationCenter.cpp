#include "platform/foundation/DistributedNotificationCenter.h"

#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDebug>
#include <QThread>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace qv {

namespace {

// One per delivery thread, living on it: QtDBus hands each signal to it on
// that thread's event loop, and it passes it to the observers of that
// thread, kept in a notification centre (registration order, and the
// removal rules: never called once removal returned).
class Receiver : public QObject
{
    Q_OBJECT
public:
    NotificationCenter center;
    int observers = 0; // guarded by the owning Impl's mutex

    void watch(const QString &name)
    {
        std::lock_guard lock(m_mutex);
        m_names.insert(name);
    }
    void unwatch(const QString &name)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_names.find(name);
        if (it != m_names.end())
            m_names.erase(it);
    }

public slots:
    void onPosted(const QDBusMessage &message);

private:
    bool wants(const QString &name) const
    {
        std::lock_guard lock(m_mutex);
        return m_names.contains(QString()) || m_names.contains(name);
    }

    mutable std::mutex m_mutex;
    std::multiset<QString> m_names; // observed names, empty for all
};

void Receiver::onPosted(const QDBusMessage &message)
{
    // QtDBus matched path, interface and member; the rest is checked here.
    // Signals reach us only over our own session bus, which admits this
    // user alone; the sender must be a client of it (a unique name).
    if (message.type() != QDBusMessage::SignalMessage
        || message.signature() != QLatin1String(DistributedNotificationCenter::kDBusSignature)
        || !message.service().startsWith(QLatin1Char(':')))
        return;
    const QList<QVariant> args = message.arguments();
    if (args.size() != 3)
        return;
    const QString name = args.at(0).toString();
    if (!wants(name))
        return;
    const QString object = args.at(1).toString();

    const QByteArray bytes = args.at(2).toByteArray();
    if (bytes.size() > DistributedNotificationCenter::kMaxUserInfoBytes) {
        qWarning() << "DistributedNotificationCenter: dropped" << name << "from" << message.service()
                   << "- user info of" << bytes.size() << "bytes is too large";
        return;
    }
    QVariantMap userInfo;
    if (!bytes.isEmpty()) {
        QString error;
        const QVariant decoded = PropertyList::decode(bytes, &error);
        if (decoded.metaType().id() != QMetaType::QVariantMap) {
            qWarning() << "DistributedNotificationCenter: dropped" << name << "from" << message.service()
                       << "- unreadable user info" << error;
            return;
        }
        userInfo = decoded.toMap();
    }
    center.post(Notification{name, object.isEmpty() ? QVariant() : QVariant(object), userInfo, message.service()});
}

// Receivers are deleted on their own thread.
std::shared_ptr<Receiver> makeReceiver()
{
    return std::shared_ptr<Receiver>(new Receiver, [](Receiver *r) { r->deleteLater(); });
}

struct Entry
{
    QString name;
    const void *owner = nullptr;
    std::shared_ptr<Receiver> receiver;
    QMetaObject::Connection contextWatch;
};

} // namespace

struct DistributedNotificationCenter::Impl
{
    QDBusConnection bus{QString()};
    std::mutex mutex;
    std::map<ObserverId, Entry> entries;
    std::vector<std::shared_ptr<Receiver>> receivers;

    bool connectReceiver(Receiver *receiver)
    {
        return bus.connect(QString(), QLatin1String(kDBusPath), QLatin1String(kDBusInterface),
                           QLatin1String(kDBusSignal), receiver, SLOT(onPosted(QDBusMessage)));
    }
    void disconnectReceiver(Receiver *receiver)
    {
        bus.disconnect(QString(), QLatin1String(kDBusPath), QLatin1String(kDBusInterface),
                       QLatin1String(kDBusSignal), receiver, SLOT(onPosted(QDBusMessage)));
    }

    // Finds or makes the receiver for a thread; called locked.
    std::shared_ptr<Receiver> receiverFor(QThread *thread)
    {
        for (const auto &r : receivers) {
            if (r->thread() == thread)
                return r;
        }
        auto receiver = makeReceiver();
        if (thread != QThread::currentThread())
            receiver->moveToThread(thread);
        if (!connectReceiver(receiver.get())) {
            qWarning() << "DistributedNotificationCenter: cannot observe:" << bus.lastError().message();
            return {};
        }
        // The bus adds the match rule asynchronously; one round trip on the
        // same connection makes sure it is in force before we go on.
        bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                QStringLiteral("/org/freedesktop/DBus"),
                                                QStringLiteral("org.freedesktop.DBus"),
                                                QStringLiteral("GetId")),
                 QDBus::Block, 5000);
        receivers.push_back(receiver);
        return receiver;
    }

    template<typename Pred>
    void remove(Pred pred)
    {
        std::vector<std::pair<ObserverId, Entry>> gone;
        std::vector<std::shared_ptr<Receiver>> unused;
        {
            std::lock_guard lock(mutex);
            for (auto it = entries.begin(); it != entries.end();) {
                if (pred(it->first, it->second)) {
                    Receiver *r = it->second.receiver.get();
                    if (--r->observers == 0) {
                        const auto pos = std::find_if(receivers.begin(), receivers.end(),
                                                      [r](const auto &p) { return p.get() == r; });
                        unused.push_back(std::move(*pos));
                        receivers.erase(pos);
                    }
                    gone.emplace_back(it->first, std::move(it->second));
                    it = entries.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Unlocked: removal may wait for a handler running on another thread.
        for (auto &[id, entry] : gone) {
            QObject::disconnect(entry.contextWatch);
            entry.receiver->center.removeObserver(id);
            entry.receiver->unwatch(entry.name);
        }
        for (const auto &r : unused)
            disconnectReceiver(r.get());
    }
};

DistributedNotificationCenter::DistributedNotificationCenter() : d(std::make_unique<Impl>())
{
    if (QCoreApplication::instance())
        d->bus = QDBusConnection::sessionBus();
    else
        qWarning("DistributedNotificationCenter: no application object, not connected");
}

DistributedNotificationCenter::~DistributedNotificationCenter()
{
    d->remove([](ObserverId, const Entry &) { return true; });
}

DistributedNotificationCenter &DistributedNotificationCenter::defaultCenter()
{
    static auto *center = new DistributedNotificationCenter; // lives until exit
    return *center;
}

bool DistributedNotificationCenter::isConnected() const
{
    return d->bus.isConnected();
}

QString DistributedNotificationCenter::uniqueName() const
{
    return d->bus.isConnected() ? d->bus.baseService() : QString();
}

bool DistributedNotificationCenter::post(const QString &name, const QString &object,
                                         const QVariantMap &userInfo)
{
    return send(QString(), name, object, userInfo);
}

bool DistributedNotificationCenter::postTo(const QString &receiver, const QString &name, const QString &object,
                                           const QVariantMap &userInfo)
{
    if (receiver.isEmpty())
        return false;
    return send(receiver, name, object, userInfo);
}

bool DistributedNotificationCenter::send(const QString &receiver, const QString &name, const QString &object,
                                         const QVariantMap &userInfo)
{
    if (name.isEmpty() || name.contains(QChar(0)) || object.contains(QChar(0))) {
        qWarning() << "DistributedNotificationCenter: refused to post a bad name" << name;
        return false;
    }
    if (!isConnected())
        return false;
    QByteArray bytes;
    if (!userInfo.isEmpty()) {
        QString error;
        bytes = PropertyList::toBinary(userInfo, &error);
        if (bytes.isEmpty()) {
            qWarning() << "DistributedNotificationCenter: cannot post" << name << "-" << error;
            return false;
        }
        if (bytes.size() > kMaxUserInfoBytes) {
            qWarning() << "DistributedNotificationCenter: cannot post" << name << "- user info of"
                       << bytes.size() << "bytes is too large";
            return false;
        }
    }
    QDBusMessage message = receiver.isEmpty()
        ? QDBusMessage::createSignal(QLatin1String(kDBusPath), QLatin1String(kDBusInterface),
                                     QLatin1String(kDBusSignal))
        : QDBusMessage::createTargetedSignal(receiver, QLatin1String(kDBusPath), QLatin1String(kDBusInterface),
                                             QLatin1String(kDBusSignal));
    message << name << object << bytes;
    return d->bus.send(message);
}

ObserverId DistributedNotificationCenter::addObserver(const QString &name, NotificationHandler handler,
                                                      QObject *context, const QString &object,
                                                      const void *owner)
{
    if (!handler || !isConnected())
        return 0;

    QThread *thread = context ? context->thread() : QThread::currentThread();
    if (!context && !thread->eventDispatcher())
        thread = QCoreApplication::instance()->thread(); // no event loop here would ever deliver

    ObserverId id = 0;
    {
        std::lock_guard lock(d->mutex);
        std::shared_ptr<Receiver> receiver = d->receiverFor(thread);
        if (!receiver)
            return 0;
        receiver->watch(name);
        id = receiver->center.addObserver(name, std::move(handler),
                                          object.isEmpty() ? QVariant() : QVariant(object));
        ++receiver->observers;
        d->entries.emplace(id, Entry{name, owner, std::move(receiver), {}});
    }
    if (context) {
        Impl *impl = d.get();
        const QMetaObject::Connection watch = QObject::connect(context, &QObject::destroyed, [impl, id] {
            impl->remove([id](ObserverId key, const Entry &) { return key == id; });
        });
        std::lock_guard lock(d->mutex);
        const auto it = d->entries.find(id);
        if (it != d->entries.end())
            it->second.contextWatch = watch;
        else
            QObject::disconnect(watch); // removed meanwhile
    }
    return id;
}

void DistributedNotificationCenter::removeObserver(ObserverId id)
{
    if (id != 0)
        d->remove([id](ObserverId key, const Entry &) { return key == id; });
}

void DistributedNotificationCenter::removeObservers(const void *owner)
{
    if (owner)
        d->remove([owner](ObserverId, const Entry &e) { return e.owner == owner; });
}

} // namespace qv

#include "DistributedNotificationCenter.moc"
