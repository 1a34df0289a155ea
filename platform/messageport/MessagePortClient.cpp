#include "platform/messageport/MessagePortClient.h"

#include "platform/messageport/MessagePortFrame.h"
#include "platform/messageport/MessagePortPath.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcMessagePortClient, "qv.messageport.client")

namespace qv {

namespace {

using SteadyClock = std::chrono::steady_clock;

int remainingMs(SteadyClock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    return left.count() <= 0 ? 0 : int(std::min<qint64>(left.count(), INT_MAX));
}

// Waits until the socket is ready for the events; false on time-out.
bool waitFor(int fd, short events, SteadyClock::time_point deadline)
{
    for (;;) {
        pollfd entry {fd, events, 0};
        const int rc = ::poll(&entry, 1, remainingMs(deadline));
        if (rc > 0)
            return true;
        if (rc == 0)
            return false;
        if (errno != EINTR)
            return true; // let the next call report the error
    }
}

timeval toTimeval(std::chrono::milliseconds ms)
{
    timeval tv {};
    tv.tv_sec = time_t(ms.count() / 1000);
    tv.tv_usec = suseconds_t((ms.count() % 1000) * 1000);
    return tv;
}

} // namespace

MessagePortClient::MessagePortClient(const QString &name, std::chrono::milliseconds connectTimeout)
    : m_name(name)
{
    connectTo(name, true, connectTimeout);
}

MessagePortClient::MessagePortClient(const QString &name, NoWait)
    : m_name(name)
{
    connectTo(name, false, {});
}

void MessagePortClient::connectTo(const QString &name, bool wait, std::chrono::milliseconds connectTimeout)
{
    sockaddr_un address {};
    if (!MessagePortPath::address(name, &address))
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (wait ? 0 : SOCK_NONBLOCK), 0);
    if (fd < 0)
        return;
    // A blocking connect waits for room in the server's backlog at most
    // this long.
    const timeval tv = toTimeval(connectTimeout);
    if (wait)
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    int rc;
    do {
        rc = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        m_connectWouldWait = !wait && (errno == EAGAIN || errno == EINPROGRESS);
        ::close(fd);
        return;
    }
    ucred peer {};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != geteuid()) {
        qCWarning(lcMessagePortClient) << "port" << name << "is served by user" << peer.uid << "; not used";
        ::close(fd);
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    m_fd = fd;
}

MessagePortClient::~MessagePortClient()
{
    invalidate();
}

void MessagePortClient::invalidate()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

MessagePortStatus MessagePortClient::send(qint32 messageId, QByteArrayView data,
                                          std::chrono::milliseconds sendTimeout)
{
    return write(messageId, data, false, sendTimeout);
}

MessagePortStatus MessagePortClient::sendRequest(qint32 messageId, QByteArrayView data,
                                                 std::chrono::milliseconds sendTimeout,
                                                 std::chrono::milliseconds receiveTimeout, QByteArray *answer)
{
    const MessagePortStatus status = write(messageId, data, true, sendTimeout);
    if (status != MessagePortStatus::Success)
        return status;
    return readAnswer(receiveTimeout, answer);
}

MessagePortStatus MessagePortClient::write(qint32 messageId, QByteArrayView data, bool wantsAnswer,
                                           std::chrono::milliseconds timeout)
{
    if (m_fd < 0)
        return MessagePortStatus::IsInvalid;
    if (data.size() > qsizetype(MessagePortFrame::kMaxDataSize))
        return MessagePortStatus::TransportError;

    const QByteArray header = MessagePortFrame::messageHeader(messageId, wantsAnswer, quint32(data.size()));
    const qsizetype total = header.size() + data.size();
    qsizetype written = 0;
    const auto deadline = SteadyClock::now() + timeout;
    while (written < total) {
        iovec parts[2];
        int count = 0;
        if (written < header.size()) {
            parts[count++] = {const_cast<char *>(header.constData()) + written, size_t(header.size() - written)};
            parts[count++] = {const_cast<char *>(data.data()), size_t(data.size())};
        } else {
            const qsizetype at = written - header.size();
            parts[count++] = {const_cast<char *>(data.data()) + at, size_t(data.size() - at)};
        }
        msghdr message {};
        message.msg_iov = parts;
        message.msg_iovlen = size_t(count);
        const ssize_t n = ::sendmsg(m_fd, &message, MSG_NOSIGNAL);
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitFor(m_fd, POLLOUT, deadline))
                continue;
            // Nothing written: the message is lost and the handle stays
            // usable. Half a message: the stream cannot be resynchronised.
            if (written > 0)
                invalidate();
            return MessagePortStatus::SendTimeout;
        }
        invalidate();
        return MessagePortStatus::IsInvalid;
    }
    return MessagePortStatus::Success;
}

qsizetype MessagePortClient::writeNow(QByteArrayView frames, bool *broken)
{
    *broken = false;
    qsizetype written = 0;
    while (m_fd >= 0 && written < frames.size()) {
        const ssize_t n = ::send(m_fd, frames.data() + written, size_t(frames.size() - written),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        invalidate();
        *broken = true;
    }
    if (m_fd < 0)
        *broken = true;
    return written;
}

MessagePortStatus MessagePortClient::writeFrames(QByteArrayView frames, std::chrono::milliseconds timeout,
                                                 qsizetype *written)
{
    *written = 0;
    const auto deadline = SteadyClock::now() + timeout;
    for (;;) {
        bool broken = false;
        *written += writeNow(frames.sliced(*written), &broken);
        if (broken)
            return MessagePortStatus::IsInvalid;
        if (*written == frames.size())
            return MessagePortStatus::Success;
        if (!waitFor(m_fd, POLLOUT, deadline))
            return MessagePortStatus::SendTimeout;
    }
}

MessagePortStatus MessagePortClient::readAnswer(std::chrono::milliseconds timeout, QByteArray *answer)
{
    const auto deadline = SteadyClock::now() + timeout;
    QByteArray buffer;
    qsizetype needed = MessagePortFrame::kAnswerHeaderSize;
    bool haveHeader = false;
    while (buffer.size() < needed) {
        char chunk[4096];
        const ssize_t n = ::recv(m_fd, chunk, size_t(std::min<qsizetype>(sizeof chunk, needed - buffer.size())), 0);
        if (n > 0) {
            buffer.append(chunk, n);
            if (!haveHeader && buffer.size() == MessagePortFrame::kAnswerHeaderSize) {
                const auto length = MessagePortFrame::parseAnswerHeader(buffer);
                if (!length) {
                    invalidate();
                    return MessagePortStatus::TransportError;
                }
                haveHeader = true;
                needed += qsizetype(*length);
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitFor(m_fd, POLLIN, deadline))
                continue;
            invalidate(); // a late answer would be taken for the next one
            return MessagePortStatus::ReceiveTimeout;
        }
        invalidate();
        return MessagePortStatus::IsInvalid;
    }
    if (answer)
        *answer = buffer.sliced(MessagePortFrame::kAnswerHeaderSize);
    return MessagePortStatus::Success;
}

} // namespace qv
