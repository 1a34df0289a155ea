// Fuzzes the property-list reader: any bytes give either a value or a reason,
// never both, neither, a crash or a hang; binary bytes read the same through
// the direct reader as through libplist alone (value and reason); and
// whatever is read writes back and reads again to the same tree.
#include "platform/foundation/PlistLibplistReader.h"
#include "platform/foundation/PropertyList.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Same types and values all the way down; reals compared bit for bit.
bool same(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap x = a.toMap(), y = b.toMap();
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.cbegin(); it != x.cend(); ++it) {
            if (!same(it.value(), y.value(it.key())))
                return false;
        }
        return true;
    }
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList(), y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!same(x[i], y[i]))
                return false;
        }
        return true;
    }
    case QMetaType::Double: {
        const double x = a.toDouble(), y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
        return a == b;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using qv::PropertyList;
    QString error;
    qv::PlistFormat format = qv::PlistFormat::Binary;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QVariant value = PropertyList::decode(bytes, &error, &format);
    if (value.isValid() != error.isEmpty())
        std::abort();
    if (bytes.startsWith("bplist")) {
        QString libplistError;
        const QVariant reference = qv::PlistLibplistReader::decode(bytes, &libplistError);
        if (libplistError != error || !same(value, reference))
            std::abort();
    }
    if (!value.isValid())
        return 0;

    // Binary carries everything the reader gives, except strings holding
    // U+0000, which the writer refuses.
    const QByteArray first = PropertyList::toBinary(value, &error);
    if (first.isEmpty())
        return 0;
    const QVariant again = PropertyList::decode(first, &error);
    if (!again.isValid() || !same(again, value))
        std::abort();
    if (format == qv::PlistFormat::Xml) {
        const QByteArray xml = PropertyList::toXml(value, &error);
        if (!xml.isEmpty() && !PropertyList::decode(xml).isValid())
            std::abort();
    }
    return 0;
}
