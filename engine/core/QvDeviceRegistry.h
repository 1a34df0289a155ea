#pragma once
// The engine's registry of device managers: per registered product id P the
// entries "hDevice with PID P" (the manager, owned here), "Product Name with
// PID P", "Product Count with PID P", "Product Wired Connected with PID P",
// "Defaults Settings with PID P" and "AltPlist for P". Main thread only.

#include "engine/manager/QvDeviceManager.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <map>
#include <memory>

class QvDeviceRegistry
{
public:
    [[nodiscard]] static QString managerKey(int productId);
    [[nodiscard]] static QString productNameKey(int productId);
    [[nodiscard]] static QString productCountKey(int productId);
    [[nodiscard]] static QString wiredKey(int productId);
    [[nodiscard]] static QString defaultSettingsKey(int productId);
    [[nodiscard]] static QString altPlistKey(int productId);

    [[nodiscard]] QvDeviceManager *manager(int productId) const;
    // Replaces (and so ends) a manager already registered under the id.
    void setManager(int productId, std::unique_ptr<QvDeviceManager> manager);

    // The property-list entries; a manager key reads as invalid here.
    [[nodiscard]] QVariant objectForKey(const QString &key) const;
    void setObject(const QString &key, const QVariant &value);
    // Removing a manager key ends that manager.
    void removeObjectForKey(const QString &key);

    // The registered managers in key order.
    [[nodiscard]] QList<QvDeviceManager *> managers() const;
    [[nodiscard]] bool isEmpty() const { return _managers.empty() && _objects.isEmpty(); }

private:
    std::map<QString, std::unique_ptr<QvDeviceManager>> _managers;
    QVariantMap _objects;
};
