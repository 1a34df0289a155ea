// Fuzzes the socket framing of the message ports and a server's delivery of
// frames: the input is the byte stream that one peer sends on a connection,
// written in pieces of varying size to a real MessagePortServer in this
// process, which serves it until the peer's end of stream. Against a model
// built with MessagePortFrame::parseMessageHeader: the connection's
// receiver gets exactly the whole frames up to the first bad header, the
// first frame over the connection's limit, or a frame that its receiver
// answers by closing; and every header that parses writes back the same.
#include "platform/messageport/MessagePortFrame.h"
#include "platform/messageport/MessagePortPath.h"
#include "platform/messageport/MessagePortServer.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr qsizetype kMaxPending = 8192;
constexpr qint32 kClosingId = -7; // the receiver asks to close on this id

struct Frame
{
    qint32 messageId;
    QByteArray data;
    bool operator==(const Frame &) const = default;
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Log
{
    int made = 0;
    int gone = 0;
    std::vector<Frame> frames;
};

class Recorder final : public qv::MessagePortReceiver
{
public:
    explicit Recorder(Log *log)
        : m_log(log)
    {
        ++log->made;
    }
    ~Recorder() override { ++m_log->gone; }
    Verdict receive(qint32 messageId, const QByteArray &data) override
    {
        m_log->frames.push_back({messageId, data});
        return messageId == kClosingId ? Verdict::Close : Verdict::Keep;
    }

private:
    Log *m_log;
};

struct Harness
{
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<qv::MessagePortServer> server;
    sockaddr_un address {};
    Log log;
};

Harness *harness = nullptr;

// The frames the server must deliver for the stream.
std::vector<Frame> model(QByteArrayView stream)
{
    std::vector<Frame> frames;
    while (stream.size() >= qv::MessagePortFrame::kMessageHeaderSize) {
        const auto header = qv::MessagePortFrame::parseMessageHeader(stream);
        if (!header)
            break;
        check(qv::MessagePortFrame::messageHeader(header->messageId, header->wantsAnswer, header->length)
              == stream.first(qv::MessagePortFrame::kMessageHeaderSize));
        const qsizetype size = qv::MessagePortFrame::kMessageHeaderSize + qsizetype(header->length);
        if (size > kMaxPending || stream.size() < size)
            break;
        frames.push_back({header->messageId, stream.sliced(qv::MessagePortFrame::kMessageHeaderSize,
                                                           header->length).toByteArray()});
        stream = stream.sliced(size);
        if (header->messageId == kClosingId)
            break;
    }
    return frames;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Kept to the end of the process: Qt's own state is gone by the time
    // static objects are destroyed.
    harness = new Harness;
    Harness &instance = *harness;
    instance.app = std::make_unique<QCoreApplication>(*argc, *argv);
    instance.root = std::make_unique<QTemporaryDir>();
    qputenv("QV_TMP_DIR", instance.root->path().toUtf8());
    qv::MessagePortServer::Limits limits;
    limits.maxConnections = 4;
    limits.maxPendingBytes = kMaxPending;
    instance.server = qv::MessagePortServer::create(
        QStringLiteral("Fuzzed"), [] { return std::make_unique<Recorder>(&harness->log); }, limits);
    check(instance.server != nullptr);
    check(qv::MessagePortPath::address(QStringLiteral("Fuzzed"), &instance.address));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView stream(reinterpret_cast<const char *>(data), qsizetype(size));
    Log &log = harness->log;
    log.frames.clear();
    const int made = log.made;

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    check(fd >= 0);
    check(::connect(fd, reinterpret_cast<const sockaddr *>(&harness->address), sizeof harness->address) == 0);
    // Pieces of 1 to 4096 bytes, from the input's own bytes.
    qsizetype at = 0;
    bool open = true;
    while (open && at < stream.size()) {
        const qsizetype piece = std::min<qsizetype>(stream.size() - at, 1 + (uint8_t(stream[at]) * 16 + at) % 4096);
        const ssize_t n = ::send(fd, stream.data() + at, size_t(piece), MSG_NOSIGNAL);
        if (n > 0)
            at += n;
        else if (n < 0 && errno != EAGAIN)
            open = false; // the server has closed the connection
        QCoreApplication::processEvents();
        char answers[4096];
        while (::recv(fd, answers, sizeof answers, 0) > 0) {
        }
    }
    ::shutdown(fd, SHUT_WR);
    while (log.made == made || log.gone != log.made) {
        QCoreApplication::processEvents();
        char answers[4096];
        while (::recv(fd, answers, sizeof answers, 0) > 0) {
        }
    }
    ::close(fd);
    check(log.frames == model(stream));
    return 0;
}
