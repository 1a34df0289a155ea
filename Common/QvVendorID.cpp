#include "Common/QvVendorID.h"

#include "platform/foundation/UserDefaults.h"

#include <QString>
#include <QVariant>

#include <optional>

#ifndef QV_VENDOR_ID_DEFAULT
#error "QV_VENDOR_ID_DEFAULT comes from the build"
#endif

namespace {

std::optional<quint16> parseHex(const QString &text)
{
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok || digits.isEmpty() || value > 0xFFFF)
        return std::nullopt;
    return quint16(value);
}

} // namespace

namespace QvVendorID {

quint16 buildDefault()
{
    return quint16(QV_VENDOR_ID_DEFAULT);
}

quint16 value()
{
    if (const auto fromEnvironment = parseHex(qEnvironmentVariable(kEnvironmentVariable)))
        return *fromEnvironment;
    const qv::UserDefaults defaults {QLatin1String(kDefaultsDomain)};
    const QVariant stored = defaults.value(QLatin1String(kDefaultsKey));
    if (stored.typeId() == QMetaType::QString) {
        if (const auto fromText = parseHex(stored.toString()))
            return *fromText;
    } else if (stored.isValid()) {
        bool ok = false;
        const qint64 number = stored.toLongLong(&ok);
        if (ok && number >= 0 && number <= 0xFFFF)
            return quint16(number);
    }
    return buildDefault();
}

} // namespace QvVendorID
