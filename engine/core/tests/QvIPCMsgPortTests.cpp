// EngineMessage ports over real sockets: the chunk bytes on the wire, the
// engine's reassembly rules, each connection's messages kept apart, the
// limits on what one peer may hold, endpoint roles, detached serving, absent
// or stalled receivers and many concurrent senders.
#include "engine/core/EngineMessage.h"
#include "engine/core/EngineMessageChunk.h"
#include "engine/core/EnginePortLimits.h"
#include "engine/core/QvIPCMsgPort.h"
#include "engine/core/QvIPCMsgPortDelegate.h"
#include "engine/core/tests/PortTestSupport.h"
#include "platform/foundation/PropertyList.h"
#include "platform/messageport/MessagePortClient.h"
#include "platform/messageport/MessagePortPath.h"
#include "platform/messageport/MessagePortServer.h"

#include <QProcess>
#include <QThread>

#include <mutex>
#include <set>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;
using porttest::offMainThread;
using porttest::spinUntil;

namespace {

struct Delivery
{
    qint32 messageId;
    QByteArray payload;
    bool operator==(const Delivery &) const = default;
};

void PrintTo(const Delivery &d, std::ostream *os)
{
    *os << "{" << d.messageId << ", \"" << d.payload.left(40).toStdString() << "\"}";
}

class RecordingDelegate : public QvIPCMsgPortDelegate
{
public:
    void messageReceivedWithId(qint32 messageId, const QByteArray &data) override
    {
        const std::lock_guard guard(lock);
        deliveries.push_back({messageId, data});
        threads.push_back(QThread::currentThread());
        if (onMessage)
            onMessage();
    }
    size_t count() const
    {
        const std::lock_guard guard(lock);
        return deliveries.size();
    }

    mutable std::mutex lock;
    std::vector<Delivery> deliveries;
    std::vector<QThread *> threads;
    std::function<void()> onMessage;
};

// Raw port messages as they arrive, for checking the chunk bytes.
class ChunkRecorder
{
public:
    explicit ChunkRecorder(const QString &name)
        : server(qv::MessagePortServer::create(name, [this](qint32 id, const QByteArray &bytes) {
            chunks.push_back({id, bytes});
        }))
    {
    }
    std::unique_ptr<qv::MessagePortServer> server;
    std::vector<Delivery> chunks;
};

QByteArray patterned(qsizetype size, int seed = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed * 7 + (i >> 8)) & 0xff);
    return bytes;
}

QByteArray chunk(qint64 flag, const QByteArray &slice)
{
    return qv::PropertyList::toBinary(QVariantMap {{"qvdata", slice}, {"qvcontflag", flag}});
}

class QvIPCMsgPortTest : public ::testing::Test
{
protected:
    porttest::PrivateRoot m_root;
};

// Chunks as sent for payload sizes around the slice boundary.
TEST_F(QvIPCMsgPortTest, PayloadIsCutInto32768ByteChunksWithFlags)
{
    struct Row
    {
        qsizetype size;
        std::vector<qint64> flags;
    };
    const Row rows[] = {
        {1, {0}},
        {32767, {0}},
        {32768, {0}},
        {32769, {2, 0}},
        {65536, {2, 0}},
        {65537, {2, 1, 0}},
        {100000, {2, 1, 1, 0}},
    };
    ChunkRecorder recorder(QStringLiteral("Wire"));
    ASSERT_TRUE(recorder.server);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.size);
        recorder.chunks.clear();
        const QByteArray payload = patterned(row.size);
        offMainThread([&] { QvIPCMsgPort::sendToPortNamed(QStringLiteral("Wire"), payload, 42); });
        ASSERT_TRUE(spinUntil([&] { return recorder.chunks.size() == row.flags.size(); }));

        std::vector<qint64> flags;
        QByteArray joined;
        for (size_t i = 0; i < recorder.chunks.size(); ++i) {
            const Delivery &c = recorder.chunks[i];
            EXPECT_EQ(c.messageId, 42);
            qv::PlistFormat format = qv::PlistFormat::Xml;
            const QVariantMap map = qv::PropertyList::decode(c.payload, nullptr, &format).toMap();
            EXPECT_EQ(format, qv::PlistFormat::Binary);
            EXPECT_EQ(map.keys(), QStringList({"qvcontflag", "qvdata"}));
            EXPECT_EQ(map.value("qvdata").metaType().id(), QMetaType::QByteArray);
            EXPECT_EQ(map.value("qvcontflag").metaType().id(), QMetaType::LongLong);
            const QByteArray slice = map.value("qvdata").toByteArray();
            const bool last = i + 1 == recorder.chunks.size();
            if (!last) {
                EXPECT_EQ(slice.size(), 32768);
            }
            flags.push_back(map.value("qvcontflag").toLongLong());
            joined += slice;
        }
        EXPECT_EQ(flags, row.flags);
        EXPECT_EQ(joined, payload);
    }
}

// A chunk is written directly: its bytes are the codec's for the same
// dictionary. It reads back, and so does a chunk in any other layout.
TEST_F(QvIPCMsgPortTest, ChunkBytesAreTheCodecsAndReadBack)
{
    for (const qsizetype size : {1, 14, 15, 200, 219, 220, 255, 256, 4000, 32767, 32768}) {
        for (const auto flag : {EngineMessageChunk::Last, EngineMessageChunk::Middle, EngineMessageChunk::First}) {
            SCOPED_TRACE(testing::Message() << size << " bytes, flag " << qint64(flag));
            const QByteArray slice = patterned(size, int(size) + int(flag));
            const QByteArray bytes = EngineMessageChunk::encode(slice, flag);
            EXPECT_EQ(bytes, chunk(flag, slice));
            const EngineMessageChunk read = EngineMessageChunk::decode(bytes);
            EXPECT_EQ(read.data, slice);
            EXPECT_EQ(read.flag, std::optional<qint64>(flag));
        }
    }
    struct Row
    {
        const char *what;
        QByteArray bytes;
        QByteArray data;
        std::optional<qint64> flag;
    };
    const QByteArray whole = chunk(1, "abc");
    const Row rows[] = {
        {"XML", qv::PropertyList::toXml(QVariantMap {{"qvdata", QByteArray("abc")}, {"qvcontflag", 1}}), "abc", 1},
        {"another entry", qv::PropertyList::toBinary(QVariantMap {{"qvdata", QByteArray("abc")}, {"qvcontflag", 2}, {"x", 1}}),
         "abc", 2},
        {"a wide flag", chunk(70000, "abc"), "abc", 70000},
        {"a negative flag", chunk(-1, "abc"), "abc", -1},
        {"no flag", qv::PropertyList::toBinary(QVariantMap {{"qvdata", QByteArray("abc")}}), "abc", std::nullopt},
        {"a text flag", qv::PropertyList::toBinary(QVariantMap {{"qvdata", QByteArray("abc")}, {"qvcontflag", "1"}}),
         "abc", std::nullopt},
        {"cut short", whole.chopped(1), {}, std::nullopt},
        {"not a property list", "qvdata", {}, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const EngineMessageChunk read = EngineMessageChunk::decode(row.bytes);
        EXPECT_EQ(read.data, row.data);
        EXPECT_EQ(read.flag, row.flag);
    }
}

// Messages to a port go on the one connection this process keeps to it;
// once its server has gone and another serves the name, a new one is made.
TEST_F(QvIPCMsgPortTest, MessagesShareAKeptConnectionMadeAgainForANewServer)
{
    for (int server = 0; server < 2; ++server) {
        SCOPED_TRACE(server);
        ChunkRecorder recorder(QStringLiteral("Kept"));
        ASSERT_TRUE(recorder.server);
        offMainThread([] {
            for (int i = 0; i < 3; ++i)
                QvIPCMsgPort::sendToPortNamed(QStringLiteral("Kept"), patterned(100 + i, i), i);
            QvIPCMsgPort::waitUntilSent(QStringLiteral("Kept"));
        });
        ASSERT_TRUE(spinUntil([&] { return recorder.chunks.size() == 3; }));
        EXPECT_EQ(recorder.server->connectionCount(), 1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(recorder.chunks[size_t(i)].messageId, i);
            EXPECT_EQ(EngineMessageChunk::decode(recorder.chunks[size_t(i)].payload).data, patterned(100 + i, i));
        }
    }
}

TEST_F(QvIPCMsgPortTest, EmptyPayloadSendsNothing)
{
    ChunkRecorder recorder(QStringLiteral("Quiet"));
    ASSERT_TRUE(recorder.server);
    offMainThread([] {
        QvIPCMsgPort::sendToPortNamed(QStringLiteral("Quiet"), QByteArray(), 1);
        QvIPCMsgPort::sendToPortNamed(QStringLiteral("Quiet"), chunk(0, "marker"), 2);
    });
    ASSERT_TRUE(spinUntil([&] { return !recorder.chunks.empty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder.chunks.size(), 1u);
    EXPECT_EQ(recorder.chunks[0].messageId, 2);
}

// The engine's reading of chunk sequences, sent raw over the port.
TEST_F(QvIPCMsgPortTest, ServerReassemblesByTheContinuationFlag)
{
    struct Row
    {
        const char *name;
        std::vector<std::pair<qint32, QByteArray>> sent;
        std::vector<Delivery> expected;
    };
    const QByteArray noFlag = qv::PropertyList::toBinary(QVariantMap {{"qvdata", QByteArray("cd")}});
    const Row rows[] = {
        {"single last chunk", {{7, chunk(0, "abc")}}, {{7, "abc"}}},
        {"first, middle, last", {{7, chunk(2, "ab")}, {7, chunk(1, "cd")}, {7, chunk(0, "ef")}}, {{7, "abcdef"}}},
        {"a first chunk discards a half message",
         {{1, chunk(2, "old")}, {1, chunk(1, "er")}, {2, chunk(2, "new")}, {2, chunk(0, "!")}},
         {{2, "new!"}}},
        {"a chunk without flag ends the message", {{3, chunk(2, "ab")}, {3, noFlag}}, {{3, "abcd"}}},
        {"an unknown flag ends the message", {{3, chunk(2, "ab")}, {3, chunk(7, "cd")}}, {{3, "abcd"}}},
        {"an undecodable chunk ends the message", {{4, chunk(2, "ab")}, {4, "not a plist"}}, {{4, "ab"}}},
        {"the last chunk's id names the message",
         {{10, chunk(2, "a")}, {11, chunk(1, "b")}, {12, chunk(0, "c")}},
         {{12, "abc"}}},
        {"chunks without a first one are dropped up to the end of their run",
         {{5, chunk(1, "x")}, {5, chunk(1, "y")}, {5, chunk(0, "z")}, {6, chunk(0, "next")}},
         {{6, "next"}}},
        {"a first chunk ends a run without one", {{5, chunk(1, "x")}, {6, chunk(2, "ne")}, {6, chunk(0, "w")}},
         {{6, "new"}}},
        {"two messages in a row", {{1, chunk(0, "one")}, {2, chunk(2, "tw")}, {2, chunk(0, "o")}},
         {{1, "one"}, {2, "two"}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingDelegate delegate;
        const auto port = QvIPCMsgPort::initServerWithPortName(QStringLiteral("Engine"), &delegate);
        ASSERT_TRUE(port->start());
        offMainThread([&] {
            qv::MessagePortClient client(QStringLiteral("Engine"));
            for (const auto &[id, bytes] : row.sent)
                ASSERT_EQ(client.sendRequest(id, bytes, 5s, 5s), qv::MessagePortStatus::Success);
        });
        EXPECT_EQ(delegate.deliveries, row.expected);
    }
}

TEST_F(QvIPCMsgPortTest, WholeMessagesReachTheDelegate)
{
    RecordingDelegate delegate;
    const auto port = QvIPCMsgPort::initServerWithPortName(QStringLiteral("Engine"), &delegate);
    ASSERT_TRUE(port->start());
    std::vector<Delivery> sent;
    for (qsizetype size : {qsizetype(1), qsizetype(32768), qsizetype(32769), qsizetype(1024 * 1024 + 5)})
        sent.push_back({qint32(size % 1000), patterned(size, int(size))});
    offMainThread([&] {
        for (const Delivery &d : sent)
            QvIPCMsgPort::sendToPortNamed(QStringLiteral("Engine"), d.payload, d.messageId);
    });
    ASSERT_TRUE(spinUntil([&] { return delegate.count() == sent.size(); }));
    EXPECT_EQ(delegate.deliveries, sent);
    for (QThread *thread : delegate.threads)
        EXPECT_EQ(thread, QThread::currentThread());
}

// Without one sender per port, chunks of messages sent at once from
// different threads would mix in the receiver's single buffer.
TEST_F(QvIPCMsgPortTest, ConcurrentMultiChunkSendersAllArriveWhole)
{
    RecordingDelegate delegate;
    const auto port = QvIPCMsgPort::initServerWithPortName(QStringLiteral("Busy"), &delegate);
    ASSERT_TRUE(port->start());
    constexpr int kThreads = 8;
    constexpr int kPerThread = 6;
    std::set<QByteArray> expected;
    std::vector<std::vector<QByteArray>> work(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        for (int m = 0; m < kPerThread; ++m) {
            // Larger than a socket buffer, so the receiver reads each in parts.
            QByteArray payload = patterned(400000 + 997 * m + 13 * t, t * 100 + m);
            payload.prepend(QByteArray::number(t * 100 + m) + ':');
            work[t].push_back(payload);
            expected.insert(payload);
        }
    }
    std::vector<std::thread> senders;
    std::atomic<int> done {0};
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            for (const QByteArray &payload : work[t])
                QvIPCMsgPort::sendToPortNamed(QStringLiteral("Busy"), payload, t);
            ++done;
        });
    }
    const bool all = spinUntil([&] { return done == kThreads && delegate.count() >= expected.size(); });
    for (auto &sender : senders)
        sender.join();
    ASSERT_TRUE(all) << delegate.count() << " of " << expected.size();
    std::set<QByteArray> arrived;
    for (const Delivery &d : delegate.deliveries)
        arrived.insert(d.payload);
    EXPECT_EQ(delegate.deliveries.size(), expected.size());
    EXPECT_TRUE(arrived == expected);
}

TEST_F(QvIPCMsgPortTest, EndpointRolesAreKept)
{
    RecordingDelegate delegate;
    const auto server = QvIPCMsgPort::initServerWithPortName(QStringLiteral("Roles"), &delegate);
    const auto client = QvIPCMsgPort::initClientWithPortName(QStringLiteral("Roles"));
    EXPECT_TRUE(server->isServer());
    EXPECT_FALSE(client->isServer());
    EXPECT_FALSE(client->start());
    EXPECT_FALSE(client->startDetached());
    EXPECT_FALSE(client->isStarted());

    ASSERT_TRUE(server->start());
    EXPECT_FALSE(server->start());
    EXPECT_FALSE(server->startDetached());
    offMainThread([&] {
        server->sendData(chunk(0, "ignored"), 1); // a server does not send
        client->sendData(QByteArray("sent"), 2);
    });
    ASSERT_TRUE(spinUntil([&] { return delegate.count() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(delegate.deliveries, (std::vector<Delivery> {{2, "sent"}}));

    server->stop();
    EXPECT_FALSE(server->isStarted());
    server->stop();
    EXPECT_FALSE(qv::MessagePortClient(QStringLiteral("Roles")).isValid());
    EXPECT_TRUE(server->start()); // again after a stop
}

TEST_F(QvIPCMsgPortTest, DetachedServerDeliversOnItsOwnThreadAndRestarts)
{
    RecordingDelegate delegate;
    const auto port = QvIPCMsgPort::initServerWithPortName(QStringLiteral("Detached"), &delegate);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(port->startDetached());
        EXPECT_TRUE(port->isStarted());
        EXPECT_TRUE(port->isDetached());
        // No event loop runs here: the port's own thread does the work.
        QvIPCMsgPort::sendToPortNamed(QStringLiteral("Detached"), patterned(70000, round), round);
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (delegate.count() < size_t(round + 1) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(delegate.count(), size_t(round + 1));
        EXPECT_EQ(delegate.deliveries.back(), (Delivery {round, patterned(70000, round)}));
        EXPECT_NE(delegate.threads.back(), QThread::currentThread());
        port->stop();
        EXPECT_FALSE(port->isStarted());
        EXPECT_FALSE(qv::MessagePortClient(QStringLiteral("Detached")).isValid());
    }
}

// A static port is destroyed after the application object, when no event
// reaches its thread any more: it still stops at once.
TEST_F(QvIPCMsgPortTest, DetachedPortDestroyedAfterTheApplicationStops)
{
    QProcess peer;
    peer.start(QStringLiteral(QV_LATE_PORT_PEER), {});
    ASSERT_TRUE(peer.waitForStarted(10000));
    const bool ended = peer.waitForFinished(20000);
    if (!ended) {
        peer.kill();
        peer.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << "the port did not stop";
    EXPECT_EQ(peer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(peer.exitCode(), 0);
}

TEST_F(QvIPCMsgPortTest, StopFromTheDelegateEndsServing)
{
    for (const bool detached : {false, true}) {
        SCOPED_TRACE(detached);
        RecordingDelegate delegate;
        const auto port = QvIPCMsgPort::initServerWithPortName(QStringLiteral("SelfStop"), &delegate);
        delegate.onMessage = [&] { port->stop(); };
        ASSERT_TRUE(detached ? port->startDetached() : port->start());
        offMainThread([] {
            qv::MessagePortClient client(QStringLiteral("SelfStop"));
            for (int i = 0; i < 3; ++i)
                (void)client.send(i, chunk(0, "x"), 5s);
        });
        ASSERT_TRUE(spinUntil([&] { return delegate.count() > 0; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(delegate.count(), 1u);
        EXPECT_FALSE(port->isStarted());
        EXPECT_TRUE(spinUntil([] { return !qv::MessagePortClient(QStringLiteral("SelfStop")).isValid(); }));
    }
}

TEST_F(QvIPCMsgPortTest, NameServedByAnotherEndpointCannotBeTaken)
{
    RecordingDelegate delegate;
    const auto first = QvIPCMsgPort::initServerWithPortName(QStringLiteral("Once"), &delegate);
    const auto second = QvIPCMsgPort::initServerWithPortName(QStringLiteral("Once"), &delegate);
    ASSERT_TRUE(first->start());
    EXPECT_FALSE(second->start());
    EXPECT_FALSE(second->startDetached());
    EXPECT_FALSE(second->isStarted());
}

TEST_F(QvIPCMsgPortTest, SendingToAReceiverThatIsNotRunningDoesNothing)
{
    const auto started = std::chrono::steady_clock::now();
    QvIPCMsgPort::sendToPortNamed(QStringLiteral("Absent"), patterned(100000), 3);

    // A socket left by a receiver that crashed.
    ASSERT_TRUE(qv::MessagePortPath::preparePrivateFolder());
    sockaddr_un address {};
    ASSERT_TRUE(qv::MessagePortPath::address(QStringLiteral("Crashed"), &address));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    QvIPCMsgPort::sendToPortNamed(QStringLiteral("Crashed"), patterned(100000), 3);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
}

// Two senders at once, and one that gave up after its first chunk: each
// connection's chunks make their own message.
TEST_F(QvIPCMsgPortTest, EachConnectionsChunksAreReassembledApart)
{
    RecordingDelegate delegate;
    const auto port = QvIPCMsgPort::initServerWithPortName(QStringLiteral("Engine"), &delegate);
    ASSERT_TRUE(port->start());
    const auto request = [](int productId) {
        return qv::PropertyList::toBinary(QVariantMap {{"ProductID", productId}, {"Padding", patterned(40000, productId)}});
    };
    const QByteArray first = request(0x1111);
    const QByteArray second = request(0x2222);
    const QList<QByteArray> firstChunks = EngineMessage::chunksForPayload(first);
    const QList<QByteArray> secondChunks = EngineMessage::chunksForPayload(second);
    ASSERT_EQ(firstChunks.size(), 2);
    ASSERT_EQ(secondChunks.size(), 2);
    offMainThread([&] {
        const QString name = QStringLiteral("Engine");
        {
            qv::MessagePortClient quitter(name);
            ASSERT_EQ(quitter.sendRequest(9, chunk(2, "abandoned"), 5s, 5s), qv::MessagePortStatus::Success);
        }
        qv::MessagePortClient a(name);
        qv::MessagePortClient b(name);
        ASSERT_EQ(a.sendRequest(1, firstChunks[0], 5s, 5s), qv::MessagePortStatus::Success);
        ASSERT_EQ(b.sendRequest(2, secondChunks[0], 5s, 5s), qv::MessagePortStatus::Success);
        ASSERT_EQ(a.sendRequest(1, firstChunks[1], 5s, 5s), qv::MessagePortStatus::Success);
        ASSERT_EQ(b.sendRequest(2, secondChunks[1], 5s, 5s), qv::MessagePortStatus::Success);
    });
    EXPECT_EQ(delegate.deliveries, (std::vector<Delivery> {{1, first}, {2, second}}));
}

TEST_F(QvIPCMsgPortTest, MessageOverItsLimitIsDroppedWholeAndItsSenderCutOff)
{
    RecordingDelegate delegate;
    const auto port = QvIPCMsgPort::initServerWithPortName(QStringLiteral("Engine"), &delegate);
    ASSERT_TRUE(port->start());
    const QByteArray slice(EngineMessageChunk::kMaxSliceSize, 's');
    const qsizetype fitting = EnginePortLimits::kMaxMessageSize / slice.size();
    qsizetype taken = 0;
    offMainThread([&] {
        qv::MessagePortClient flooder(QStringLiteral("Engine"));
        qv::MessagePortStatus status = flooder.sendRequest(1, chunk(2, slice), 5s, 5s);
        while (status == qv::MessagePortStatus::Success && taken <= fitting) {
            ++taken;
            status = flooder.sendRequest(1, chunk(1, slice), 5s, 5s);
        }
        EXPECT_EQ(status, qv::MessagePortStatus::IsInvalid);
        (void)flooder.send(1, chunk(0, "end"), 1s);

        qv::MessagePortClient next(QStringLiteral("Engine"));
        EXPECT_EQ(next.sendRequest(2, chunk(0, "fine"), 5s, 5s), qv::MessagePortStatus::Success);
    });
    // The first chunk and fitting - 1 middle ones fill the limit exactly; the
    // next one is refused.
    EXPECT_EQ(taken, fitting);
    EXPECT_EQ(delegate.deliveries, (std::vector<Delivery> {{2, "fine"}}));
}

// A destination that takes connections but never reads holds up only the
// messages queued for it; the caller never waits for it.
TEST_F(QvIPCMsgPortTest, AReceiverThatNeverReadsDelaysOnlyItsOwnMessages)
{
    ASSERT_TRUE(qv::MessagePortPath::preparePrivateFolder());
    sockaddr_un address {};
    ASSERT_TRUE(qv::MessagePortPath::address(QStringLiteral("Stuck"), &address));
    const int stuck = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(stuck, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(stuck, 8), 0);

    RecordingDelegate delegate;
    const auto port = QvIPCMsgPort::initServerWithPortName(QStringLiteral("Engine"), &delegate);
    ASSERT_TRUE(port->start());
    // Far more than the socket takes: the first send stalls for its 5 s.
    const QByteArray large = patterned(1024 * 1024);
    const auto started = std::chrono::steady_clock::now();
    QvIPCMsgPort::sendToPortNamed(QStringLiteral("Stuck"), large, 1);
    QvIPCMsgPort::sendToPortNamed(QStringLiteral("Stuck"), large, 2);
    QvIPCMsgPort::sendToPortNamed(QStringLiteral("Engine"), "meanwhile", 3);
    ASSERT_TRUE(spinUntil([&] { return delegate.count() == 1; }));
    EXPECT_LT(std::chrono::steady_clock::now() - started, QvIPCMsgPort::kSendTimeout);
    EXPECT_EQ(delegate.deliveries, (std::vector<Delivery> {{3, "meanwhile"}}));

    const auto closed = std::chrono::steady_clock::now();
    ::close(stuck); // the stalled send fails at once and the queue empties
    QvIPCMsgPort::waitUntilSent(QStringLiteral("Stuck"));
    EXPECT_LT(std::chrono::steady_clock::now() - closed, QvIPCMsgPort::kSendTimeout);
}

} // namespace
