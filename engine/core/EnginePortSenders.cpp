#include "engine/core/EnginePortSenders.h"

#include "engine/core/EnginePortLimits.h"
#include "platform/foundation/SerialQueue.h"

#include <QLoggingCategory>

#include <map>
#include <memory>
#include <mutex>

Q_LOGGING_CATEGORY(lcEnginePortSenders, "qv.engine.msgport.send")

namespace {

struct Destination
{
    explicit Destination(const QString &portName)
        : queue(QStringLiteral("com.quorvikhub.msgport.") + portName)
    {
    }
    qsizetype queuedBytes = 0; // guarded by the registry's lock
    bool overLogged = false;
    qv::SerialQueue queue;
};

struct Registry
{
    std::mutex lock;
    std::map<QString, std::unique_ptr<Destination>> destinations;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

Destination &destinationFor(const QString &portName)
{
    Registry &r = registry();
    const std::lock_guard guard(r.lock);
    auto &destination = r.destinations[portName];
    if (!destination)
        destination = std::make_unique<Destination>(portName);
    return *destination;
}

} // namespace

void EnginePortSenders::sendSerially(const QString &portName, qsizetype bytes, std::function<void()> send)
{
    Registry &r = registry();
    Destination &destination = destinationFor(portName);
    {
        const std::lock_guard guard(r.lock);
        if (destination.queuedBytes > 0 && destination.queuedBytes + bytes > EnginePortLimits::kMaxQueuedBytesPerPort) {
            if (!destination.overLogged)
                qCWarning(lcEnginePortSenders) << "port" << portName << "does not take its messages; dropping new ones";
            destination.overLogged = true;
            return;
        }
        destination.queuedBytes += bytes;
    }
    destination.queue.async([&r, &destination, bytes, send = std::move(send)] {
        send();
        const std::lock_guard guard(r.lock);
        destination.queuedBytes -= bytes;
        if (destination.queuedBytes == 0)
            destination.overLogged = false;
    });
}

void EnginePortSenders::waitUntilSent(const QString &portName)
{
    destinationFor(portName).queue.waitUntilIdle();
}
