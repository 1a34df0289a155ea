#include "apps/configurator/sdk/QvInvokableMethods.h"

#include <QMetaObject>

QMetaMethod QvInvokableMethods::find(const QObject &object, const char *signature)
{
    if (!signature)
        return {};
    const QMetaObject *meta = object.metaObject();
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(signature).constData());
    if (index < 0)
        return {};
    const QMetaMethod method = meta->method(index);
    // Signals are not answers; private methods are not part of the interface.
    if (method.methodType() == QMetaMethod::Signal || method.access() != QMetaMethod::Public)
        return {};
    return method;
}
