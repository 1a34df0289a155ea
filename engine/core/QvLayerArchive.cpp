#include "engine/core/QvLayerArchive.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr quint32 kEndOfCentralDirectory = 0x06054b50;
constexpr quint32 kCentralDirectoryEntry = 0x02014b50;
constexpr qint64 kEndRecordSize = 22;
constexpr qint64 kMaxCommentSize = 0xFFFF;
constexpr qint64 kEntryHeaderSize = 46;
constexpr quint8 kUnixHost = 3;
constexpr quint32 kFileTypeMask = 0170000;
constexpr quint32 kRegularFile = 0100000;
constexpr quint32 kDosDirectory = 0x10;
constexpr quint16 kUtf8NameFlag = 0x0800;

quint16 u16(const QByteArray &data, qint64 at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 u32(const QByteArray &data, qint64 at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

} // namespace

bool QvLayerArchive::isSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'-') || name.contains(u'/') || name.contains(u'\\')
        || name.contains(QLatin1String("..")))
        return false;
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

QvLayerArchive::Check QvLayerArchive::checkEntries(const QString &zipPath, QStringList *names)
{
    QFile file(zipPath);
    if (!file.open(QIODevice::ReadOnly))
        return Check::Unreadable;
    const qint64 size = file.size();
    if (size < kEndRecordSize)
        return Check::Unreadable;

    // The end record lies within the last 22 + 65535 bytes.
    const qint64 tailSize = std::min(size, kEndRecordSize + kMaxCommentSize);
    if (!file.seek(size - tailSize))
        return Check::Unreadable;
    const QByteArray tail = file.read(tailSize);
    if (tail.size() != tailSize)
        return Check::Unreadable;
    qint64 end = -1;
    for (qint64 at = tailSize - kEndRecordSize; at >= 0; --at) {
        if (u32(tail, at) == kEndOfCentralDirectory) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return Check::Unreadable;
    const quint16 entryCount = u16(tail, end + 10);
    const quint32 directorySize = u32(tail, end + 12);
    const quint32 directoryOffset = u32(tail, end + 16);
    // Zip64 archives are not layer archives.
    if (entryCount == 0xFFFF || directoryOffset == 0xFFFFFFFF || qint64(directoryOffset) + directorySize > size)
        return Check::Unreadable;
    if (!file.seek(directoryOffset))
        return Check::Unreadable;
    const QByteArray directory = file.read(directorySize);
    if (directory.size() != qint64(directorySize))
        return Check::Unreadable;

    QStringList found;
    qint64 at = 0;
    for (int i = 0; i < entryCount; ++i) {
        if (at + kEntryHeaderSize > directory.size() || u32(directory, at) != kCentralDirectoryEntry)
            return Check::Unreadable;
        const quint8 host = quint8(u16(directory, at + 4) >> 8);
        const quint16 flags = u16(directory, at + 8);
        const qint64 nameLength = u16(directory, at + 28);
        const qint64 extraLength = u16(directory, at + 30);
        const qint64 commentLength = u16(directory, at + 32);
        const quint32 attributes = u32(directory, at + 38);
        const qint64 next = at + kEntryHeaderSize + nameLength + extraLength + commentLength;
        if (next > directory.size())
            return Check::Unreadable;
        const QByteArray rawName = directory.mid(at + kEntryHeaderSize, nameLength);
        const QString name = (flags & kUtf8NameFlag) ? QString::fromUtf8(rawName) : QString::fromLatin1(rawName);
        if (rawName.contains('\0') || !isSafeEntryName(name))
            return Check::Unsafe;
        const quint32 mode = attributes >> 16;
        if (attributes & kDosDirectory)
            return Check::Unsafe;
        if (host == kUnixHost && (mode & kFileTypeMask) != 0 && (mode & kFileTypeMask) != kRegularFile)
            return Check::Unsafe;
        found.append(name);
        at = next;
    }
    if (names)
        *names = found;
    return Check::Safe;
}
