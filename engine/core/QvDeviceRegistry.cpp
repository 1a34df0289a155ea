#include "engine/core/QvDeviceRegistry.h"

QString QvDeviceRegistry::managerKey(int productId)
{
    return QStringLiteral("hDevice with PID %1").arg(productId);
}

QString QvDeviceRegistry::productNameKey(int productId)
{
    return QStringLiteral("Product Name with PID %1").arg(productId);
}

QString QvDeviceRegistry::productCountKey(int productId)
{
    return QStringLiteral("Product Count with PID %1").arg(productId);
}

QString QvDeviceRegistry::wiredKey(int productId)
{
    return QStringLiteral("Product Wired Connected with PID %1").arg(productId);
}

QString QvDeviceRegistry::defaultSettingsKey(int productId)
{
    return QStringLiteral("Defaults Settings with PID %1").arg(productId);
}

QString QvDeviceRegistry::altPlistKey(int productId)
{
    return QStringLiteral("AltPlist for %1").arg(productId);
}

QvDeviceManager *QvDeviceRegistry::manager(int productId) const
{
    const auto found = _managers.find(managerKey(productId));
    return found == _managers.end() ? nullptr : found->second.get();
}

void QvDeviceRegistry::setManager(int productId, std::unique_ptr<QvDeviceManager> manager)
{
    if (!manager) {
        removeObjectForKey(managerKey(productId));
        return;
    }
    _managers[managerKey(productId)] = std::move(manager);
}

QVariant QvDeviceRegistry::objectForKey(const QString &key) const
{
    return _objects.value(key);
}

void QvDeviceRegistry::setObject(const QString &key, const QVariant &value)
{
    _objects.insert(key, value);
}

void QvDeviceRegistry::removeObjectForKey(const QString &key)
{
    _objects.remove(key);
    const auto found = _managers.find(key);
    if (found == _managers.end())
        return;
    // Out of the map before it ends, so that nothing it calls on its way
    // out finds it registered.
    std::unique_ptr<QvDeviceManager> ending = std::move(found->second);
    _managers.erase(found);
}

QList<QvDeviceManager *> QvDeviceRegistry::managers() const
{
    QList<QvDeviceManager *> list;
    list.reserve(qsizetype(_managers.size()));
    for (const auto &[key, manager] : _managers)
        list.append(manager.get());
    return list;
}
