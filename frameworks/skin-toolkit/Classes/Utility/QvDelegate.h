#pragma once
// The base of every delegate protocol of the toolkit. A protocol derives
// from it and declares its methods virtual with empty bodies, all optional;
// an implementing class names the methods it implements when it constructs
// the base, and a control calls a method only when a delegate is set and
// answers respondsToSelector() for it. Delegates are never owned by the
// controls that call them. Main thread.

#include <QSet>
#include <QString>

#include <initializer_list>

class QvDelegate
{
public:
    virtual ~QvDelegate() = default;
    [[nodiscard]] bool respondsToSelector(const QString &name) const { return _implemented.contains(name); }

protected:
    QvDelegate(std::initializer_list<QString> implemented)
        : _implemented(implemented)
    {
    }
    QvDelegate() = default;
    QvDelegate(const QvDelegate &) = default;
    QvDelegate &operator=(const QvDelegate &) = default;

private:
    QSet<QString> _implemented;
};
