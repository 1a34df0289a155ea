#include "apps/configurator/sdk/QvConfiguratorOperationDelegate.h"

#include "apps/configurator/sdk/QvInvokableMethods.h"

QMetaMethod QvConfiguratorOperationDelegate::findMethod(const char *signature) const
{
    return QvInvokableMethods::find(*this, signature);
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
