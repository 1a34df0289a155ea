// A request and its answer through the real engine ports: the requester
// encodes a dictionary and sends it in chunks to the engine port; the engine
// side reassembles, decodes, re-encodes and answers on the reply port, where
// the requester's own port reassembles and decodes it. Beside it, a raw Unix
// socket ping-pong of the same byte count each way, measured in the same run,
// so "vs_raw" is the overhead as a ratio.
#include "Common/QvCoreUtility.h"
#include "engine/core/QvIPCMsgPort.h"
#include "engine/core/QvIPCMsgPortDelegate.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <semaphore>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kEnginePort = QStringLiteral("BenchEnginePort");
const QString kReplyPort = QStringLiteral("BenchReplyPort");

// A profile-like dictionary whose binary plist is about the given size.
QVariantMap dictionaryOfSize(qsizetype bytes)
{
    const auto entry = [](int i) {
        return QVariantMap {{"MacroName", QStringLiteral("Macro %1").arg(i)},
                            {"delay", i % 100},
                            {"enabled", i % 2 == 0},
                            {"keys", QByteArray(24, char(i))}};
    };
    QVariantMap dictionary {{"ProductID", 0x1234}};
    QVariantList entries;
    const auto size = [&] {
        dictionary.insert("Entries", entries);
        return QvCoreUtility::convertDictionaryToData(dictionary).size();
    };
    entries.append(entry(0));
    // Grow by estimates from the average entry size until the size is reached.
    for (qsizetype now = size(); now < bytes; now = size()) {
        const qsizetype perEntry = std::max<qsizetype>(1, now / entries.size());
        for (qsizetype add = std::max<qsizetype>(1, (bytes - now) / perEntry); add > 0; --add)
            entries.append(entry(int(entries.size())));
    }
    return dictionary;
}

class EngineSide : public QvIPCMsgPortDelegate
{
public:
    void messageReceivedWithId(qint32 messageId, const QByteArray &data) override
    {
        const QVariant request = QvCoreUtility::convertDataToDictionary(data);
        QvIPCMsgPort::sendToPortNamed(kReplyPort, QvCoreUtility::convertDictionaryToData(request), messageId);
    }
};

class RequesterSide : public QvIPCMsgPortDelegate
{
public:
    void messageReceivedWithId(qint32, const QByteArray &data) override
    {
        answer = QvCoreUtility::convertDataToDictionary(data);
        arrived.release();
    }
    QVariant answer;
    std::binary_semaphore arrived {0};
};

struct Ports
{
    Ports()
    {
        qputenv("QV_TMP_DIR", root.path().toUtf8());
        engine = QvIPCMsgPort::initServerWithPortName(kEnginePort, &engineSide);
        reply = QvIPCMsgPort::initServerWithPortName(kReplyPort, &requester);
        ok = engine->startDetached() && reply->startDetached();
    }
    QTemporaryDir root;
    EngineSide engineSide;
    RequesterSide requester;
    std::unique_ptr<QvIPCMsgPort> engine;
    std::unique_ptr<QvIPCMsgPort> reply;
    bool ok = false;
};

// The same bytes over a socket pair to an echoing thread and back.
class RawPingPong
{
public:
    explicit RawPingPong(qsizetype bytes)
        : m_buffer(bytes, 'p')
    {
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, m_fds);
        m_echo = std::thread([this, bytes] {
            QByteArray in(bytes, Qt::Uninitialized);
            while (transfer(m_fds[1], in.data(), bytes, false) && transfer(m_fds[1], in.data(), bytes, true)) {
            }
        });
    }
    ~RawPingPong()
    {
        ::shutdown(m_fds[0], SHUT_RDWR);
        m_echo.join();
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
    void roundTrip()
    {
        transfer(m_fds[0], m_buffer.data(), m_buffer.size(), true);
        transfer(m_fds[0], m_buffer.data(), m_buffer.size(), false);
    }

private:
    static bool transfer(int fd, char *data, qsizetype size, bool sending)
    {
        qsizetype done = 0;
        while (done < size) {
            const ssize_t n = sending ? ::send(fd, data + done, size_t(size - done), MSG_NOSIGNAL)
                                      : ::recv(fd, data + done, size_t(size - done), 0);
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }

    QByteArray m_buffer;
    int m_fds[2] {-1, -1};
    std::thread m_echo;
};

double rawSecondsPerRoundTrip(qsizetype bytes)
{
    RawPingPong raw(bytes);
    for (int i = 0; i < 20; ++i)
        raw.roundTrip();
    const int rounds = bytes > 500000 ? 200 : 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        raw.roundTrip();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

// Made on first use; closed in main while the application object still
// runs, so that the ports' threads can end.
std::unique_ptr<Ports> g_ports;

void BM_PortRequestAndAnswer(benchmark::State &state)
{
    if (!g_ports)
        g_ports = std::make_unique<Ports>();
    Ports &ports = *g_ports;
    if (!ports.ok) {
        state.SkipWithError("ports not served");
        return;
    }
    const QVariantMap request = dictionaryOfSize(state.range(0));
    const qsizetype bytes = QvCoreUtility::convertDictionaryToData(request).size();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        QvIPCMsgPort::sendToPortNamed(kEnginePort, QvCoreUtility::convertDictionaryToData(request), 10);
        if (!ports.requester.arrived.try_acquire_for(std::chrono::seconds(10))) {
            state.SkipWithError("no answer");
            return;
        }
    }
    const double port = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()
        / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (ports.requester.answer.toMap() != request)
        state.SkipWithError("answer differs");
    const double raw = rawSecondsPerRoundTrip(bytes);
    state.SetBytesProcessed(state.iterations() * bytes * 2);
    state.counters["payload_bytes"] = double(bytes);
    state.counters["raw_us"] = raw * 1e6;
    state.counters["vs_raw"] = port / raw;
}

void BM_RawUnixSocketPingPong(benchmark::State &state)
{
    const qsizetype bytes = QvCoreUtility::convertDictionaryToData(dictionaryOfSize(state.range(0))).size();
    RawPingPong raw(bytes);
    for (auto _ : state)
        raw.roundTrip();
    state.SetBytesProcessed(state.iterations() * bytes * 2);
    state.counters["payload_bytes"] = double(bytes);
}

BENCHMARK(BM_PortRequestAndAnswer)->Arg(1024)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RawUnixSocketPingPong)->Arg(1024)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_ports.reset();
    return 0;
}
