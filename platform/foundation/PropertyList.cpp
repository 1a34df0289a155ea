#include "platform/foundation/PropertyList.h"

#include "platform/foundation/PlistBinaryCheck.h"
#include "platform/foundation/PlistBinaryReader.h"
#include "platform/foundation/PlistBinaryWriter.h"
#include "platform/foundation/PlistLibplistReader.h"
#include "platform/foundation/PlistXmlCheck.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <plist/plist.h>

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

namespace qv {
namespace {

constexpr qint64 kPlistEpochMsecs = 978307200000LL;      // 2001-01-01T00:00:00Z
constexpr double kMaxDateSeconds = 1e14;                 // about three million years
constexpr qint64 kMaxPayloadBytes = qint64(1) << 30;     // strings and data in one tree
constexpr quint64 kMaxInputBytes = std::numeric_limits<uint32_t>::max();

struct NodeFree
{
    void operator()(void *node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeFree>;

struct MallocFree
{
    void operator()(void *p) const { std::free(p); }
};
using MallocPtr = std::unique_ptr<char, MallocFree>;

// libplist reads and prints XML numbers with the C library, which follows the
// process locale (Qt sets it from the environment): pin this thread to "C".
class CLocaleScope
{
public:
    CLocaleScope()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        if (c)
            m_previous = uselocale(c);
    }
    ~CLocaleScope()
    {
        if (m_previous)
            uselocale(m_previous);
    }
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    locale_t m_previous = locale_t(nullptr);
};

quint64 readBigEndian(const uchar *p, int size)
{
    quint64 v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | p[i];
    return v;
}

void appendBigEndian(QByteArray &out, quint64 v, int size)
{
    for (int i = size - 1; i >= 0; --i)
        out.append(char((v >> (8 * i)) & 0xff));
}

QString tooDeep()
{
    return QStringLiteral("containers nested deeper than %1 levels").arg(PropertyList::kMaxDepth);
}

QString tooMany()
{
    return QStringLiteral("more than %1 objects").arg(PropertyList::kMaxObjects);
}

// A node that libplist's setters cannot make (a 16-byte unsigned integer, a
// date beyond 32-bit seconds): read back from a one-object binary list.
Node nodeFromObject(const QByteArray &object)
{
    QByteArray bytes("bplist00");
    bytes += object;
    const qsizetype table = bytes.size();
    bytes.append(char(8)); // offset of the only object
    bytes.append(6, '\0');
    bytes.append(char(1)); // offset size
    bytes.append(char(1)); // reference size
    appendBigEndian(bytes, 1, 8);
    appendBigEndian(bytes, 0, 8);
    appendBigEndian(bytes, quint64(table), 8);
    plist_t node = nullptr;
    plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &node);
    return Node(node);
}

// ---- writing ----------------------------------------------------------------

// Builds the libplist tree of a QVariant tree; the first failure is kept.
class Encoder
{
public:
    explicit Encoder(PlistFormat format) : m_format(format) {}

    Node make(const QVariant &value, int level);
    const QString &error() const { return m_error; }
    void fail(const QString &reason)
    {
        if (m_error.isEmpty())
            m_error = reason;
    }

private:
    Node unsignedNode(quint64 value);
    Node stringNode(const QString &text);
    Node dataNode(const QByteArray &data);
    Node dateNode(const QDateTime &date);
    Node dictNode(const QVariantMap &map, int level);
    template <typename List> Node arrayNode(const List &list, int level);
    bool checkedUtf8(const QString &text, QByteArray &utf8);

    PlistFormat m_format;
    qint64 m_payload = 0;
    QString m_error;
};

Node Encoder::make(const QVariant &value, int level)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Node(plist_new_bool(value.toBool() ? 1 : 0));
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // libplist writes an integer with its top bit set as a signed 8-byte value.
        return Node(plist_new_uint(uint64_t(value.toLongLong())));
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return unsignedNode(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Node(plist_new_real(value.toDouble()));
    case QMetaType::QString:
        return stringNode(value.toString());
    case QMetaType::QByteArray:
        return dataNode(value.toByteArray());
    case QMetaType::QDateTime:
        return dateNode(value.toDateTime());
    case QMetaType::QVariantMap:
        return dictNode(value.toMap(), level);
    case QMetaType::QVariantHash: {
        QVariantMap sorted; // stable output
        const QVariantHash hash = value.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            sorted.insert(it.key(), it.value());
        return dictNode(sorted, level);
    }
    case QMetaType::QVariantList:
        return arrayNode(value.toList(), level);
    case QMetaType::QStringList:
        return arrayNode(value.toStringList(), level);
    default:
        break;
    }
    if (!value.isValid())
        fail(QStringLiteral("an invalid value has no property-list form"));
    else
        fail(QStringLiteral("a value of type %1 has no property-list form")
                 .arg(QLatin1String(value.metaType().name())));
    return {};
}

Node Encoder::unsignedNode(quint64 value)
{
    if (value <= quint64(std::numeric_limits<qint64>::max()))
        return Node(plist_new_uint(value));
    // libplist keeps the 16-byte width it read and writes the value unsigned.
    QByteArray object(1, char(0x14));
    object.append(8, '\0');
    appendBigEndian(object, value, 8);
    Node node = nodeFromObject(object);
    if (!node)
        fail(QStringLiteral("libplist refused an unsigned integer"));
    return node;
}

bool Encoder::checkedUtf8(const QString &text, QByteArray &utf8)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0) {
            fail(QStringLiteral("a string holds U+0000, which libplist cannot write"));
            return false;
        }
        if (m_format == PlistFormat::Xml && u < 0x20 && u != '\t' && u != '\n' && u != '\r') {
            fail(QStringLiteral("a string holds the control character U+%1, which XML cannot carry")
                     .arg(int(u), 4, 16, QLatin1Char('0')));
            return false;
        }
    }
    utf8 = text.toUtf8();
    m_payload += utf8.size();
    if (m_payload > kMaxPayloadBytes) {
        fail(QStringLiteral("the tree holds more than %1 bytes of text and data").arg(kMaxPayloadBytes));
        return false;
    }
    return true;
}

Node Encoder::stringNode(const QString &text)
{
    QByteArray utf8;
    if (!checkedUtf8(text, utf8))
        return {};
    return Node(plist_new_string(utf8.constData()));
}

Node Encoder::dataNode(const QByteArray &data)
{
    m_payload += data.size();
    if (m_payload > kMaxPayloadBytes) {
        fail(QStringLiteral("the tree holds more than %1 bytes of text and data").arg(kMaxPayloadBytes));
        return {};
    }
    return Node(plist_new_data(data.isEmpty() ? "" : data.constData(), uint64_t(data.size())));
}

Node Encoder::dateNode(const QDateTime &date)
{
    if (!date.isValid()) {
        fail(QStringLiteral("an invalid date has no property-list form"));
        return {};
    }
    const qint64 unixMsecs = date.toMSecsSinceEpoch();
    const double unixSeconds = double(unixMsecs) / 1000.0;
    if (std::fabs(unixSeconds) > kMaxDateSeconds) {
        fail(QStringLiteral("the date %1 is out of range").arg(date.toString(Qt::ISODate)));
        return {};
    }
    const qint64 msecs = unixMsecs - kPlistEpochMsecs;
    qint64 whole = msecs / 1000;
    qint64 millis = msecs % 1000;
    if (millis < 0) {
        --whole;
        millis += 1000;
    }
    if (m_format == PlistFormat::Xml) {
        const int year = date.toUTC().date().year();
        if (year < PlistXmlCheck::kFirstDateYear || year > PlistXmlCheck::kLastDateYear) {
            fail(QStringLiteral("XML dates are limited to the years %1 to %2")
                     .arg(PlistXmlCheck::kFirstDateYear)
                     .arg(PlistXmlCheck::kLastDateYear));
            return {};
        }
        millis = 0; // XML carries whole seconds
    }
    if (whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max())
        return Node(plist_new_date(int32_t(whole), int32_t(millis * 1000)));
    const double seconds = double(whole) + double(millis) / 1000.0;
    quint64 bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    QByteArray object(1, char(0x33));
    appendBigEndian(object, bits, 8);
    Node node = nodeFromObject(object);
    if (!node)
        fail(QStringLiteral("libplist refused a date"));
    return node;
}

Node Encoder::dictNode(const QVariantMap &map, int level)
{
    if (level >= PropertyList::kMaxDepth) {
        fail(tooDeep());
        return {};
    }
    Node dict(plist_new_dict());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        QByteArray utf8;
        if (!checkedUtf8(it.key(), utf8))
            return {};
        Node item = make(it.value(), level + 1);
        if (!item)
            return {};
        plist_dict_set_item(dict.get(), utf8.constData(), item.release());
    }
    return dict;
}

template <typename List>
Node Encoder::arrayNode(const List &list, int level)
{
    if (level >= PropertyList::kMaxDepth) {
        fail(tooDeep());
        return {};
    }
    Node array(plist_new_array());
    for (const auto &element : list) {
        Node item = make(QVariant(element), level + 1);
        if (!item)
            return {};
        plist_array_append_item(array.get(), item.release());
    }
    return array;
}

// ---- reading ------------------------------------------------------------------

// Turns a parsed libplist tree into QVariants, bounding depth and count
// again on the way.
class Decoder
{
public:
    explicit Decoder(bool simpleDates) : m_simpleDates(simpleDates) {}
    QVariant read(plist_t node, int level);
    const QString &error() const { return m_error; }

private:
    QVariant fail(const QString &reason)
    {
        if (m_error.isEmpty())
            m_error = reason;
        return {};
    }
    bool count()
    {
        if (++m_objects <= PropertyList::kMaxObjects)
            return true;
        fail(tooMany());
        return false;
    }
    QVariant date(plist_t node);

    bool m_simpleDates;
    qint64 m_objects = 0;
    QString m_error;
};

QVariant Decoder::read(plist_t node, int level)
{
    if (!count())
        return {};
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return QVariant(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        if (value > uint64_t(std::numeric_limits<qint64>::max())) {
            // libplist keeps the width it read: 8-byte integers are signed,
            // 16-byte ones unsigned. Its node comparison tells them apart.
            const Node narrow(plist_new_uint(value));
            if (!plist_compare_node_value(node, narrow.get()))
                return QVariant::fromValue<quint64>(value);
        }
        return QVariant::fromValue<qint64>(qint64(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return QVariant(value);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char *text = plist_get_string_ptr(node, &length);
        return QVariant(QString::fromUtf8(text, text ? qsizetype(length) : 0));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char *data = plist_get_data_ptr(node, &length);
        return QVariant(QByteArray(data, data ? qsizetype(length) : 0));
    }
    case PLIST_DATE:
        return date(node);
    case PLIST_ARRAY: {
        if (level >= PropertyList::kMaxDepth)
            return fail(tooDeep());
        QVariantList list;
        list.reserve(qsizetype(plist_array_get_size(node)));
        plist_array_iter raw = nullptr;
        plist_array_new_iter(node, &raw);
        const std::unique_ptr<void, MallocFree> iter(raw);
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, raw, &item);
            if (!item)
                break;
            QVariant value = read(item, level + 1);
            if (!m_error.isEmpty())
                return {};
            list.append(std::move(value));
        }
        return list;
    }
    case PLIST_DICT: {
        if (level >= PropertyList::kMaxDepth)
            return fail(tooDeep());
        QVariantMap map;
        plist_dict_iter raw = nullptr;
        plist_dict_new_iter(node, &raw);
        const std::unique_ptr<void, MallocFree> iter(raw);
        for (;;) {
            char *rawKey = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, raw, &rawKey, &item);
            const MallocPtr key(rawKey);
            if (!item)
                break;
            if (!key || !count())
                return fail(m_error.isEmpty() ? QStringLiteral("dictionary entry without a key") : m_error);
            QVariant value = read(item, level + 1);
            if (!m_error.isEmpty())
                return {};
            map.insert(QString::fromUtf8(key.get()), std::move(value));
        }
        return map;
    }
    default:
        return fail(QStringLiteral("unsupported property-list object"));
    }
}

// libplist's date getter truncates to 32-bit seconds and garbles negative
// fractions; its binary writer keeps the exact double, so read that unless
// every date is known to be in the getter's range.
QVariant Decoder::date(plist_t node)
{
    if (m_simpleDates) {
        int32_t seconds = 0;
        int32_t micros = 0;
        plist_get_date_val(node, &seconds, &micros);
        const qint64 msecs = qint64(seconds) * 1000 + (qint64(micros) + 500) / 1000 + kPlistEpochMsecs;
        return QVariant(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
    }
    char *raw = nullptr;
    uint32_t length = 0;
    plist_to_bin(node, &raw, &length);
    const MallocPtr bytes(raw);
    if (!raw || length < 17 || uchar(raw[8]) != 0x33)
        return fail(QStringLiteral("unreadable date"));
    const quint64 bits = readBigEndian(reinterpret_cast<const uchar *>(raw) + 9, 8);
    double seconds = 0;
    std::memcpy(&seconds, &bits, sizeof seconds);
    const double unixSeconds = seconds + double(kPlistEpochMsecs) / 1000.0;
    if (!std::isfinite(seconds) || std::fabs(unixSeconds) > kMaxDateSeconds)
        return fail(QStringLiteral("date out of range"));
    const qint64 msecs = qint64(std::llround(seconds * 1000.0)) + kPlistEpochMsecs;
    return QVariant(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
}

// `direct`: binary lists go through the direct reader first; what it leaves
// (and only that) goes through libplist.
QVariant decodeBytes(QByteArrayView bytes, QString &error, PlistFormat *format, bool direct = true)
{
    if (bytes.isEmpty()) {
        error = QStringLiteral("no data");
        return {};
    }
    if (quint64(bytes.size()) > kMaxInputBytes) {
        error = QStringLiteral("property lists larger than 4 GiB are not read");
        return {};
    }
    plist_t raw = nullptr;
    bool simpleDates = false;
    if (bytes.startsWith("bplist")) {
        if (format)
            *format = PlistFormat::Binary;
        if (!bytes.startsWith("bplist00")) {
            error = QStringLiteral("unsupported binary property-list version");
            return {};
        }
        PlistBinaryCheck check(bytes);
        error = check.run();
        if (!error.isEmpty())
            return {};
        simpleDates = check.simpleDates();
        if (direct) {
            if (std::optional<QVariant> value = PlistBinaryReader::read(bytes, check, PropertyList::kMaxDepth))
                return *std::move(value);
        }
        plist_from_bin(bytes.data(), uint32_t(bytes.size()), &raw);
        if (!raw) {
            error = QStringLiteral("unreadable binary property list");
            return {};
        }
    } else if (PlistXmlCheck::looksLikeXml(bytes)) {
        if (format)
            *format = PlistFormat::Xml;
        PlistXmlCheck check(std::string_view(bytes.data(), size_t(bytes.size())));
        error = check.run();
        if (!error.isEmpty())
            return {};
        simpleDates = check.simpleDates();
        const QByteArray text = bytes.toByteArray(); // libplist gets a terminated copy
        const CLocaleScope cLocale;
        plist_from_xml(text.constData(), uint32_t(text.size()), &raw);
        if (!raw) {
            error = QStringLiteral("unreadable XML property list");
            return {};
        }
    } else {
        error = QStringLiteral("not a property list");
        return {};
    }
    const Node root(raw);
    Decoder decoder(simpleDates);
    QVariant value = decoder.read(root.get(), 0);
    error = decoder.error();
    return error.isEmpty() ? value : QVariant();
}

} // namespace

QByteArray PropertyList::encode(const QVariant &value, PlistFormat format, QString *error)
{
    // The same bytes as libplist's, without its tree; what the direct writer
    // leaves (and every failure) goes through libplist.
    if (format == PlistFormat::Binary) {
        if (std::optional<QByteArray> direct = PlistBinaryWriter::write(value, kMaxDepth)) {
            if (error)
                error->clear();
            return *std::move(direct);
        }
    }
    Encoder encoder(format);
    const Node root = encoder.make(value, 0);
    QByteArray out;
    if (root) {
        char *raw = nullptr;
        uint32_t length = 0;
        if (format == PlistFormat::Binary) {
            plist_to_bin(root.get(), &raw, &length);
        } else {
            const CLocaleScope cLocale;
            plist_to_xml(root.get(), &raw, &length);
        }
        const MallocPtr bytes(raw);
        if (raw && length > 0)
            out = QByteArray(raw, qsizetype(length));
        else
            encoder.fail(QStringLiteral("libplist could not write the tree"));
    }
    if (error)
        *error = encoder.error();
    return out;
}

QByteArray PropertyList::toBinary(const QVariant &value, QString *error)
{
    return encode(value, PlistFormat::Binary, error);
}

QByteArray PropertyList::toXml(const QVariant &value, QString *error)
{
    return encode(value, PlistFormat::Xml, error);
}

QVariant PropertyList::decode(QByteArrayView bytes, QString *error, PlistFormat *format)
{
    QString reason;
    QVariant value = decodeBytes(bytes, reason, format);
    if (error)
        *error = reason;
    return value;
}

QVariant PlistLibplistReader::decode(QByteArrayView bytes, QString *error)
{
    QString reason;
    QVariant value = decodeBytes(bytes, reason, nullptr, false);
    if (error)
        *error = reason;
    return value;
}

QVariantMap PropertyList::decodeMap(QByteArrayView bytes, QString *error)
{
    QString reason;
    const QVariant value = decodeBytes(bytes, reason, nullptr);
    if (reason.isEmpty() && value.typeId() != QMetaType::QVariantMap)
        reason = QStringLiteral("the top-level object is not a dictionary");
    if (error)
        *error = reason;
    return reason.isEmpty() ? value.toMap() : QVariantMap();
}

bool PropertyList::writeFile(const QString &path, const QVariant &value, PlistFormat format,
                             QString *error)
{
    QString reason;
    const QByteArray bytes = encode(value, format, &reason);
    if (reason.isEmpty()) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            reason = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    }
    if (error)
        *error = reason;
    return reason.isEmpty();
}

QVariant PropertyList::readFile(const QString &path, QString *error)
{
    QString reason;
    QVariant value;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        reason = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    else if (quint64(file.size()) > kMaxInputBytes)
        reason = QStringLiteral("%1 is larger than 4 GiB").arg(path);
    else
        value = decodeBytes(file.readAll(), reason, nullptr);
    if (error)
        *error = reason;
    return value;
}

} // namespace qv
