#include "platform/foundation/PlistBinaryCheck.h"

#include "platform/foundation/PropertyList.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qv {
namespace {

constexpr quint64 kMaxSharedBytes = quint64(64) << 20; // what shared objects may add on read

quint64 readBigEndian(const uchar *p, int size)
{
    quint64 v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | p[i];
    return v;
}

QString tooDeep()
{
    return QStringLiteral("containers nested deeper than %1 levels").arg(PropertyList::kMaxDepth);
}

QString tooMany()
{
    return QStringLiteral("more than %1 objects").arg(PropertyList::kMaxObjects);
}

} // namespace

QString PlistBinaryCheck::run()
{
    constexpr quint64 kHeader = 8;
    constexpr quint64 kTrailer = 32;
    if (m_size < kHeader + 2 + kTrailer)
        return QStringLiteral("truncated binary property list");
    const uchar *trailer = m_data + m_size - kTrailer;
    Layout &l = m_layout;
    l.offsetSize = trailer[6];
    l.refSize = trailer[7];
    l.count = readBigEndian(trailer + 8, 8);
    l.top = readBigEndian(trailer + 16, 8);
    l.table = readBigEndian(trailer + 24, 8);
    if (l.offsetSize < 1 || l.offsetSize > 8 || l.refSize < 1 || l.refSize > 8)
        return QStringLiteral("bad offset or reference size in the binary trailer");
    if (l.count == 0 || l.top >= l.count)
        return QStringLiteral("bad object count or top object in the binary trailer");
    if (l.count > quint64(PropertyList::kMaxObjects))
        return tooMany();
    const quint64 tableEnd = m_size - kTrailer;
    if (l.table <= kHeader || l.table > tableEnd
        || l.count > (tableEnd - l.table) / quint64(l.offsetSize))
        return QStringLiteral("offset table out of range");
    m_byteLimit = m_size + kMaxSharedBytes;

    m_memo.assign(l.count, Memo{});
    m_path.reserve(PropertyList::kMaxDepth + 1); // never grows: frames stay put
    Totals root;
    QString e = enter(l.top, false, root);
    while (e.isEmpty() && !m_path.empty()) {
        Frame &f = m_path.back();
        if (f.next == f.count) {
            Memo &m = m_memo[f.index];
            const Totals done{f.totals.objects + 1, f.totals.bytes, f.totals.height + 1};
            m.objects = quint32(done.objects);
            m.bytes = done.bytes;
            m.height = quint16(done.height);
            m.state = 2;
            m_path.pop_back();
            e = add(m_path.empty() ? root : m_path.back().totals, done);
            continue;
        }
        const quint64 ref = readBigEndian(m_data + f.refs + f.next * quint64(l.refSize), l.refSize);
        const bool isKey = f.dict && f.next < f.count / 2;
        ++f.next;
        if (ref >= l.count)
            return QStringLiteral("object reference out of range");
        e = enter(ref, isKey, f.totals);
    }
    return e;
}

QString PlistBinaryCheck::header(quint64 index, Header &h) const
{
    const quint64 offset =
        readBigEndian(m_data + m_layout.table + index * quint64(m_layout.offsetSize), m_layout.offsetSize);
    if (offset < 8 || offset >= m_layout.table)
        return QStringLiteral("object offset out of range");
    const uchar marker = m_data[offset];
    h.type = marker >> 4;
    const uchar info = marker & 0x0f;
    quint64 pos = offset + 1;
    const QString pastEnd = QStringLiteral("object runs past the end of the data");
    auto fits = [&](quint64 n) { return n <= m_layout.table - pos; };
    quint64 length = 0;
    switch (h.type) {
    case 0x0: // false, true; null and fill are not property-list values
        if (info != 0x8 && info != 0x9)
            return QStringLiteral("unsupported binary object 0x%1").arg(int(marker), 2, 16, QLatin1Char('0'));
        break;
    case 0x1: // integer of 1, 2, 4, 8 or 16 bytes
        if (info > 4)
            return QStringLiteral("bad integer width");
        length = quint64(1) << info;
        if (!fits(length))
            return pastEnd;
        if (info == 4 && readBigEndian(m_data + pos, 8) != 0)
            return QStringLiteral("integer does not fit in 64 bits");
        break;
    case 0x2: // real of 4 or 8 bytes
        if (info != 2 && info != 3)
            return QStringLiteral("bad real width");
        length = quint64(1) << info;
        if (!fits(length))
            return pastEnd;
        break;
    case 0x3: // date
        if (info != 3)
            return QStringLiteral("bad date width");
        length = 8;
        if (!fits(length))
            return pastEnd;
        break;
    case 0x4: // data
    case 0x5: // ASCII string
    case 0x6: // UTF-16 string
    case 0xA: // array
    case 0xD: { // dictionary
        length = info;
        if (info == 0xf) {
            if (!fits(1))
                return pastEnd;
            const uchar lengthMarker = m_data[pos];
            if ((lengthMarker >> 4) != 0x1 || (lengthMarker & 0x0f) > 3)
                return QStringLiteral("bad object length");
            const int width = 1 << (lengthMarker & 0x0f);
            ++pos;
            if (!fits(quint64(width)))
                return pastEnd;
            length = readBigEndian(m_data + pos, width);
            pos += quint64(width);
        }
        const quint64 unit = h.type == 0x6 ? 2
                             : h.type == 0xA ? quint64(m_layout.refSize)
                             : h.type == 0xD ? 2 * quint64(m_layout.refSize)
                                             : 1;
        if (length > (m_layout.table - pos) / unit)
            return pastEnd;
        break;
    }
    default:
        return QStringLiteral("unsupported binary object 0x%1").arg(int(marker), 2, 16, QLatin1Char('0'));
    }
    h.length = length;
    h.body = pos;
    return {};
}

QString PlistBinaryCheck::enter(quint64 index, bool isKey, Totals &into)
{
    Header h{};
    if (QString e = header(index, h); !e.isEmpty())
        return e;
    if (isKey) {
        if (h.type != 0x5 && h.type != 0x6)
            return QStringLiteral("dictionary key is not a string");
        // libplist aborts on a key holding U+0000
        const uchar *body = m_data + h.body;
        bool nul = false;
        if (h.type == 0x5)
            nul = std::memchr(body, 0, h.length) != nullptr;
        for (quint64 k = 0; h.type == 0x6 && !nul && k < h.length; ++k)
            nul = body[2 * k] == 0 && body[2 * k + 1] == 0;
        if (nul)
            return QStringLiteral("dictionary key holds U+0000");
    }
    if (h.type == 0x3) {
        const quint64 bits = readBigEndian(m_data + h.body, 8);
        double seconds = 0;
        std::memcpy(&seconds, &bits, sizeof seconds);
        if (!(seconds >= 0 && seconds < double(std::numeric_limits<int32_t>::max())))
            m_simpleDates = false;
    }
    if (h.type != 0xA && h.type != 0xD) {
        const quint64 bytes = h.type == 0x6 ? 2 * h.length : h.type >= 0x4 ? h.length : 0;
        return add(into, Totals{1, bytes, 0});
    }
    Memo &m = m_memo[index];
    if (m.state == 1)
        return QStringLiteral("cyclic reference");
    if (m.state == 2) { // shared container: libplist copies it, count it again
        if (m_path.size() + m.height > size_t(PropertyList::kMaxDepth))
            return tooDeep();
        return add(into, Totals{m.objects, m.bytes, m.height});
    }
    if (m_path.size() >= size_t(PropertyList::kMaxDepth))
        return tooDeep();
    m.state = 1;
    const bool dict = h.type == 0xD;
    m_path.push_back(Frame{index, h.body, dict ? 2 * h.length : h.length, 0, dict, Totals{}});
    return {};
}

QString PlistBinaryCheck::add(Totals &into, const Totals &more) const
{
    into.objects += more.objects;
    into.bytes += more.bytes;
    into.height = std::max(into.height, more.height);
    if (into.objects > quint64(PropertyList::kMaxObjects))
        return tooMany();
    if (into.bytes > m_byteLimit)
        return QStringLiteral("shared objects expand beyond %1 bytes").arg(m_byteLimit);
    return {};
}

} // namespace qv
