#include "engine/storage/QvStorageValue.h"

#include <cmath>
#include <limits>

namespace qv {

namespace {

qint64 truncated(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9.2233720368547758e18)
        return std::numeric_limits<qint64>::max();
    if (value <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

// Leading decimal number of text after blanks, with an optional sign;
// saturates. `consumed` receives the index after the last digit (0 when
// there is no number).
qint64 leadingNumber(QStringView text, qsizetype *consumed)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype firstDigit = i;
    qint64 magnitude = 0;
    bool saturated = false;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        const int digit = text[i].unicode() - u'0';
        if (!saturated) {
            if (magnitude > (std::numeric_limits<qint64>::max() - digit) / 10)
                saturated = true;
            else
                magnitude = magnitude * 10 + digit;
        }
        ++i;
    }
    if (i == firstDigit) {
        *consumed = 0;
        return 0;
    }
    *consumed = i;
    if (saturated)
        return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return negative ? -magnitude : magnitude;
}

} // namespace

bool QvStorageValue::isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool QvStorageValue::isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

QString QvStorageValue::text(const QVariant &value)
{
    return isText(value) ? value.toString() : QString();
}

qint64 QvStorageValue::integerValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Float:
    case QMetaType::Double:
        return truncated(value.toDouble());
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const qulonglong number = value.toULongLong();
        return number > qulonglong(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                        : qint64(number);
    }
    case QMetaType::QString: {
        qsizetype consumed = 0;
        return leadingNumber(value.toString(), &consumed);
    }
    default:
        return isNumber(value) ? value.toLongLong() : 0;
    }
}

std::optional<qint64> QvStorageValue::decimalText(const QVariant &value)
{
    if (!isText(value))
        return std::nullopt;
    const QString string = value.toString();
    qsizetype consumed = 0;
    const qint64 number = leadingNumber(string, &consumed);
    if (consumed == 0)
        return std::nullopt;
    for (qsizetype i = consumed; i < string.size(); ++i) {
        if (!string[i].isSpace())
            return std::nullopt;
    }
    return number;
}

bool QvStorageValue::boolValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::Float || value.typeId() == QMetaType::Double)
        return value.toDouble() != 0.0;
    if (isNumber(value))
        return integerValue(value) != 0;
    if (isText(value)) {
        const QString string = value.toString().trimmed();
        if (string.startsWith(u'Y') || string.startsWith(u'y') || string.startsWith(u'T') || string.startsWith(u't'))
            return true;
        return integerValue(value) != 0;
    }
    return false;
}

QString QvStorageValue::controlName(qint64 number)
{
    return QString::asprintf("%02lld", static_cast<long long>(number));
}

QVariant QvStorageValue::storedMacroId(const QVariant &id)
{
    if (!isNumber(id) || id.typeId() == QMetaType::Bool)
        return id;
    if (id.typeId() == QMetaType::Float || id.typeId() == QMetaType::Double) {
        const double number = id.toDouble();
        if (number != double(qint64(number)))
            return id;
        return QString::number(qint64(number));
    }
    if (id.typeId() == QMetaType::ULongLong || id.typeId() == QMetaType::ULong)
        return QString::number(id.toULongLong());
    return QString::number(id.toLongLong());
}

QVariant QvStorageValue::engineMacroId(const QVariant &id)
{
    if (id.typeId() != QMetaType::QString)
        return id;
    const QString string = id.toString();
    // Up to 18 digits always fit; a leading zero would not come back alike.
    if (string.isEmpty() || string.size() > 18 || (string.size() > 1 && string.front() == u'0'))
        return id;
    for (const QChar c : string) {
        if (c < u'0' || c > u'9')
            return id;
    }
    return string.toLongLong();
}

} // namespace qv
