#include "frameworks/storage-sdk/Classes/QvUtility/XMLRequestFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::sdk::XMLRequestFields {

QString textOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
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
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        // Whole numbers (as every JSON number arrives) are written without
        // a fraction.
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.0e15)
            return QString::number(qint64(number));
        return value.toString();
    }
    default:
        return {};
    }
}

bool isDictionary(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash;
}

qint32 integerOf(const QVariant &value)
{
    constexpr qint64 kMin = std::numeric_limits<qint32>::min();
    constexpr qint64 kMax = std::numeric_limits<qint32>::max();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        qsizetype end = 0;
        if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
            ++end;
        while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
            ++end;
        bool ok = false;
        const qint64 number = text.left(end).toLongLong(&ok);
        if (!ok)
            return end > 1 ? (text[0] == u'-' ? qint32(kMin) : qint32(kMax)) : 0;
        return qint32(std::clamp(number, kMin, kMax));
    }
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return 0;
        return qint32(std::clamp(std::trunc(number), double(kMin), double(kMax)));
    }
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? qint32(std::clamp(number, kMin, kMax)) : 0;
}

QList<QVariantMap> dictionaryEntries(const QVariantMap &request, const QStringList &leftOut)
{
    QList<QVariantMap> dictionaries;
    for (auto entry = request.cbegin(); entry != request.cend(); ++entry) {
        if (!leftOut.contains(entry.key()) && isDictionary(entry.value()))
            dictionaries.append(entry.value().toMap());
    }
    return dictionaries;
}

void add(XMLElement &parent, const QString &name, const QVariantMap &request, const QString &key)
{
    parent.addChild(name, textOf(request.value(key)));
}

void add(XMLElement &parent, const QVariantMap &request, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QString name = QLatin1String(key);
        add(parent, name, request, name);
    }
}

void addUser(XMLElement &root, const QVariantMap &request)
{
    add(root.addChild(QStringLiteral("User")), request, {"ID", "Token"});
}

} // namespace qv::sdk::XMLRequestFields
