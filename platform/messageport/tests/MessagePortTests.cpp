// The named-port stand-in over real Unix sockets: delivery, answers, missing
// and stale ports, name clashes, the private folder, the peer user check,
// one receiver per connection and the limits a server holds peers to.
#include "platform/messageport/MessagePortClient.h"
#include "platform/messageport/MessagePortFrame.h"
#include "platform/messageport/MessagePortPath.h"
#include "platform/messageport/MessagePortServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;
using qv::MessagePortClient;
using qv::MessagePortServer;
using qv::MessagePortStatus;

namespace {

template<typename Predicate>
bool spinUntil(Predicate done, std::chrono::milliseconds timeout = 10s)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Runs blocking client work on another thread while this one serves.
template<typename Work>
void offMainThread(Work work)
{
    std::atomic<bool> finished {false};
    std::thread worker([&] {
        work();
        finished = true;
    });
    EXPECT_TRUE(spinUntil([&] { return finished.load(); }, 30s));
    worker.join();
}

struct Arrival
{
    qint32 messageId;
    QByteArray data;
    bool operator==(const Arrival &) const = default;
};

class MessagePortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        qputenv("QV_TMP_DIR", m_root.path().toUtf8());
    }
    void TearDown() override { qunsetenv("QV_TMP_DIR"); }

    std::unique_ptr<MessagePortServer> serve(const QString &name)
    {
        return MessagePortServer::create(name, [this](qint32 id, const QByteArray &data) {
            m_arrivals.push_back({id, data});
        });
    }

    QTemporaryDir m_root;
    std::vector<Arrival> m_arrivals;
};

TEST_F(MessagePortTest, OneWayMessagesArriveWholeAndInOrder)
{
    const auto server = serve(QStringLiteral("Receiver"));
    ASSERT_TRUE(server);
    const QByteArray large(300 * 1024, 'L');
    const std::vector<Arrival> sent {{-1, {}}, {0, "small"}, {300, large}, {7, QByteArray(1, '\0')}};

    offMainThread([&] {
        MessagePortClient client(QStringLiteral("Receiver"));
        ASSERT_TRUE(client.isValid());
        for (const Arrival &message : sent)
            EXPECT_EQ(client.send(message.messageId, message.data, 5s), MessagePortStatus::Success);
    });
    ASSERT_TRUE(spinUntil([&] { return m_arrivals.size() == sent.size(); }));
    EXPECT_EQ(m_arrivals, sent);
}

TEST_F(MessagePortTest, RequestIsAnsweredEmptyAfterTheCallbackRan)
{
    std::atomic<int> handled {0};
    const auto server = MessagePortServer::create(QStringLiteral("Engine"), [&](qint32, const QByteArray &) {
        ++handled;
    });
    ASSERT_TRUE(server);
    offMainThread([&] {
        MessagePortClient client(QStringLiteral("Engine"));
        for (int i = 1; i <= 3; ++i) {
            QByteArray answer = "untouched";
            EXPECT_EQ(client.sendRequest(i, "question", 5s, 5s, &answer), MessagePortStatus::Success);
            EXPECT_TRUE(answer.isEmpty());
            EXPECT_EQ(handled.load(), i);
        }
    });
}

TEST_F(MessagePortTest, MissingOrStalePortGivesAnInvalidHandle)
{
    MessagePortClient missing(QStringLiteral("Nobody"));
    EXPECT_FALSE(missing.isValid());
    EXPECT_EQ(missing.send(1, "x", 1s), MessagePortStatus::IsInvalid);

    // A socket file whose server is gone.
    ASSERT_TRUE(qv::MessagePortPath::preparePrivateFolder());
    sockaddr_un address {};
    ASSERT_TRUE(qv::MessagePortPath::address(QStringLiteral("Stale"), &address));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    MessagePortClient stale(QStringLiteral("Stale"));
    EXPECT_FALSE(stale.isValid());

    // A new server takes the stale name over.
    const auto server = serve(QStringLiteral("Stale"));
    ASSERT_TRUE(server);
    offMainThread([] {
        MessagePortClient client(QStringLiteral("Stale"));
        EXPECT_EQ(client.send(2, "again", 5s), MessagePortStatus::Success);
    });
    EXPECT_TRUE(spinUntil([&] { return m_arrivals.size() == 1; }));
}

TEST_F(MessagePortTest, LiveNameCannotBeTakenAndIsRemovedWithItsServer)
{
    auto first = serve(QStringLiteral("Taken"));
    ASSERT_TRUE(first);
    QString error;
    EXPECT_FALSE(MessagePortServer::create(QStringLiteral("Taken"), {}, &error));
    EXPECT_FALSE(error.isEmpty());

    offMainThread([] {
        MessagePortClient client(QStringLiteral("Taken"));
        EXPECT_EQ(client.send(1, "still served", 5s), MessagePortStatus::Success);
    });
    EXPECT_TRUE(spinUntil([&] { return m_arrivals.size() == 1; }));

    const QString path = qv::MessagePortPath::socketPath(QStringLiteral("Taken"));
    EXPECT_TRUE(QFileInfo::exists(path));
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(MessagePortTest, NamesThatAreNotPlainFileNamesAreRefused)
{
    const QString names[] = {QString(), QStringLiteral(".hidden"), QStringLiteral("a/b"), QStringLiteral(".."),
                             QStringLiteral("../Escape"), QStringLiteral("with space"), QString(65, u'n')};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(MessagePortServer::create(name, {}));
        EXPECT_FALSE(MessagePortClient(name).isValid());
    }
    EXPECT_FALSE(QFileInfo::exists(m_root.path() + QStringLiteral("/Escape")));
    EXPECT_TRUE(serve(QString(64, u'n')) != nullptr);
}

TEST_F(MessagePortTest, PortsFolderIsPrivate)
{
    const QString folder = qv::MessagePortPath::folder();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_TRUE(serve(QStringLiteral("Private")));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A folder that is a link elsewhere is not used.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    EXPECT_FALSE(serve(QStringLiteral("Linked")));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(MessagePortTest, PeerOfAnotherUserIsRefusedUnread)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs to switch to another user";
    const auto server = serve(QStringLiteral("Guarded"));
    ASSERT_TRUE(server);
    // Open the way for the other user: only the user check stands.
    const QString folder = qv::MessagePortPath::folder();
    const QString path = qv::MessagePortPath::socketPath(QStringLiteral("Guarded"));
    for (const QString &open : {m_root.path(), folder})
        ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0);

    sockaddr_un address {};
    ASSERT_TRUE(qv::MessagePortPath::address(QStringLiteral("Guarded"), &address));
    const QByteArray frame = qv::MessagePortFrame::messageHeader(9, true, 5) + "hello";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exit codes: 0 cut off without an answer, 1 answered, 2 no connection.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            ::_exit(2);
        (void)::send(fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL);
        char answer[16];
        ::_exit(::recv(fd, answer, sizeof answer, 0) > 0 ? 1 : 0);
    }
    int status = -1;
    EXPECT_TRUE(spinUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(server->refusedPeerCount(), 1);
    EXPECT_TRUE(m_arrivals.empty());
}

TEST_F(MessagePortTest, BadFrameCutsOffOnlyThatPeer)
{
    const auto server = serve(QStringLiteral("Strict"));
    ASSERT_TRUE(server);
    offMainThread([] {
        sockaddr_un address {};
        ASSERT_TRUE(qv::MessagePortPath::address(QStringLiteral("Strict"), &address));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        const QByteArray junk(32, 'j');
        ASSERT_EQ(::send(fd, junk.constData(), size_t(junk.size()), MSG_NOSIGNAL), junk.size());
        char byte;
        EXPECT_EQ(::recv(fd, &byte, 1, 0), 0); // cut off
        ::close(fd);

        MessagePortClient good(QStringLiteral("Strict"));
        EXPECT_EQ(good.sendRequest(4, "fine", 5s, 5s), MessagePortStatus::Success);
    });
    EXPECT_EQ(m_arrivals, (std::vector<Arrival> {{4, "fine"}}));
}

TEST_F(MessagePortTest, TimeOutsWhenTheServerDoesNotRun)
{
    // The server's thread (this one) is busy in the test, so nothing is read.
    const auto server = serve(QStringLiteral("Busy"));
    ASSERT_TRUE(server);
    MessagePortClient requester(QStringLiteral("Busy"));
    EXPECT_EQ(requester.sendRequest(1, "q", 1s, 50ms), MessagePortStatus::ReceiveTimeout);
    EXPECT_FALSE(requester.isValid());

    MessagePortClient sender(QStringLiteral("Busy"));
    const QByteArray block(4 * 1024 * 1024, 'b');
    EXPECT_EQ(sender.send(2, block, 50ms), MessagePortStatus::SendTimeout);
    EXPECT_FALSE(sender.isValid()); // half a frame went out
}

TEST_F(MessagePortTest, CloseInsideTheCallbackStopsDelivery)
{
    std::unique_ptr<MessagePortServer> server;
    int calls = 0;
    server = MessagePortServer::create(QStringLiteral("Closing"), [&](qint32, const QByteArray &) {
        ++calls;
        server->close();
    });
    ASSERT_TRUE(server);
    {
        MessagePortClient client(QStringLiteral("Closing"));
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(client.send(i, "x", 1s), MessagePortStatus::Success);
    }
    EXPECT_TRUE(spinUntil([&] { return calls > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(server->isOpen());
    EXPECT_FALSE(QFileInfo::exists(qv::MessagePortPath::socketPath(QStringLiteral("Closing"))));
}

// Records its connection's messages; a message with id 1 opens a message
// that one with id 0 ends, and id -1 asks for the connection to be closed.
class TaggedReceiver : public qv::MessagePortReceiver
{
public:
    struct Log
    {
        int made = 0;
        int gone = 0;
        std::vector<std::vector<Arrival>> byConnection;
    };
    explicit TaggedReceiver(Log *log)
        : m_log(log)
        , m_index(log->byConnection.size())
    {
        ++log->made;
        log->byConnection.emplace_back();
    }
    ~TaggedReceiver() override { ++m_log->gone; }
    Verdict receive(qint32 messageId, const QByteArray &data) override
    {
        m_log->byConnection[m_index].push_back({messageId, data});
        if (messageId == 1)
            m_pending += data.size();
        else if (messageId == 0)
            m_pending = 0;
        return messageId == -1 ? Verdict::Close : Verdict::Keep;
    }
    qsizetype pendingSize() const override { return m_pending; }

private:
    Log *m_log;
    size_t m_index;
    qsizetype m_pending = 0;
};

class MessagePortLimitsTest : public MessagePortTest
{
protected:
    std::unique_ptr<MessagePortServer> serveTagged(const MessagePortServer::Limits &limits)
    {
        return MessagePortServer::create(
            QStringLiteral("Limited"), [this] { return std::make_unique<TaggedReceiver>(&m_log); }, limits);
    }
    // Whether the server has closed the raw connection (it reads the end).
    static bool isCutOff(int fd)
    {
        char byte;
        return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
    }
    static int connectRaw()
    {
        sockaddr_un address {};
        EXPECT_TRUE(qv::MessagePortPath::address(QStringLiteral("Limited"), &address));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        return fd;
    }
    static void sendRaw(int fd, const QByteArray &bytes)
    {
        EXPECT_EQ(::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL), bytes.size());
    }
    TaggedReceiver::Log m_log;
};

TEST_F(MessagePortLimitsTest, EachConnectionHasItsOwnReceiverUntilItCloses)
{
    const auto server = serveTagged({});
    ASSERT_TRUE(server);
    offMainThread([] {
        MessagePortClient a(QStringLiteral("Limited"));
        MessagePortClient b(QStringLiteral("Limited"));
        EXPECT_EQ(a.sendRequest(1, "a1", 5s, 5s), MessagePortStatus::Success);
        EXPECT_EQ(b.sendRequest(1, "b1", 5s, 5s), MessagePortStatus::Success);
        EXPECT_EQ(a.sendRequest(0, "a2", 5s, 5s), MessagePortStatus::Success);
        EXPECT_EQ(b.sendRequest(-1, "bye", 5s, 5s), MessagePortStatus::IsInvalid); // closed unanswered
    });
    ASSERT_TRUE(spinUntil([&] { return m_log.gone == 2; }));
    EXPECT_EQ(m_log.made, 2);
    EXPECT_EQ(m_log.byConnection,
              (std::vector<std::vector<Arrival>> {{{1, "a1"}, {0, "a2"}}, {{1, "b1"}, {-1, "bye"}}}));
    EXPECT_EQ(server->connectionCount(), 0);
}

TEST_F(MessagePortLimitsTest, ConnectionsOverTheCapAreClosedAndTheOthersServed)
{
    MessagePortServer::Limits limits;
    limits.maxConnections = 2;
    const auto server = serveTagged(limits);
    ASSERT_TRUE(server);
    const int first = connectRaw();
    const int second = connectRaw();
    ASSERT_TRUE(spinUntil([&] { return server->connectionCount() == 2; }));
    const int third = connectRaw();
    EXPECT_TRUE(spinUntil([&] { return server->refusedConnectionCount() == 1; }));
    EXPECT_TRUE(isCutOff(third));
    ::close(third);
    sendRaw(first, qv::MessagePortFrame::messageHeader(5, false, 2) + "ok");
    EXPECT_TRUE(spinUntil([&] { return m_log.byConnection.size() == 2 && m_log.byConnection[0].size() == 1; }));

    ::close(second);
    ASSERT_TRUE(spinUntil([&] { return server->connectionCount() == 1; }));
    offMainThread([] {
        MessagePortClient again(QStringLiteral("Limited"));
        EXPECT_EQ(again.sendRequest(6, "again", 5s, 5s), MessagePortStatus::Success);
    });
    EXPECT_EQ(m_log.byConnection.back(), (std::vector<Arrival> {{6, "again"}}));
    ::close(first);
}

// A peer that stops mid-frame or mid-message is cut off after the idle
// time; one that is quiet between messages is kept.
TEST_F(MessagePortLimitsTest, ConnectionsStalledMidFrameOrMidMessageAreClosed)
{
    MessagePortServer::Limits limits;
    limits.idleTimeout = 300ms;
    const auto server = serveTagged(limits);
    ASSERT_TRUE(server);
    const int midFrame = connectRaw();
    const int midMessage = connectRaw();
    const int between = connectRaw();
    sendRaw(midFrame, qv::MessagePortFrame::messageHeader(0, false, 10) + "half");
    sendRaw(midMessage, qv::MessagePortFrame::messageHeader(1, false, 5) + "start");
    sendRaw(between, qv::MessagePortFrame::messageHeader(1, false, 5) + "start"
                         + qv::MessagePortFrame::messageHeader(0, false, 3) + "end");
    ASSERT_TRUE(spinUntil([&] { return server->connectionCount() == 1; }));
    EXPECT_TRUE(isCutOff(midFrame));
    EXPECT_TRUE(isCutOff(midMessage));
    EXPECT_FALSE(isCutOff(between));
    EXPECT_EQ(m_log.gone, 2);
    for (const int fd : {midFrame, midMessage, between})
        ::close(fd);
}

TEST_F(MessagePortLimitsTest, ConnectionOverItsPendingBytesIsClosed)
{
    MessagePortServer::Limits limits;
    limits.maxPendingBytes = 1000;
    const auto server = serveTagged(limits);
    ASSERT_TRUE(server);
    // A frame announced larger than the limit is refused on its header.
    const int large = connectRaw();
    sendRaw(large, qv::MessagePortFrame::messageHeader(0, false, 2000));
    // What the receiver holds counts as well.
    const int growing = connectRaw();
    for (int i = 0; i < 3; ++i)
        sendRaw(growing, qv::MessagePortFrame::messageHeader(1, false, 400) + QByteArray(400, 'g'));
    ASSERT_TRUE(spinUntil([&] { return m_log.gone == 2; }));
    EXPECT_TRUE(isCutOff(large));
    EXPECT_TRUE(isCutOff(growing));
    ASSERT_EQ(m_log.byConnection.size(), 2u);
    EXPECT_TRUE(m_log.byConnection[0].empty());
    EXPECT_EQ(m_log.byConnection[1].size(), 2u); // the third would pass the limit
    ::close(large);
    ::close(growing);
}

} // namespace
