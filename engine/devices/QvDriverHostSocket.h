#pragma once
// The driver host's user-client socket: a Unix seqpacket socket, one packet
// per message, numbers little-endian. Each side checks that the other runs
// as the same user. A connection starts with one of the opening packets and
// its answer:
//   {u8 kOpenConnection, u16 product id}          -> {u8 kOpenConnection, i32 status}
//   {u8 kRegisterNotificationPort, u16 product id} -> {u8 kRegisterNotificationPort, i32 status}
// A request connection then carries struct method calls, one at a time:
//   {u8 kMethodCall, u32 selector, input bytes}   -> {u8 kMethodCall, i32 status, output bytes}
// A notification connection carries the driver's messages:
//   {u8 kNotification, message bytes}
// Status 0 is success.

#include "platform/foundation/Paths.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <optional>

namespace QvDriverHostSocket {

enum Kind : quint8 {
    kOpenConnection = 1,
    kRegisterNotificationPort = 2,
    kMethodCall = 3,
    kNotification = 4,
};

inline constexpr quint32 kDoRequestSelector = 0;
inline constexpr qsizetype kMaxPacketBytes = 64 * 1024;

inline QString path()
{
    return qv::Paths::temporary() + QStringLiteral("/QuorvikHid.socket");
}

// A connected socket (-1 on failure) whose other end runs as this user;
// sends and receives wait at most the time limit.
[[nodiscard]] int connectTo(const QString &socketPath, std::chrono::milliseconds timeLimit);
[[nodiscard]] bool peerIsSameUser(int fd);
// Lets the process at the other end read this process's memory where
// tracing is restricted to parents (Yama ptrace_scope 1): the host reads
// the blobs that requests pass by address. Only one such process is
// declared at a time; a later call replaces it. False when the peer is
// unknown or the system refuses (without Yama there is nothing to declare).
bool declarePeerAsTracer(int fd);
[[nodiscard]] bool sendPacket(int fd, const QByteArray &packet);
// Nothing on failure, time-out or end of the connection.
[[nodiscard]] std::optional<QByteArray> receivePacket(int fd);
// An opening packet, and the status of its answer (nothing when there is
// no well-formed answer).
[[nodiscard]] QByteArray openingPacket(Kind kind, quint16 productID);
[[nodiscard]] std::optional<qint32> openingStatus(Kind kind, const QByteArray &answer);
void appendU16(QByteArray &bytes, quint16 value);
void appendU32(QByteArray &bytes, quint32 value);
[[nodiscard]] quint32 readU32(const QByteArray &bytes, qsizetype at);

} // namespace QvDriverHostSocket
