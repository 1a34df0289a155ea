#pragma once
// The fixture plug-in's receiver of engine replies and application notices:
// logs the device-disconnected notice and the device's find answer.
// Reply queue.

#include "apps/configurator/sdk/QvConfiguratorOperationDelegate.h"

#include <QString>

class QvFixtureOperationDelegate : public QvConfiguratorOperationDelegate
{
    Q_OBJECT

public:
    explicit QvFixtureOperationDelegate(const QString &product, QObject *parent = nullptr);

    Q_INVOKABLE void deviceIsDisconnected(const QVariantMap &message);
    Q_INVOKABLE void findDevice(const QVariantMap &message);

private:
    void log(const QString &call);
    const QString mProduct;
};
