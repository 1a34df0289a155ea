#pragma once
// A typed fetch predicate: key paths of a record (attributes, links to a
// parent such as "user.Username", to-one children) compared with values.
// Comparisons are exact: whole, case-sensitive, and no character of a value
// is a wildcard. Key paths are checked against the object model and values
// are always bound, so no SQL text is ever made from either. A default
// constructed predicate is "none" and selects every record. Immutable, so
// copies may cross threads.

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace qv {

class QvPredicate
{
public:
    enum class Operator { Equals, In, And, Or };

    struct Node
    {
        Operator op = Operator::And;
        QString keyPath;
        QVariantList values;         // Equals: one value (invalid: no value); In: the set
        QList<QvPredicate> operands; // And, Or
    };

    QvPredicate() = default;

    // keyPath == value; an invalid value matches records that hold no value.
    static QvPredicate equals(const QString &keyPath, const QVariant &value);
    // keyPath equals one of the values; an empty set matches nothing.
    static QvPredicate in(const QString &keyPath, const QVariantList &values);
    static QvPredicate allOf(const QList<QvPredicate> &operands);
    static QvPredicate anyOf(const QList<QvPredicate> &operands);

    QvPredicate operator&&(const QvPredicate &other) const;
    QvPredicate operator||(const QvPredicate &other) const;

    bool isNull() const { return !_node; }
    const Node *node() const { return _node.get(); }
    QString description() const;

private:
    explicit QvPredicate(std::shared_ptr<const Node> node) : _node(std::move(node)) {}
    std::shared_ptr<const Node> _node;
};

} // namespace qv
