// The peers of the engine-port stress test, one role per process, talking
// to the engine's port over the real socket as the configurator and as
// misbehaving clients would:
//   send <productId> <messages>        messages of two one-way chunks each,
//                                      every one on a connection of its own
//   abandon                            a first chunk, then gone
//   flood <bytes> <mode>               middle chunks on one connection; mode
//                                      0: no first chunk, 1: one first chunk,
//                                      2: a new first chunk whenever the
//                                      message would reach the engine's limit
//   ping <replyPort> <count> <everyMs> [keep]
//                                      requests answered on its own reply
//                                      port, each on a connection of its own
//                                      (keep: all on one); prints the round
//                                      trips
//   stuck <replyPort> <requests>       a reply port that takes connections
//                                      and never reads, and requests for
//                                      large answers to it
//   idle <connections> <holdMs>        connections that send nothing
// Results go to standard output as "key value" lines.
#include "engine/core/EngineMessage.h"
#include "engine/core/EngineMessageChunk.h"
#include "engine/core/EnginePortLimits.h"
#include "engine/core/EnginePortNames.h"
#include "platform/foundation/PropertyList.h"
#include "platform/messageport/MessagePortClient.h"
#include "platform/messageport/MessagePortPath.h"
#include "platform/messageport/MessagePortServer.h"
#include "testing/port-stress/PortStressPayload.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

const QString kEnginePort = QLatin1String(EnginePortNames::kEngine);
constexpr auto kTimeout = 5s;

int sendMessages(int productId, int messages)
{
    std::mt19937 random {unsigned(productId)};
    int sent = 0;
    for (int seq = 0; seq < messages; ++seq) {
        const QList<QByteArray> chunks = EngineMessage::chunksForPayload(PortStressPayload::request(productId, seq));
        qv::MessagePortClient client(kEnginePort, kTimeout);
        bool ok = client.isValid();
        for (const QByteArray &chunk : chunks) {
            // One-way, as the engine sends: the port takes it at once.
            ok = ok && client.send(PortStressPayload::kRequestId, chunk, kTimeout) == qv::MessagePortStatus::Success;
            // A pause between the chunks lets the other senders' chunks in.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
        }
        sent += ok ? 1 : 0;
    }
    std::printf("sent %d\n", sent);
    return sent == messages ? 0 : 1;
}

int abandon()
{
    qv::MessagePortClient client(kEnginePort, kTimeout);
    const QByteArray first = EngineMessageChunk::encode(QByteArray(20000, 'a'), EngineMessageChunk::First);
    const bool ok = client.send(PortStressPayload::kRequestId, first, kTimeout) == qv::MessagePortStatus::Success;
    std::printf("abandoned %d\n", ok ? 1 : 0);
    return ok ? 0 : 1;
}

int flood(qint64 bytes, int mode)
{
    qv::MessagePortClient client(kEnginePort, kTimeout);
    const QByteArray slice(EngineMessageChunk::kMaxSliceSize, 'f');
    const QByteArray first = EngineMessageChunk::encode(slice, EngineMessageChunk::First);
    const QByteArray middle = EngineMessageChunk::encode(slice, EngineMessageChunk::Middle);
    const qint64 perMessage = EnginePortLimits::kMaxMessageSize / slice.size();
    qint64 sent = 0;
    bool ok = true;
    for (qint64 chunk = 0; ok && sent < bytes; ++chunk) {
        const bool starts = (mode == 1 && chunk == 0) || (mode == 2 && chunk % perMessage == 0);
        ok = client.send(1, starts ? first : middle, kTimeout) == qv::MessagePortStatus::Success;
        sent += ok ? slice.size() : 0;
    }
    std::printf("flooded %lld\ncut %d\n", static_cast<long long>(sent), ok ? 0 : 1);
    return 0;
}

int ping(const QString &replyPort, int count, int everyMs, bool keep)
{
    std::unique_ptr<qv::MessagePortClient> kept;
    if (keep)
        kept = std::make_unique<qv::MessagePortClient>(kEnginePort, kTimeout);
    int answered = -1;
    auto server = qv::MessagePortServer::create(replyPort, [&](qint32, const QByteArray &bytes) {
        // Answers are small: one chunk, flag 0.
        const EngineMessageChunk chunk = EngineMessageChunk::decode(bytes);
        answered = qv::PropertyList::decodeMap(chunk.data).value(QStringLiteral("Seq")).toInt();
    });
    if (!server)
        return 2;
    std::vector<double> ms;
    int lost = 0;
    // Figures so far after every request, so that a ping run that is ended
    // from outside still tells them.
    const auto report = [&] {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        std::printf("answered %zu\nlost %d\n", sorted.size(), lost);
        if (!sorted.empty())
            std::printf("median_ms %.3f\nmax_ms %.3f\n", sorted[sorted.size() / 2], sorted.back());
        std::fflush(stdout);
    };
    for (int seq = 0; seq < count; ++seq) {
        const QByteArray request = qv::PropertyList::toBinary(QVariantMap {
            {QStringLiteral("ResponseMsgPortName"), replyPort}, {QStringLiteral("Seq"), seq}});
        QElapsedTimer timer;
        timer.start();
        {
            std::unique_ptr<qv::MessagePortClient> own;
            if (!keep)
                own = std::make_unique<qv::MessagePortClient>(kEnginePort, kTimeout);
            qv::MessagePortClient &client = keep ? *kept : *own;
            (void)client.sendRequest(PortStressPayload::kPingId,
                                     EngineMessageChunk::encode(request, EngineMessageChunk::Last), kTimeout,
                                     kTimeout);
        }
        while (answered != seq && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (answered == seq)
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        else
            ++lost;
        report();
        std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
    }
    return 0;
}

int stuck(const QString &replyPort, int requests)
{
    sockaddr_un address {};
    if (!qv::MessagePortPath::preparePrivateFolder() || !qv::MessagePortPath::address(replyPort, &address))
        return 2;
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(listener, 64) != 0)
        return 2;
    // Takes every connection and never reads from it.
    std::thread acceptor([listener] {
        std::vector<int> held;
        for (int fd; (fd = ::accept(listener, nullptr, nullptr)) >= 0;)
            held.push_back(fd);
    });
    acceptor.detach();
    for (int seq = 0; seq < requests; ++seq) {
        const QByteArray request = qv::PropertyList::toBinary(
            QVariantMap {{QStringLiteral("ResponseMsgPortName"), replyPort},
                         {QStringLiteral("Seq"), seq},
                         {QStringLiteral("AnswerBytes"), 1024 * 1024}});
        qv::MessagePortClient client(kEnginePort, kTimeout);
        (void)client.sendRequest(PortStressPayload::kPingId, EngineMessageChunk::encode(request, EngineMessageChunk::Last),
                                 kTimeout, kTimeout);
    }
    std::printf("requested %d\n", requests);
    std::fflush(stdout);
    // Held until the test ends it.
    for (;;)
        std::this_thread::sleep_for(1s);
}

int idle(int connections, int holdMs)
{
    rlimit limit {};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    sockaddr_un address {};
    if (!qv::MessagePortPath::address(kEnginePort, &address))
        return 2;
    std::vector<int> fds;
    for (int i = 0; i < connections; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            break;
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(fd);
            break;
        }
        fds.push_back(fd);
    }
    std::printf("connected %zu\n", fds.size());
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    int cut = 0;
    for (const int fd : fds) {
        char byte;
        cut += ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0 ? 1 : 0;
        ::close(fd);
    }
    std::printf("cut %d\n", cut);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const auto number = [&](qsizetype i) { return args.value(i).toLongLong(); };
    const QString role = args.value(0);
    int status = 2;
    if (role == QLatin1String("send") && args.size() == 3)
        status = sendMessages(int(number(1)), int(number(2)));
    else if (role == QLatin1String("abandon"))
        status = abandon();
    else if (role == QLatin1String("flood") && args.size() == 3)
        status = flood(number(1), int(number(2)));
    else if (role == QLatin1String("ping") && (args.size() == 4 || (args.size() == 5 && args[4] == "keep")))
        status = ping(args.value(1), int(number(2)), int(number(3)), args.size() == 5);
    else if (role == QLatin1String("stuck") && args.size() == 3)
        status = stuck(args.value(1), int(number(2)));
    else if (role == QLatin1String("idle") && args.size() == 3)
        status = idle(int(number(1)), int(number(2)));
    else
        std::fprintf(stderr, "usage: see the comment at the top of PortStressClient.cpp\n");
    std::fflush(stdout);
    return status;
}
