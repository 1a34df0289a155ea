#include "engine/lighting/QvPrismelValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

bool QvPrismelValue::isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

std::optional<double> QvPrismelValue::realValue(const QVariant &value)
{
    double result = 0;
    bool ok = false;
    if (isNumber(value)) {
        result = value.toDouble(&ok);
    } else if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        result = value.toString().trimmed().toDouble(&ok);
    }
    if (!ok || !std::isfinite(result))
        return std::nullopt;
    return result;
}

std::optional<qint64> QvPrismelValue::integerValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        if (value.typeId() != QMetaType::Float && value.typeId() != QMetaType::Double) {
            bool ok = false;
            const qint64 whole = value.toString().trimmed().toLongLong(&ok);
            if (ok)
                return whole;
        }
        const std::optional<double> real = realValue(value);
        if (!real)
            return std::nullopt;
        return truncated(*real);
    }
    case QMetaType::ULongLong: {
        const qulonglong v = value.toULongLong();
        return v > qulonglong(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                   : qint64(v);
    }
    default:
        if (!isNumber(value))
            return std::nullopt;
        return value.toLongLong();
    }
}

qint64 QvPrismelValue::integerValue(const QVariant &value, qint64 fallback)
{
    return integerValue(value).value_or(fallback);
}

bool QvPrismelValue::flagValue(const QVariant &value)
{
    return integerValue(value, 0) != 0;
}

qint64 QvPrismelValue::truncated(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 as a double; anything at or past it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

qint32 QvPrismelValue::saturated32(qint64 value)
{
    return qint32(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint32 QvPrismelValue::integerValue32(const QVariant &value, qint64 fallback)
{
    return saturated32(integerValue(value, fallback));
}

} // namespace qv
