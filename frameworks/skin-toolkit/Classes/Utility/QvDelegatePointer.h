#pragma once
// A non-owning pointer to a delegate that reads as null once the delegate
// is destroyed, so that a control never calls a delegate that went away
// without clearing itself. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

#include <memory>

template<class Protocol>
class QvDelegatePointer
{
public:
    QvDelegatePointer() = default;
    QvDelegatePointer &operator=(Protocol *delegate)
    {
        _delegate = delegate;
        _lifetime = delegate ? delegate->lifetime() : std::weak_ptr<const void>();
        return *this;
    }
    [[nodiscard]] Protocol *get() const { return _lifetime.expired() ? nullptr : _delegate; }
    // The live delegate when it implements the method, else null.
    [[nodiscard]] Protocol *implementing(const QString &method) const
    {
        Protocol *delegate = get();
        return delegate && delegate->respondsToSelector(method) ? delegate : nullptr;
    }

private:
    Protocol *_delegate = nullptr;
    std::weak_ptr<const void> _lifetime;
};
