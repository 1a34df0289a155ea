#include "platform/foundation/PlistBinaryWriter.h"

#include <QHash>
#include <QStringList>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace qv {

namespace {

constexpr qint64 kMaxPayloadBytes = qint64(1) << 30;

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

// The width of offsets and object references: as few bytes as hold the
// largest, any count from 1 to 8.
int minimalBytes(quint64 value)
{
    int size = 1;
    while (size < 8 && (value >> (8 * size)) != 0)
        ++size;
    return size;
}

void appendBigEndian(QByteArray &out, quint64 value, int size)
{
    char bytes[8];
    for (int i = size - 1; i >= 0; --i, value >>= 8)
        bytes[i] = char(value & 0xff);
    out.append(bytes, size);
}

// An object of the list, in the order libplist numbers them: depth first,
// each container before its children, a dictionary's key before its value.
struct Object
{
    enum Kind : quint8 { Bool, Integer, Real, String, Key, Data, Array, Dictionary };
    Kind kind;
    bool flag = false;
    qint64 integer = 0;
    double real = 0;
    QString text {};        // a string or key
    QByteArray data {};
    std::vector<int> refs {}; // an array's elements; a dictionary's keys, then its values
};

class Flattener
{
public:
    explicit Flattener(int maxDepth) : m_maxDepth(maxDepth) {}

    // The object's index, or -1 when the tree is not written here.
    int add(const QVariant &value, int level);
    std::vector<Object> &objects() { return m_objects; }

private:
    template <typename Identity>
    int shared(QHash<Identity, int> &table, const Identity &identity, Object object)
    {
        const auto it = table.constFind(identity);
        if (it != table.constEnd())
            return *it;
        const int index = push(std::move(object));
        table.insert(identity, index);
        return index;
    }
    int push(Object object)
    {
        m_objects.push_back(std::move(object));
        return int(m_objects.size()) - 1;
    }
    int integer(qint64 value)
    {
        Object object {Object::Integer};
        object.integer = value;
        return shared(m_integers, value, std::move(object));
    }
    int text(const QString &value, Object::Kind kind);
    int dictionary(const QVariantMap &map, int level);
    template <typename List> int array(const List &list, int level);

    int m_maxDepth;
    qint64 m_payload = 0;
    std::vector<Object> m_objects;
    QHash<qint64, int> m_integers;
    QHash<quint64, int> m_reals; // by their bits
    QHash<QString, int> m_strings;
    QHash<QString, int> m_keys;
    int m_bools[2] = {-1, -1};
};

int Flattener::text(const QString &value, Object::Kind kind)
{
    if (value.contains(QChar(u'\0')))
        return -1;
    m_payload += value.size();
    if (m_payload > kMaxPayloadBytes)
        return -1;
    QHash<QString, int> &table = kind == Object::Key ? m_keys : m_strings;
    const auto it = table.constFind(value);
    if (it != table.constEnd())
        return *it;
    Object object {kind};
    object.text = value;
    const int index = push(std::move(object));
    table.insert(value, index);
    return index;
}

int Flattener::dictionary(const QVariantMap &map, int level)
{
    if (level >= m_maxDepth)
        return -1;
    const int index = push(Object {Object::Dictionary});
    std::vector<int> keys;
    std::vector<int> values;
    keys.reserve(size_t(map.size()));
    values.reserve(size_t(map.size()));
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const int key = text(it.key(), Object::Key);
        if (key < 0)
            return -1;
        const int value = add(it.value(), level + 1);
        if (value < 0)
            return -1;
        keys.push_back(key);
        values.push_back(value);
    }
    std::vector<int> &refs = m_objects[size_t(index)].refs;
    refs = std::move(keys);
    refs.insert(refs.end(), values.begin(), values.end());
    return index;
}

template <typename List>
int Flattener::array(const List &list, int level)
{
    if (level >= m_maxDepth)
        return -1;
    const int index = push(Object {Object::Array});
    std::vector<int> refs;
    refs.reserve(size_t(list.size()));
    for (const auto &element : list) {
        const int item = add(QVariant(element), level + 1);
        if (item < 0)
            return -1;
        refs.push_back(item);
    }
    m_objects[size_t(index)].refs = std::move(refs);
    return index;
}

int Flattener::add(const QVariant &value, int level)
{
    switch (value.typeId()) {
    case QMetaType::Bool: {
        const bool flag = value.toBool();
        int &index = m_bools[flag ? 1 : 0];
        if (index < 0) {
            Object object {Object::Bool};
            object.flag = flag;
            index = push(std::move(object));
        }
        return index;
    }
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return integer(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 unsignedValue = value.toULongLong();
        if (unsignedValue > quint64(std::numeric_limits<qint64>::max()))
            return -1;
        return integer(qint64(unsignedValue));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double real = value.toDouble();
        // NaN, and a negative zero beside a positive one, could be shared
        // or not by libplist's comparison: left to it.
        if (std::isnan(real) || (real == 0 && std::signbit(real)))
            return -1;
        Object object {Object::Real};
        object.real = real;
        quint64 bits = 0;
        std::memcpy(&bits, &real, sizeof bits);
        return shared(m_reals, bits, std::move(object));
    }
    case QMetaType::QString:
        return text(value.toString(), Object::String);
    case QMetaType::QByteArray: {
        Object object {Object::Data};
        object.data = value.toByteArray();
        m_payload += object.data.size();
        if (m_payload > kMaxPayloadBytes)
            return -1;
        return push(std::move(object));
    }
    case QMetaType::QVariantMap:
        return dictionary(value.toMap(), level);
    case QMetaType::QVariantHash: {
        QVariantMap sorted;
        const QVariantHash hash = value.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            sorted.insert(it.key(), it.value());
        return dictionary(sorted, level);
    }
    case QMetaType::QVariantList:
        return array(value.toList(), level);
    case QMetaType::QStringList:
        return array(value.toStringList(), level);
    default:
        return -1;
    }
}

// A marker with its count: in the low nibble, or 0xF and an integer object.
void appendMarker(QByteArray &out, quint8 high, quint64 count)
{
    if (count < 15) {
        out.append(char(high | count));
        return;
    }
    out.append(char(high | 0x0f));
    const int size = neededBytes(count);
    out.append(char(0x10 | (size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3)));
    appendBigEndian(out, count, size);
}

void appendObject(QByteArray &out, const Object &object, int refSize)
{
    switch (object.kind) {
    case Object::Bool:
        out.append(char(object.flag ? 0x09 : 0x08));
        return;
    case Object::Integer: {
        // Negative values take all 8 bytes, as two's complement.
        const quint64 bits = quint64(object.integer);
        const int size = object.integer < 0 ? 8 : neededBytes(bits);
        out.append(char(0x10 | (size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3)));
        appendBigEndian(out, bits, size);
        return;
    }
    case Object::Real: {
        const float single = float(object.real);
        if (double(single) == object.real) {
            quint32 bits = 0;
            std::memcpy(&bits, &single, sizeof bits);
            out.append(char(0x22));
            appendBigEndian(out, bits, 4);
        } else {
            quint64 bits = 0;
            std::memcpy(&bits, &object.real, sizeof bits);
            out.append(char(0x23));
            appendBigEndian(out, bits, 8);
        }
        return;
    }
    case Object::String:
    case Object::Key: {
        const QString &text = object.text;
        bool ascii = true;
        for (const QChar c : text) {
            if (c.unicode() >= 0x80) {
                ascii = false;
                break;
            }
        }
        if (ascii) {
            appendMarker(out, 0x50, quint64(text.size()));
            const qsizetype at = out.size();
            out.resize(at + text.size());
            char *p = out.data() + at;
            for (const QChar c : text)
                *p++ = char(c.unicode());
        } else {
            appendMarker(out, 0x60, quint64(text.size()));
            const qsizetype at = out.size();
            out.resize(at + text.size() * 2);
            char *p = out.data() + at;
            for (const QChar c : text) {
                *p++ = char(c.unicode() >> 8);
                *p++ = char(c.unicode() & 0xff);
            }
        }
        return;
    }
    case Object::Data:
        appendMarker(out, 0x40, quint64(object.data.size()));
        out.append(object.data);
        return;
    case Object::Array:
        appendMarker(out, 0xa0, quint64(object.refs.size()));
        break;
    case Object::Dictionary:
        appendMarker(out, 0xd0, quint64(object.refs.size() / 2));
        break;
    }
    for (const int ref : object.refs)
        appendBigEndian(out, quint64(ref), refSize);
}

} // namespace

std::optional<QByteArray> PlistBinaryWriter::write(const QVariant &root, int maxDepth)
{
    Flattener flattener(maxDepth);
    if (flattener.add(root, 0) < 0)
        return std::nullopt;
    const std::vector<Object> &objects = flattener.objects();
    const quint64 count = quint64(objects.size());
    const int refSize = minimalBytes(count);

    QByteArray out("bplist00");
    out.reserve(qsizetype(objects.size()) * 16 + 64);
    std::vector<quint64> offsets;
    offsets.reserve(objects.size());
    for (const Object &object : objects) {
        offsets.push_back(quint64(out.size()));
        appendObject(out, object, refSize);
    }
    const quint64 tableOffset = quint64(out.size());
    const int offsetSize = minimalBytes(tableOffset);
    out.reserve(out.size() + qsizetype(offsets.size()) * offsetSize + 32);
    for (const quint64 offset : offsets)
        appendBigEndian(out, offset, offsetSize);
    out.append(6, '\0');
    out.append(char(offsetSize));
    out.append(char(refSize));
    appendBigEndian(out, count, 8);
    appendBigEndian(out, 0, 8); // the root is the first object
    appendBigEndian(out, tableOffset, 8);
    return out;
}

} // namespace qv
