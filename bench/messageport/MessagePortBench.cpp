// A request and its answer through the real engine ports: the requester
// encodes a dictionary and sends it in chunks to the engine port; the engine
// side reassembles, decodes, re-encodes and answers on the reply port, where
// the requester's own port reassembles and decodes it. In the same run and
// interleaved with it, round by round, the two baselines: a raw Unix-socket
// ping-pong of the same byte count each way, and the same ping-pong doing
// the same codec work (the two encodings and two decodings of a round trip),
// which is the real limit for a dictionary. Each line prints the medians:
// port_us, raw_us, raw_codec_us, the ratio vs_raw_codec, and the codec's
// cost per KB each way (encode_us_per_kb, decode_us_per_kb).
//
// The ports object is a static one, destroyed after the application object:
// the program must still exit.
#include "Common/QvCoreUtility.h"
#include "engine/core/QvIPCMsgPort.h"
#include "engine/core/QvIPCMsgPortDelegate.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <semaphore>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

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

// Made on first use, destroyed at exit after the application object.
Ports &ports()
{
    static Ports instance;
    return instance;
}

bool transfer(int fd, char *data, qsizetype size, bool sending)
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

// Length-prefixed messages over a socket pair to an echoing thread and back;
// with a dictionary, each side decodes what it receives and encodes what it
// sends, as the ports' ends do.
class PingPong
{
public:
    PingPong(qsizetype bytes, const QVariantMap *dictionary)
        : m_bytes(bytes)
        , m_dictionary(dictionary)
    {
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, m_fds);
        m_echo = std::thread([this] {
            QByteArray in;
            while (receive(m_fds[1], &in)) {
                if (m_dictionary)
                    in = QvCoreUtility::convertDictionaryToData(QvCoreUtility::convertDataToDictionary(in));
                if (!sendMessage(m_fds[1], in))
                    break;
            }
        });
    }
    ~PingPong()
    {
        ::shutdown(m_fds[0], SHUT_RDWR);
        m_echo.join();
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
    bool roundTrip()
    {
        QByteArray out = m_dictionary ? QvCoreUtility::convertDictionaryToData(*m_dictionary) : QByteArray(m_bytes, 'p');
        QByteArray in;
        if (!sendMessage(m_fds[0], out) || !receive(m_fds[0], &in))
            return false;
        if (m_dictionary)
            benchmark::DoNotOptimize(QvCoreUtility::convertDataToDictionary(in));
        return true;
    }

private:
    static bool sendMessage(int fd, QByteArray &data)
    {
        quint32 length = quint32(data.size());
        return transfer(fd, reinterpret_cast<char *>(&length), sizeof length, true)
            && transfer(fd, data.data(), data.size(), true);
    }
    static bool receive(int fd, QByteArray *data)
    {
        quint32 length = 0;
        if (!transfer(fd, reinterpret_cast<char *>(&length), sizeof length, false))
            return false;
        data->resize(qsizetype(length));
        return transfer(fd, data->data(), data->size(), false);
    }

    qsizetype m_bytes;
    const QVariantMap *m_dictionary;
    int m_fds[2] {-1, -1};
    std::thread m_echo;
};

template <typename Work>
double secondsEach(int rounds, Work work)
{
    const auto start = SteadyClock::now();
    for (int i = 0; i < rounds; ++i) {
        if (!work())
            return -1;
    }
    return std::chrono::duration<double>(SteadyClock::now() - start).count() / rounds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One iteration is one round: a batch of raw round trips, of raw round trips
// with the codec, and of port round trips, in turn.
void BM_PortAgainstBaselines(benchmark::State &state)
{
    Ports &p = ports();
    if (!p.ok) {
        state.SkipWithError("ports not served");
        return;
    }
    const QVariantMap request = dictionaryOfSize(state.range(0));
    const qsizetype bytes = QvCoreUtility::convertDictionaryToData(request).size();
    const int batch = bytes > 500000 ? 3 : 200;
    PingPong raw(bytes, nullptr);
    PingPong rawCodec(bytes, &request);
    const auto portTrip = [&] {
        QvIPCMsgPort::sendToPortNamed(kEnginePort, QvCoreUtility::convertDictionaryToData(request), 10);
        return p.requester.arrived.try_acquire_for(std::chrono::seconds(10));
    };
    // Warm up all three.
    secondsEach(batch / 3 + 1, [&] { return raw.roundTrip(); });
    secondsEach(batch / 3 + 1, [&] { return rawCodec.roundTrip(); });
    secondsEach(batch / 3 + 1, portTrip);

    std::vector<double> rawTimes, codecTimes, portTimes, encodeTimes, decodeTimes;
    for (auto _ : state) {
        rawTimes.push_back(secondsEach(batch, [&] { return raw.roundTrip(); }));
        codecTimes.push_back(secondsEach(batch, [&] { return rawCodec.roundTrip(); }));
        portTimes.push_back(secondsEach(batch, portTrip));
        if (portTimes.back() < 0) {
            state.SkipWithError("no answer");
            return;
        }
        QByteArray encoded;
        encodeTimes.push_back(secondsEach(batch, [&] {
            encoded = QvCoreUtility::convertDictionaryToData(request);
            return !encoded.isEmpty();
        }));
        decodeTimes.push_back(secondsEach(batch, [&] {
            return QvCoreUtility::convertDataToDictionary(encoded).isValid();
        }));
    }
    if (p.requester.answer.toMap() != request)
        state.SkipWithError("answer differs");
    const double kb = double(bytes) / 1024.0;
    state.counters["payload_bytes"] = double(bytes);
    state.counters["port_us"] = median(portTimes) * 1e6;
    state.counters["raw_us"] = median(rawTimes) * 1e6;
    state.counters["raw_codec_us"] = median(codecTimes) * 1e6;
    state.counters["vs_raw_codec"] = median(portTimes) / median(codecTimes);
    state.counters["vs_raw"] = median(portTimes) / median(rawTimes);
    state.counters["encode_us_per_kb"] = median(encodeTimes) * 1e6 / kb;
    state.counters["decode_us_per_kb"] = median(decodeTimes) * 1e6 / kb;
}

BENCHMARK(BM_PortAgainstBaselines)->Arg(1024)->Arg(1024 * 1024)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    {
        QCoreApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    // The static ports are destroyed now, after the application object.
    return 0;
}
