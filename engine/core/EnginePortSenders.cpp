#include "engine/core/EnginePortSenders.h"

#include "engine/core/EnginePortLimits.h"
#include "engine/core/QvIPCMsgPort.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/messageport/MessagePortClient.h"
#include "platform/messageport/MessagePortPath.h"

#include <QLoggingCategory>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

Q_LOGGING_CATEGORY(lcEnginePortSenders, "qv.engine.msgport.send")

namespace {

struct Destination
{
    explicit Destination(const QString &portName)
        : name(portName)
        , queue(QStringLiteral("com.quorvikhub.msgport.") + portName)
    {
    }
    const QString name;
    std::mutex lock;
    // Messages queued or going out, and their bytes still to write.
    int queued = 0;
    qsizetype queuedBytes = 0;
    bool overLogged = false;
    // Used under the lock by a caller while nothing is queued, else only by
    // the queue.
    std::unique_ptr<qv::MessagePortClient> connection;
    // Whether the connection carried a message before the one being sent:
    // a server that went away since may have closed it.
    bool connectionUsed = false;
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

// By the port's socket: a name whose folder changed (another root) is
// another destination.
Destination &destinationFor(const QString &portName)
{
    const QString path = qv::MessagePortPath::socketPath(portName);
    Registry &r = registry();
    const std::lock_guard guard(r.lock);
    auto &destination = r.destinations[path.isEmpty() ? portName : path];
    if (!destination)
        destination = std::make_unique<Destination>(portName);
    return *destination;
}

enum class Outcome {
    Sent,   // all of it written
    Gone,   // the port is not served: the message is dropped
    Waits,  // the rest must wait for room (or for a connection)
};

// The caller's try, without waiting for anything. *written tells how much of
// the message went on the connection, which then carries the rest.
Outcome writeAtOnce(Destination &d, const QByteArray &frames, qsizetype *written)
{
    *written = 0;
    for (;;) {
        const bool reused = d.connection && d.connectionUsed;
        if (!d.connection) {
            auto connection = std::make_unique<qv::MessagePortClient>(d.name, qv::MessagePortClient::NoWait {});
            if (!connection->isValid())
                return connection->connectWouldWait() ? Outcome::Waits : Outcome::Gone;
            d.connection = std::move(connection);
            d.connectionUsed = false;
        }
        bool broken = false;
        *written = d.connection->writeNow(frames, &broken);
        if (!broken) {
            d.connectionUsed = true;
            return *written == frames.size() ? Outcome::Sent : Outcome::Waits;
        }
        // Closed under us: what this connection had of the message is
        // dropped by the receiver with it, so the whole message goes once
        // more on a new connection; a new one that breaks at once means the
        // receiver is gone.
        d.connection.reset();
        *written = 0;
        if (!reused)
            return Outcome::Gone;
    }
}

// The queue's send of the rest of a message, from `at`; waits at most the
// send time-out for each port message.
void writeRest(Destination &d, const EnginePortSenders::Message &message, qsizetype at)
{
    bool retried = false;
    for (;;) {
        if (!d.connection) {
            d.connection = std::make_unique<qv::MessagePortClient>(d.name, QvIPCMsgPort::kSendTimeout);
            d.connectionUsed = false;
            if (!d.connection->isValid()) {
                d.connection.reset();
                return; // the receiver is not running: nothing is queued or retried
            }
        }
        const bool reused = d.connectionUsed;
        const qsizetype started = at;
        qv::MessagePortStatus status = qv::MessagePortStatus::Success;
        for (const qsizetype end : message.frameEnds) {
            if (end <= at)
                continue;
            qsizetype written = 0;
            status = d.connection->writeFrames(QByteArrayView(message.frames).sliced(at, end - at),
                                               QvIPCMsgPort::kSendTimeout, &written);
            at += written;
            if (status != qv::MessagePortStatus::Success)
                break;
        }
        if (status == qv::MessagePortStatus::Success) {
            d.connectionUsed = true;
            return;
        }
        // A port message that timed out is lost, and with it the message:
        // the rest could only make a corrupt one. When part of it went, the
        // connection is given up so that the receiver drops that part.
        if (status == qv::MessagePortStatus::SendTimeout) {
            if (at > 0)
                d.connection.reset();
            return;
        }
        d.connection.reset();
        if (retried || !(reused || started > 0))
            return;
        // A kept connection that the server closed: once more, whole, on a
        // new one.
        retried = true;
        at = 0;
    }
}

} // namespace

void EnginePortSenders::send(const QString &portName, Message message)
{
    if (message.frames.isEmpty())
        return;
    Destination &d = destinationFor(portName);
    std::unique_lock guard(d.lock);
    qsizetype written = 0;
    if (d.queued == 0) {
        if (writeAtOnce(d, message.frames, &written) != Outcome::Waits)
            return;
    } else if (d.queuedBytes + message.frames.size() > EnginePortLimits::kMaxQueuedBytesPerPort) {
        if (!d.overLogged)
            qCWarning(lcEnginePortSenders) << "port" << portName << "does not take its messages; dropping new ones";
        d.overLogged = true;
        return;
    }
    const qsizetype bytes = message.frames.size() - written;
    ++d.queued;
    d.queuedBytes += bytes;
    guard.unlock();
    d.queue.async([&d, message = std::move(message), written, bytes] {
        writeRest(d, message, written);
        const std::lock_guard done(d.lock);
        --d.queued;
        d.queuedBytes -= bytes;
        if (d.queued == 0)
            d.overLogged = false;
    });
}

void EnginePortSenders::waitUntilSent(const QString &portName)
{
    destinationFor(portName).queue.waitUntilIdle();
}
