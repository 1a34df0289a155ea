#include "apps/configurator/QvConfiguratorOperation.h"

#include "apps/configurator/sdk/QvConfiguratorOperationDelegate.h"

QvConfiguratorOperation::QvConfiguratorOperation(Kind kind, const QVariantMap &data,
                                                 QvConfiguratorOperationDelegate *delegate, const QVariant &param1)
    : m_kind(kind)
    , mDictData(data)
    , m_delegate(delegate)
    , mParam1(param1)
{
}

bool QvConfiguratorOperation::main()
{
    if (!m_delegate || !*m_kind.callback)
        return false;
    return m_delegate->deliver(m_kind.callback, mDictData);
}
