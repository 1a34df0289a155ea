#pragma once
// Optional operations of a plug-in object, found by name: a public
// Q_INVOKABLE method (not a signal) of exactly the signature given. Used for
// the operation delegate's callbacks and the plug-in controller's optional
// operations. Any thread; the call runs on the caller's.

#include <QMetaMethod>
#include <QMetaType>
#include <QObject>

class QvInvokableMethods
{
public:
    // The public invokable method of that signature; invalid when there is none.
    [[nodiscard]] static QMetaMethod find(const QObject &object, const char *signature);

    // Calls the method without a result; false when it is not implemented.
    template<typename... Args>
    static bool call(QObject &object, const char *signature, const Args &...args)
    {
        const QMetaMethod method = find(object, signature);
        if (!method.isValid())
            return false;
        return method.invoke(&object, Qt::DirectConnection,
                             QGenericArgument(QMetaType::fromType<Args>().name(), &args)...);
    }
};
