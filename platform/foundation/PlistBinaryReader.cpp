#include "platform/foundation/PlistBinaryReader.h"

#include <QDateTime>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace qv {

namespace {

constexpr qint64 kPlistEpochMsecs = 978307200000LL; // 2001-01-01T00:00:00Z
constexpr double kMaxDateSeconds = 1e14;            // about three million years

quint64 readBigEndian(const uchar *p, int size)
{
    quint64 v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | p[i];
    return v;
}

double readDouble(const uchar *p)
{
    const quint64 bits = readBigEndian(p, 8);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

class Reader
{
public:
    Reader(QByteArrayView bytes, const PlistBinaryCheck &check, int maxDepth)
        : m_data(reinterpret_cast<const uchar *>(bytes.data()))
        , m_size(quint64(bytes.size()))
        , m_simpleDates(check.simpleDates())
        , m_maxDepth(maxDepth)
        , m_offsetSize(check.layout().offsetSize)
        , m_refSize(check.layout().refSize)
        , m_count(check.layout().count)
        , m_top(check.layout().top)
        , m_table(check.layout().table)
    {
    }

    std::optional<QVariant> run();

private:
    struct Header
    {
        uchar type = 0;
        uchar info = 0;
        quint64 length = 0; // elements of a container, units of a string, bytes of data
        const uchar *body = nullptr;
    };

    bool header(quint64 index, Header &h) const;
    bool object(quint64 index, int level, QVariant &out);
    bool integer(const Header &h, QVariant &out) const;
    bool date(const Header &h, QVariant &out) const;
    bool asciiString(const Header &h, QVariant &out) const;
    bool utf16String(const Header &h, QVariant &out) const;
    bool array(const Header &h, int level, QVariant &out);
    bool dictionary(const Header &h, int level, QVariant &out);
    quint64 reference(const uchar *refs, quint64 i) const
    {
        return readBigEndian(refs + i * quint64(m_refSize), m_refSize);
    }

    const uchar *m_data;
    quint64 m_size;
    bool m_simpleDates;
    int m_maxDepth;
    int m_offsetSize;
    int m_refSize;
    quint64 m_count;
    quint64 m_top;
    quint64 m_table;
    // Strings by object index: writers share equal strings and keys, and each
    // is made once. (Other shared objects are cheap to read again, or rare.)
    std::vector<QVariant> m_read;
};

std::optional<QVariant> Reader::run()
{
    // The check has bounded the layout; what it did not see is refused here.
    constexpr quint64 kTrailer = 32;
    if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8 || m_top >= m_count
        || m_size < kTrailer || m_table > m_size - kTrailer
        || m_count > (m_size - kTrailer - m_table) / quint64(m_offsetSize))
        return std::nullopt;
    m_read.resize(m_count);
    QVariant root;
    if (!object(m_top, 0, root))
        return std::nullopt;
    return root;
}

bool Reader::header(quint64 index, Header &h) const
{
    const quint64 offset = readBigEndian(m_data + m_table + index * quint64(m_offsetSize), m_offsetSize);
    if (offset < 8 || offset >= m_table)
        return false;
    h.type = m_data[offset] >> 4;
    h.info = m_data[offset] & 0x0f;
    quint64 pos = offset + 1;
    quint64 unit = 1;
    switch (h.type) {
    case 0x0:
        h.length = 0;
        break;
    case 0x1: // integers of 1, 2, 4, 8 or 16 bytes, reals of 4 or 8, dates of 8
    case 0x2:
    case 0x3:
        if (h.info > 4)
            return false;
        h.length = quint64(1) << h.info;
        break;
    case 0x6:
        unit = 2;
        [[fallthrough]];
    case 0x4:
    case 0x5:
    case 0xA:
    case 0xD:
        if (h.type == 0xA)
            unit = quint64(m_refSize);
        else if (h.type == 0xD)
            unit = 2 * quint64(m_refSize);
        h.length = h.info;
        if (h.info == 0x0f) {
            if (pos >= m_table)
                return false;
            const uchar lengthMarker = m_data[pos++];
            if ((lengthMarker >> 4) != 0x1 || (lengthMarker & 0x0f) > 3)
                return false;
            const int width = 1 << (lengthMarker & 0x0f);
            if (quint64(width) > m_table - pos)
                return false;
            h.length = readBigEndian(m_data + pos, width);
            pos += quint64(width);
        }
        break;
    default:
        return false;
    }
    if (h.length > (m_table - pos) / unit)
        return false;
    h.body = m_data + pos;
    return true;
}

bool Reader::object(quint64 index, int level, QVariant &out)
{
    if (index >= m_count)
        return false;
    if (m_read[index].isValid()) {
        out = m_read[index];
        return true;
    }
    Header h;
    if (!header(index, h))
        return false;
    bool ok = false;
    switch (h.type) {
    case 0x0:
        ok = h.info == 0x8 || h.info == 0x9;
        if (ok)
            out = QVariant(h.info == 0x9);
        break;
    case 0x1:
        ok = integer(h, out);
        break;
    case 0x2:
        ok = h.info == 2 || h.info == 3;
        if (h.info == 2) {
            const quint32 bits = quint32(readBigEndian(h.body, 4));
            float value = 0;
            std::memcpy(&value, &bits, sizeof value);
            out = QVariant(double(value));
        } else if (h.info == 3) {
            out = QVariant(readDouble(h.body));
        }
        break;
    case 0x3:
        ok = h.info == 3 && date(h, out);
        break;
    case 0x4:
        out = QVariant(QByteArray(reinterpret_cast<const char *>(h.body), qsizetype(h.length)));
        ok = true;
        break;
    case 0x5:
        ok = asciiString(h, out);
        break;
    case 0x6:
        ok = utf16String(h, out);
        break;
    case 0xA:
        ok = array(h, level, out);
        break;
    case 0xD:
        ok = dictionary(h, level, out);
        break;
    default:
        break;
    }
    if (ok && (h.type == 0x5 || h.type == 0x6))
        m_read[index] = out;
    return ok;
}

// libplist keeps the width it read: 8-byte integers are signed, and only a
// 16-byte one above INT64_MAX is read unsigned.
bool Reader::integer(const Header &h, QVariant &out) const
{
    if (h.length == 16) {
        if (readBigEndian(h.body, 8) != 0)
            return false;
        const quint64 value = readBigEndian(h.body + 8, 8);
        if (value > quint64(std::numeric_limits<qint64>::max()))
            out = QVariant::fromValue<quint64>(value);
        else
            out = QVariant::fromValue<qint64>(qint64(value));
        return true;
    }
    out = QVariant::fromValue<qint64>(qint64(readBigEndian(h.body, int(h.length))));
    return true;
}

bool Reader::date(const Header &h, QVariant &out) const
{
    const double seconds = readDouble(h.body);
    qint64 msecs = 0;
    if (m_simpleDates) {
        // Every date of the list lies in [2001, 2069): libplist's getter
        // splits them into whole seconds and truncated microseconds.
        const auto whole = int32_t(seconds);
        const auto micros = int32_t(std::fabs((seconds - double(int64_t(seconds))) * 1000000));
        msecs = qint64(whole) * 1000 + (qint64(micros) + 500) / 1000 + kPlistEpochMsecs;
    } else {
        const double unixSeconds = seconds + double(kPlistEpochMsecs) / 1000.0;
        if (!std::isfinite(seconds) || std::fabs(unixSeconds) > kMaxDateSeconds)
            return false;
        msecs = qint64(std::llround(seconds * 1000.0)) + kPlistEpochMsecs;
    }
    out = QVariant(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
    return true;
}

bool Reader::asciiString(const Header &h, QVariant &out) const
{
    for (quint64 i = 0; i < h.length; ++i) {
        if (h.body[i] == 0 || h.body[i] > 0x7f)
            return false;
    }
    out = QVariant(QString::fromLatin1(reinterpret_cast<const char *>(h.body), qsizetype(h.length)));
    return true;
}

bool Reader::utf16String(const Header &h, QVariant &out) const
{
    // libplist refuses an empty one; the codec's UTF-8 step drops a leading
    // byte-order mark.
    if (h.length == 0 || (h.body[0] == 0xfe && h.body[1] == 0xff))
        return false;
    QString text(qsizetype(h.length), Qt::Uninitialized);
    char16_t *units = reinterpret_cast<char16_t *>(text.data());
    bool lead = false; // the previous unit opened a surrogate pair
    for (quint64 i = 0; i < h.length; ++i) {
        const auto unit = char16_t((h.body[2 * i] << 8) | h.body[2 * i + 1]);
        if (unit == 0 || lead != QChar::isLowSurrogate(unit))
            return false;
        lead = QChar::isHighSurrogate(unit);
        units[i] = unit;
    }
    if (lead)
        return false;
    out = QVariant(std::move(text));
    return true;
}

bool Reader::array(const Header &h, int level, QVariant &out)
{
    if (level >= m_maxDepth)
        return false;
    QVariantList list;
    list.reserve(qsizetype(h.length));
    for (quint64 i = 0; i < h.length; ++i) {
        QVariant item;
        if (!object(reference(h.body, i), level + 1, item))
            return false;
        list.append(std::move(item));
    }
    out = QVariant(std::move(list));
    return true;
}

bool Reader::dictionary(const Header &h, int level, QVariant &out)
{
    if (level >= m_maxDepth)
        return false;
    std::map<QString, QVariant> map;
    for (quint64 i = 0; i < h.length; ++i) {
        QVariant key;
        QVariant value;
        if (!object(reference(h.body, i), level + 1, key) || key.typeId() != QMetaType::QString
            || !object(reference(h.body, h.length + i), level + 1, value))
            return false;
        // Writers keep keys sorted, which makes the end the right place.
        map.emplace_hint(map.end(), key.toString(), std::move(value));
    }
    if (quint64(map.size()) != h.length) // a key named twice
        return false;
    out = QVariant(QVariantMap(std::move(map)));
    return true;
}

} // namespace

std::optional<QVariant> PlistBinaryReader::read(QByteArrayView checkedBytes, const PlistBinaryCheck &check,
                                                int maxDepth)
{
    return Reader(checkedBytes, check, maxDepth).run();
}

} // namespace qv
