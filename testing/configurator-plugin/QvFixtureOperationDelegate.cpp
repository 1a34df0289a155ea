#include "testing/configurator-plugin/QvFixtureOperationDelegate.h"

#include "testing/configurator-plugin/QvFixturePluginLog.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

QvFixtureOperationDelegate::QvFixtureOperationDelegate(const QString &product, QObject *parent)
    : QvConfiguratorOperationDelegate(parent)
    , mProduct(product)
{
}

void QvFixtureOperationDelegate::log(const QString &call)
{
    // The log lives on the main thread.
    QMetaObject::invokeMethod(
        qApp, [product = mProduct, call] { QvFixturePluginLog::append(product, call); }, Qt::QueuedConnection);
}

void QvFixtureOperationDelegate::deviceIsDisconnected(const QVariantMap &message)
{
    log(QStringLiteral("deviceIsDisconnected ")
        + QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(message)).toJson(QJsonDocument::Compact)));
}

void QvFixtureOperationDelegate::findDevice(const QVariantMap &message)
{
    log(QStringLiteral("findDevice ")
        + QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(message)).toJson(QJsonDocument::Compact)));
}
