#include "engine/core/EngineMessageChunk.h"

#include "platform/foundation/PropertyList.h"

#include <QVariantMap>
#include <QtEndian>

#include <cstring>

// A chunk is written and read here directly in the one layout the
// property-list codec gives this dictionary (the same bytes): the header,
// the objects dictionary, "qvcontflag", the flag, "qvdata", the slice, then
// the offset table and the trailer. Any other layout is read by the codec.

namespace {

constexpr char kMagic[] = "bplist00";
constexpr qsizetype kMagicSize = 8;
constexpr qsizetype kTrailerSize = 32;
constexpr int kObjects = 5;
// The dictionary: two entries, keys are objects 1 and 3, values 2 and 4.
constexpr uchar kDictionary[] = {0xd2, 0x01, 0x03, 0x02, 0x04};
constexpr uchar kFlagKeyObject[] = {0x5a, 'q', 'v', 'c', 'o', 'n', 't', 'f', 'l', 'a', 'g'};
constexpr uchar kDataKeyObject[] = {0x56, 'q', 'v', 'd', 'a', 't', 'a'};

// Bytes of the smallest of 1, 2, 4 and 8 that holds the value.
int neededBytes(quint64 value)
{
    if (value <= 0xff)
        return 1;
    if (value <= 0xffff)
        return 2;
    if (value <= 0xffffffffULL)
        return 4;
    return 8;
}

void putBigEndian(char *at, quint64 value, int size)
{
    for (int i = size - 1; i >= 0; --i, value >>= 8)
        at[i] = char(value & 0xff);
}

quint64 getBigEndian(const uchar *at, int size)
{
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | at[i];
    return value;
}

// An integer object as the codec writes a non-negative value.
qsizetype integerObject(char *at, quint64 value)
{
    const int size = neededBytes(value);
    const int power = size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3;
    at[0] = char(0x10 | power);
    putBigEndian(at + 1, value, size);
    return 1 + size;
}

// The marker (and length object) of a data object of the given length.
qsizetype dataMarker(char *at, quint64 length)
{
    if (length < 15) {
        at[0] = char(0x40 | length);
        return 1;
    }
    at[0] = char(0x4f);
    return 1 + integerObject(at + 1, length);
}

// Reads an integer object at [at, end): its value and size; false for
// anything but a 1, 2, 4 or 8 byte integer.
bool readInteger(const uchar *at, const uchar *end, qint64 *value, qsizetype *size)
{
    if (at >= end || (at[0] & 0xf0) != 0x10)
        return false;
    const int power = at[0] & 0x0f;
    if (power > 3)
        return false;
    const int bytes = 1 << power;
    if (end - at < 1 + bytes)
        return false;
    const quint64 raw = getBigEndian(at + 1, bytes);
    *value = bytes == 8 ? qint64(raw) : qint64(raw); // 8-byte integers are signed
    *size = 1 + bytes;
    return true;
}

std::optional<EngineMessageChunk> decodeDirect(QByteArrayView bytes)
{
    const auto *begin = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype total = bytes.size();
    if (total < kMagicSize + kTrailerSize || std::memcmp(begin, kMagic, kMagicSize) != 0)
        return std::nullopt;
    const uchar *trailer = begin + total - kTrailerSize;
    const int offsetSize = trailer[6];
    if (trailer[0] | trailer[1] | trailer[2] | trailer[3] | trailer[4] | trailer[5])
        return std::nullopt;
    if ((offsetSize != 1 && offsetSize != 2 && offsetSize != 4 && offsetSize != 8) || trailer[7] != 1
        || getBigEndian(trailer + 8, 8) != kObjects || getBigEndian(trailer + 16, 8) != 0)
        return std::nullopt;
    const quint64 tableOffset = getBigEndian(trailer + 24, 8);
    if (tableOffset != quint64(total - kTrailerSize - kObjects * offsetSize)
        || offsetSize != neededBytes(tableOffset))
        return std::nullopt;
    const uchar *table = begin + tableOffset;
    const uchar *objectsEnd = table;

    // The objects one after the other, each where the table says.
    qsizetype at = kMagicSize;
    const auto expectAt = [&](int object) { return getBigEndian(table + object * offsetSize, offsetSize) == quint64(at); };
    const auto matches = [&](const uchar *object, qsizetype size) {
        return objectsEnd - (begin + at) >= size && std::memcmp(begin + at, object, size_t(size)) == 0;
    };
    if (!expectAt(0) || !matches(kDictionary, sizeof kDictionary))
        return std::nullopt;
    at += sizeof kDictionary;
    if (!expectAt(1) || !matches(kFlagKeyObject, sizeof kFlagKeyObject))
        return std::nullopt;
    at += sizeof kFlagKeyObject;
    qint64 flag = 0;
    qsizetype size = 0;
    if (!expectAt(2) || !readInteger(begin + at, objectsEnd, &flag, &size))
        return std::nullopt;
    at += size;
    if (!expectAt(3) || !matches(kDataKeyObject, sizeof kDataKeyObject))
        return std::nullopt;
    at += sizeof kDataKeyObject;
    if (!expectAt(4) || at >= qsizetype(tableOffset) || (begin[at] & 0xf0) != 0x40)
        return std::nullopt;
    qint64 length = begin[at] & 0x0f;
    ++at;
    if (length == 15) {
        if (!readInteger(begin + at, objectsEnd, &length, &size) || length < 0)
            return std::nullopt;
        at += size;
    }
    if (quint64(at) + quint64(length) != tableOffset)
        return std::nullopt;
    EngineMessageChunk chunk;
    chunk.data = QByteArray(reinterpret_cast<const char *>(begin + at), qsizetype(length));
    chunk.flag = flag;
    return chunk;
}

} // namespace

QByteArray EngineMessageChunk::encode(QByteArrayView slice, Flag flag)
{
    const quint64 length = quint64(slice.size());
    char marker[16];
    const qsizetype markerSize = dataMarker(marker, length);
    char flagObject[16];
    const qsizetype flagSize = integerObject(flagObject, quint64(flag));

    qsizetype offsets[kObjects];
    qsizetype at = kMagicSize;
    offsets[0] = at;
    at += sizeof kDictionary;
    offsets[1] = at;
    at += sizeof kFlagKeyObject;
    offsets[2] = at;
    at += flagSize;
    offsets[3] = at;
    at += sizeof kDataKeyObject;
    offsets[4] = at;
    at += markerSize + qsizetype(length);
    const quint64 tableOffset = quint64(at);
    const int offsetSize = neededBytes(tableOffset);

    QByteArray out(at + kObjects * offsetSize + kTrailerSize, Qt::Uninitialized);
    char *p = out.data();
    std::memcpy(p, kMagic, kMagicSize);
    std::memcpy(p + offsets[0], kDictionary, sizeof kDictionary);
    std::memcpy(p + offsets[1], kFlagKeyObject, sizeof kFlagKeyObject);
    std::memcpy(p + offsets[2], flagObject, size_t(flagSize));
    std::memcpy(p + offsets[3], kDataKeyObject, sizeof kDataKeyObject);
    std::memcpy(p + offsets[4], marker, size_t(markerSize));
    if (length > 0)
        std::memcpy(p + offsets[4] + markerSize, slice.data(), size_t(length));
    char *table = p + tableOffset;
    for (int i = 0; i < kObjects; ++i)
        putBigEndian(table + i * offsetSize, quint64(offsets[i]), offsetSize);
    char *trailer = table + kObjects * offsetSize;
    std::memset(trailer, 0, 6);
    trailer[6] = char(offsetSize);
    trailer[7] = 1; // object references of one byte
    putBigEndian(trailer + 8, kObjects, 8);
    putBigEndian(trailer + 16, 0, 8); // the dictionary is the top object
    putBigEndian(trailer + 24, tableOffset, 8);
    return out;
}

EngineMessageChunk EngineMessageChunk::decode(QByteArrayView bytes)
{
    if (std::optional<EngineMessageChunk> direct = decodeDirect(bytes))
        return *std::move(direct);
    EngineMessageChunk chunk;
    const QVariantMap map = qv::PropertyList::decodeMap(bytes);
    const QVariant data = map.value(QLatin1String(kDataKey));
    if (data.metaType().id() == QMetaType::QByteArray)
        chunk.data = data.toByteArray();
    const QVariant flag = map.value(QLatin1String(kFlagKey));
    switch (flag.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        chunk.flag = flag.toLongLong();
        break;
    default:
        break;
    }
    return chunk;
}
