#include "plugins/core-storage/Classes/Classes/QvPredicate.h"

#include <QStringList>

namespace qv {

QvPredicate QvPredicate::equals(const QString &keyPath, const QVariant &value)
{
    auto node = std::make_shared<Node>();
    node->op = Operator::Equals;
    node->keyPath = keyPath;
    node->values = {value};
    return QvPredicate(std::move(node));
}

QvPredicate QvPredicate::in(const QString &keyPath, const QVariantList &values)
{
    auto node = std::make_shared<Node>();
    node->op = Operator::In;
    node->keyPath = keyPath;
    node->values = values;
    return QvPredicate(std::move(node));
}

QvPredicate QvPredicate::allOf(const QList<QvPredicate> &operands)
{
    auto node = std::make_shared<Node>();
    node->op = Operator::And;
    node->operands = operands;
    return QvPredicate(std::move(node));
}

QvPredicate QvPredicate::anyOf(const QList<QvPredicate> &operands)
{
    auto node = std::make_shared<Node>();
    node->op = Operator::Or;
    node->operands = operands;
    return QvPredicate(std::move(node));
}

QvPredicate QvPredicate::operator&&(const QvPredicate &other) const
{
    if (isNull())
        return other;
    if (other.isNull())
        return *this;
    return allOf({*this, other});
}

QvPredicate QvPredicate::operator||(const QvPredicate &other) const
{
    if (isNull() || other.isNull())
        return {};
    return anyOf({*this, other});
}

QString QvPredicate::description() const
{
    if (!_node)
        return QStringLiteral("TRUEPREDICATE");
    switch (_node->op) {
    case Operator::Equals:
        return QStringLiteral("%1 == %2").arg(_node->keyPath, _node->values.value(0).toString());
    case Operator::In: {
        QStringList values;
        for (const QVariant &v : _node->values)
            values << v.toString();
        return QStringLiteral("%1 IN {%2}").arg(_node->keyPath, values.join(QStringLiteral(", ")));
    }
    case Operator::And:
    case Operator::Or: {
        QStringList parts;
        for (const QvPredicate &p : _node->operands)
            parts << p.description();
        return u'(' + parts.join(_node->op == Operator::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + u')';
    }
    }
    return {};
}

} // namespace qv
