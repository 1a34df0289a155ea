#pragma once
// Strict comparison of property-list values for the converter tests.
// QVariant's own == takes "9" for 9 and true for 1; the store keeps the kind
// of every value, so these tests tell text, integers, reals and booleans
// apart (integers of any width compare by value).

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace qv::test {

enum class Kind { Invalid, Bool, Integer, Real, Text, Map, List, Other };

inline Kind kindOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return Kind::Invalid;
    case QMetaType::Bool:
        return Kind::Bool;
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
        return Kind::Integer;
    case QMetaType::Float:
    case QMetaType::Double:
        return Kind::Real;
    case QMetaType::QString:
        return Kind::Text;
    case QMetaType::QVariantMap:
        return Kind::Map;
    case QMetaType::QVariantList:
        return Kind::List;
    default:
        return Kind::Other;
    }
}

inline QString describe(const QVariant &value)
{
    switch (kindOf(value)) {
    case Kind::Invalid:
        return QStringLiteral("<none>");
    case Kind::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Integer:
    case Kind::Real:
        return value.toString();
    case Kind::Text:
        return u'"' + value.toString() + u'"';
    case Kind::Map: {
        QStringList entries;
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            entries.append(u'"' + it.key() + QStringLiteral("\": ") + describe(it.value()));
        return u'{' + entries.join(QStringLiteral(", ")) + u'}';
    }
    case Kind::List: {
        QStringList entries;
        for (const QVariant &entry : value.toList())
            entries.append(describe(entry));
        return u'[' + entries.join(QStringLiteral(", ")) + u']';
    }
    case Kind::Other:
        break;
    }
    return QStringLiteral("<%1>").arg(QString::fromLatin1(value.typeName()));
}

inline bool sameValue(const QVariant &a, const QVariant &b)
{
    const Kind kind = kindOf(a);
    if (kind != kindOf(b))
        return false;
    switch (kind) {
    case Kind::Invalid:
        return true;
    case Kind::Bool:
        return a.toBool() == b.toBool();
    case Kind::Integer:
        return a.toLongLong() == b.toLongLong() && (a.toLongLong() >= 0 || a.toULongLong() == b.toULongLong());
    case Kind::Real:
        return a.toDouble() == b.toDouble();
    case Kind::Text:
        return a.toString() == b.toString();
    case Kind::Map: {
        const QVariantMap x = a.toMap();
        const QVariantMap y = b.toMap();
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.constBegin(); it != x.constEnd(); ++it) {
            if (!sameValue(it.value(), y.value(it.key())))
                return false;
        }
        return true;
    }
    case Kind::List: {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!sameValue(x.at(i), y.at(i)))
                return false;
        }
        return true;
    }
    case Kind::Other:
        break;
    }
    return a == b;
}

// EXPECT_TRUE(matches(actual, expected)).
inline ::testing::AssertionResult matches(const QVariant &actual, const QVariant &expected)
{
    if (sameValue(actual, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\n  actual:   " << describe(actual).toStdString()
                                         << "\n  expected: " << describe(expected).toStdString();
}

} // namespace qv::test
