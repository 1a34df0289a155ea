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
#include <memory>

class QvDelegate
{
public:
    virtual ~QvDelegate() = default;
    [[nodiscard]] bool respondsToSelector(const QString &name) const { return _implemented.contains(name); }
    // Expires when this delegate is destroyed (QvDelegatePointer watches it).
    [[nodiscard]] std::weak_ptr<const void> lifetime() const { return _lifetime; }

protected:
    QvDelegate(std::initializer_list<QString> implemented)
        : _implemented(implemented)
    {
    }
    QvDelegate() = default;
    // A copy has a lifetime of its own.
    QvDelegate(const QvDelegate &other)
        : _implemented(other._implemented)
    {
    }
    QvDelegate &operator=(const QvDelegate &other)
    {
        _implemented = other._implemented;
        return *this;
    }

private:
    QSet<QString> _implemented;
    std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);
};
