#include "apps/configurator/sdk/QvConfiguratorOperationDelegate.h"

#include <QMetaObject>

QMetaMethod QvConfiguratorOperationDelegate::findMethod(const char *signature) const
{
    if (!signature)
        return {};
    const QMetaObject *meta = metaObject();
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(signature).constData());
    if (index < 0)
        return {};
    const QMetaMethod method = meta->method(index);
    // Signals are not answers; private methods are not part of the interface.
    if (method.methodType() == QMetaMethod::Signal || method.access() != QMetaMethod::Public)
        return {};
    return method;
}

bool QvConfiguratorOperationDelegate::implements(const char *signature) const
{
    return findMethod(signature).isValid();
}

bool QvConfiguratorOperationDelegate::deliver(const char *callback, const QVariantMap &message)
{
    if (!callback)
        return false;
    const QByteArray signature = QByteArray(callback) + "(QVariantMap)";
    const QMetaMethod method = findMethod(signature.constData());
    if (!method.isValid() || method.returnMetaType() != QMetaType::fromType<void>())
        return false;
    return method.invoke(this, Qt::DirectConnection, Q_ARG(QVariantMap, message));
}
