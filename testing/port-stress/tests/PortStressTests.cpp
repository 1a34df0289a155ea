// The engine's port under many peer processes at once, over the real socket:
// this process serves the port as the engine does (QvIPCMsgPort on the main
// thread, answers through the send queues) and runs qv_port_stress_client
// peers. The flood and the idle connections run at a size well past the
// port's limits; with QV_PORT_STRESS_HEAVY=1 at their full size (a 1 GiB
// flood, 20000 idle connections). Both print their figures.
#include "engine/core/EnginePortLimits.h"
#include "engine/core/EnginePortNames.h"
#include "engine/core/QvIPCMsgPort.h"
#include "engine/core/QvIPCMsgPortDelegate.h"
#include "engine/core/tests/PortTestSupport.h"
#include "platform/foundation/PropertyList.h"
#include "testing/port-stress/PortStressPayload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define QV_PORT_STRESS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_PORT_STRESS_ASAN 1
#endif
#endif
#ifdef QV_PORT_STRESS_ASAN
// The sanitizer runtime's count of the bytes allocated and not yet freed
// (GCC installs no header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace std::chrono_literals;
using porttest::spinUntil;

namespace {

const QString kEnginePort = QLatin1String(EnginePortNames::kEngine);

// Lets the event loop serve for a while without polling of our own.
void serveFor(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

#ifdef QV_PORT_STRESS_ASAN
// Under AddressSanitizer the resident size also counts the freed blocks it
// keeps in quarantine, so the heap's live bytes stand in for it, and their
// peak is what the samples taken while waiting have seen.
qint64 g_peakHeapKiB = 0;

qint64 residentKiB()
{
    const qint64 live = qint64(__sanitizer_get_current_allocated_bytes()) / 1024;
    g_peakHeapKiB = std::max(g_peakHeapKiB, live);
    return live;
}

void sampleMemory()
{
    residentKiB();
}

qint64 peakResidentKiB()
{
    return g_peakHeapKiB;
}

void resetPeakResident()
{
    g_peakHeapKiB = 0;
    sampleMemory();
}
#else
// A size in KiB from /proc/self/status: "VmRSS" now, "VmHWM" its peak
// since the last reset.
qint64 memoryKiB(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

qint64 residentKiB()
{
    return memoryKiB("VmRSS");
}

// The kernel keeps the peak itself.
void sampleMemory() {}

qint64 peakResidentKiB()
{
    return memoryKiB("VmHWM");
}

void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
#endif

qint64 cpuMicroseconds()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 + usage.ru_utime.tv_usec
        + usage.ru_stime.tv_usec;
}

int openFileCount()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

// The engine side: records the stress requests and answers pings on the
// reply port that each names, with as many bytes as it asks for.
class StressEngine : public QvIPCMsgPortDelegate
{
public:
    void messageReceivedWithId(qint32 messageId, const QByteArray &data) override
    {
        const QVariantMap request = qv::PropertyList::decodeMap(data);
        if (messageId == PortStressPayload::kRequestId) {
            requests.push_back(request);
            return;
        }
        if (messageId != PortStressPayload::kPingId) {
            others.push_back(messageId);
            return;
        }
        const QVariantMap answer {
            {QStringLiteral("Seq"), request.value(QStringLiteral("Seq"))},
            {QStringLiteral("Padding"), QByteArray(request.value(QStringLiteral("AnswerBytes")).toInt(), 'r')}};
        QvIPCMsgPort::sendToPortNamed(request.value(QStringLiteral("ResponseMsgPortName")).toString(),
                                      qv::PropertyList::toBinary(answer), messageId);
    }

    std::vector<QVariantMap> requests;
    std::vector<qint32> others;
};

// One peer process; its "key value" lines once it has ended.
class Peer
{
public:
    explicit Peer(const QStringList &arguments)
        : m_process(std::make_unique<QProcess>())
    {
        m_process->setStandardInputFile(QProcess::nullDevice());
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->start(QStringLiteral(QV_PORT_STRESS_CLIENT), arguments);
    }
    ~Peer()
    {
        if (m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    bool finished() const { return m_process->state() == QProcess::NotRunning; }
    int exitCode() const { return m_process->exitCode(); }
    // The latest value of the key in what has arrived so far.
    QString value(const QString &key)
    {
        m_output += m_process->readAllStandardOutput();
        QString latest;
        for (const QByteArray &line : m_output.split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 2 && parts[0] == key.toUtf8())
                latest = QString::fromUtf8(parts[1]);
        }
        return latest;
    }

private:
    std::unique_ptr<QProcess> m_process;
    QByteArray m_output;
};

bool allFinished(const std::vector<std::unique_ptr<Peer>> &peers)
{
    for (const auto &peer : peers) {
        if (!peer->finished())
            return false;
    }
    return true;
}

class PortStressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each running peer holds a pipe here, beside its connection.
        rlimit limit {};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        m_port = QvIPCMsgPort::initServerWithPortName(kEnginePort, &m_engine);
        ASSERT_TRUE(m_port->start());
    }
    void TearDown() override
    {
        m_port.reset();
    }
    static bool heavy() { return qEnvironmentVariableIntValue("QV_PORT_STRESS_HEAVY") == 1; }
    // Three times one connection's limit, which each mode passes more than
    // once; 1 GiB when heavy.
    static qint64 floodBytes()
    {
        return heavy() ? 1024LL * 1024 * 1024 : 3LL * EnginePortLimits::kMaxPendingBytesPerConnection;
    }
    // Per idle process (four of them): together past the connection cap.
    static int idleConnectionsEach() { return heavy() ? 5000 : EnginePortLimits::kMaxConnections / 2 + 64; }
    std::unique_ptr<Peer> run(const QStringList &arguments) { return std::make_unique<Peer>(arguments); }

    porttest::PrivateRoot m_root;
    StressEngine m_engine;
    std::unique_ptr<QvIPCMsgPort> m_port;
};

TEST_F(PortStressTest, TwoHundredClientsAtOnceGetEveryMessageThroughWholeAndApart)
{
    constexpr int kClients = 200;
    constexpr int kMessages = 5;
    std::vector<std::unique_ptr<Peer>> peers;
    for (int client = 0; client < kClients; ++client) {
        peers.push_back(run({QStringLiteral("send"), QString::number(0x1000 + client), QString::number(kMessages)}));
        if (client % 50 == 0)
            peers.push_back(run({QStringLiteral("abandon")}));
    }
    ASSERT_TRUE(spinUntil([&] { return allFinished(peers); }, 240s));
    for (const auto &peer : peers)
        EXPECT_EQ(peer->exitCode(), 0);
    ASSERT_TRUE(spinUntil([&] { return m_engine.requests.size() >= size_t(kClients * kMessages); }, 120s))
        << m_engine.requests.size();
    QCoreApplication::processEvents();

    std::set<std::pair<int, int>> arrived;
    for (const QVariantMap &request : m_engine.requests) {
        EXPECT_TRUE(PortStressPayload::isWhole(request));
        arrived.insert({request.value("ProductID").toInt(), request.value("Seq").toInt()});
    }
    EXPECT_EQ(m_engine.requests.size(), size_t(kClients * kMessages));
    EXPECT_EQ(arrived.size(), size_t(kClients * kMessages));
    EXPECT_TRUE(m_engine.others.empty());
}

TEST_F(PortStressTest, ASenderThatStopsAfterItsFirstChunkChangesNothingForTheNext)
{
    const auto quitter = run({QStringLiteral("abandon")});
    ASSERT_TRUE(spinUntil([&] { return quitter->finished(); }, 60s));
    EXPECT_EQ(quitter->value("abandoned"), "1");
    // One-chunk requests, then two-chunk ones.
    const auto pinger = run({QStringLiteral("ping"), QStringLiteral("PingReplyPort"), QStringLiteral("3"),
                             QStringLiteral("0")});
    ASSERT_TRUE(spinUntil([&] { return pinger->finished(); }, 60s));
    EXPECT_EQ(pinger->value("answered"), "3");
    const auto next = run({QStringLiteral("send"), QStringLiteral("7"), QStringLiteral("5")});
    ASSERT_TRUE(spinUntil([&] { return next->finished() && m_engine.requests.size() >= 5; }, 60s));
    ASSERT_EQ(m_engine.requests.size(), 5u);
    for (int seq = 0; seq < 5; ++seq) {
        EXPECT_TRUE(PortStressPayload::isWhole(m_engine.requests[seq]));
        EXPECT_EQ(m_engine.requests[seq].value("Seq"), seq);
    }
    EXPECT_TRUE(m_engine.others.empty());
}

TEST_F(PortStressTest, AReplyPortThatNeverReadsDelaysNoOtherAnswers)
{
    auto stuck = run({QStringLiteral("stuck"), QStringLiteral("StuckReplyPort"), QStringLiteral("8")});
    ASSERT_TRUE(spinUntil([&] { return stuck->value("requested") == "8"; }, 60s));
    const auto pinger = run({QStringLiteral("ping"), QStringLiteral("PingReplyPort"), QStringLiteral("40"),
                             QStringLiteral("10")});
    ASSERT_TRUE(spinUntil([&] { return pinger->finished(); }, 120s));
    EXPECT_EQ(pinger->value("lost"), "0");
    const double maxMs = pinger->value("max_ms").toDouble();
    std::printf("answers beside a stalled reply port: median %s ms, max %.3f ms\n",
                qPrintable(pinger->value("median_ms")), maxMs);
    // Under the 5 s that each stalled send takes: no answer waited for one.
    EXPECT_LT(maxMs, double(QvIPCMsgPort::kSendTimeout.count()));

    stuck.reset(); // its connections reset: the stalled sends end
    QvIPCMsgPort::waitUntilSent(QStringLiteral("StuckReplyPort"));
}

// Middle chunks on one connection while another client is answered:
// without a first chunk (all dropped), after one first chunk (cut off at
// the limit) and with a new first chunk whenever the message would reach
// the limit (the most one connection can keep held).
TEST_F(PortStressTest, AFloodStaysWithinOneConnectionsLimitAndIsGivenBack)
{
    serveFor(500ms);
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        ::malloc_trim(0); // what earlier cases left in the allocator's pools is not ours to count
        const qint64 baseline = residentKiB();
        resetPeakResident();
        const auto pinger = run({QStringLiteral("ping"), QStringLiteral("PingReplyPort"), QStringLiteral("100000"),
                                 QStringLiteral("10")});
        serveFor(200ms);
        const auto flooder = run({QStringLiteral("flood"), QString::number(floodBytes()), QString::number(mode)});
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(spinUntil(
            [&] {
                sampleMemory();
                return flooder->finished();
            },
            600s));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const qint64 peak = peakResidentKiB();
        const QString answered = pinger->value("answered");
        const QString lost = pinger->value("lost");
        const QString maxMs = pinger->value("max_ms");
        serveFor(1000ms);
        const qint64 after = residentKiB();
        std::printf("flood mode %d: %s bytes in %.1f s, cut %s; resident %lld KiB before, peak %lld KiB (+%lld), "
                    "%lld KiB after (%+lld); answers meanwhile: %s, lost %s, median %s ms, max %s ms\n",
                    mode, qPrintable(flooder->value("flooded")), seconds, qPrintable(flooder->value("cut")),
                    static_cast<long long>(baseline), static_cast<long long>(peak),
                    static_cast<long long>(peak - baseline), static_cast<long long>(after),
                    static_cast<long long>(after - baseline), qPrintable(answered), qPrintable(lost),
                    qPrintable(pinger->value("median_ms")), qPrintable(maxMs));
        EXPECT_EQ(flooder->value("cut"), mode == 1 ? "1" : "0");
        EXPECT_LT(peak - baseline, (EnginePortLimits::kMaxPendingBytesPerConnection + 8 * 1024 * 1024) / 1024);
        EXPECT_LT(after - baseline, 4 * 1024);
        EXPECT_EQ(lost, "0");
        // No answer waited behind the flood: the slowest took well under
        // half of it (a loaded machine stretches both alike).
        EXPECT_LT(maxMs.toDouble(), std::max(100.0, 500.0 * seconds));
    }
}

// Connections that send nothing, from four processes, far more than the cap
// allows at once. A client connected before them goes on being served; over the cap they are
// closed at once; nothing is left once they leave.
TEST_F(PortStressTest, IdleConnectionsOverTheCapAreRefusedAndLeaveNothing)
{
    const int each = idleConnectionsEach();
    serveFor(200ms);
    const int filesBefore = openFileCount();
    const qint64 residentBefore = residentKiB();
    const auto keeper = run({QStringLiteral("ping"), QStringLiteral("PingKeepPort"), QStringLiteral("1000000"),
                             QStringLiteral("20"), QStringLiteral("keep")});
    ASSERT_TRUE(spinUntil([&] { return keeper->value("answered").toInt() > 0; }, 60s));
    std::vector<std::unique_ptr<Peer>> idlers;
    for (int i = 0; i < 4; ++i)
        idlers.push_back(run({QStringLiteral("idle"), QString::number(each), QStringLiteral("5000")}));
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(spinUntil(
        [&] {
            for (const auto &idler : idlers) {
                if (idler->value("connected").isEmpty())
                    return false;
            }
            return true;
        },
        120s));
    const double connectSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    int connected = 0;
    for (const auto &idler : idlers)
        connected += idler->value("connected").toInt();
    const int filesHeld = openFileCount();

    // While they are held: what serving them costs.
    const qint64 cpuBefore = cpuMicroseconds();
    serveFor(2000ms);
    const qint64 cpuUsed = cpuMicroseconds() - cpuBefore;
    ASSERT_TRUE(spinUntil([&] { return allFinished(idlers); }, 60s));
    const QString keptAnswered = keeper->value("answered");
    const QString keptLost = keeper->value("lost");
    const QString keptMax = keeper->value("max_ms");
    int cut = 0;
    for (const auto &idler : idlers)
        cut += idler->value("cut").toInt();
    serveFor(500ms);
    const int filesAfter = openFileCount();
    // Once they have left, new connections are served again.
    const auto pinger = run({QStringLiteral("ping"), QStringLiteral("PingReplyPort"), QStringLiteral("20"),
                             QStringLiteral("10")});
    ASSERT_TRUE(spinUntil([&] { return pinger->finished(); }, 60s));
    std::printf("idle connections: %d connected in %.1f s, %d cut off by the server; files open here %d before, "
                "%d while held, %d after; %.1f ms of CPU in 2 s of holding; the client connected before: %s "
                "answered, %s lost, max %s ms; afterwards: %s answered, %s lost, max %s ms; resident %lld KiB "
                "before, %lld KiB after\n",
                connected, connectSeconds, cut, filesBefore, filesHeld, filesAfter, cpuUsed / 1000.0,
                qPrintable(keptAnswered), qPrintable(keptLost), qPrintable(keptMax),
                qPrintable(pinger->value("answered")), qPrintable(pinger->value("lost")),
                qPrintable(pinger->value("max_ms")), static_cast<long long>(residentBefore),
                static_cast<long long>(residentKiB()));
    EXPECT_EQ(connected, 4 * each);
    EXPECT_GE(cut, 4 * each - EnginePortLimits::kMaxConnections);
    EXPECT_LE(filesHeld - filesBefore, EnginePortLimits::kMaxConnections + 64);
    // Held idle connections are not polled: a loop over them would take the
    // whole 2 s; serving the one busy client costs a small part of it.
    EXPECT_LT(cpuUsed, 1000000);
    EXPECT_EQ(keptLost, "0");
    EXPECT_EQ(pinger->value("lost"), "0");
    EXPECT_LE(filesAfter, filesBefore + 8);
}

} // namespace
