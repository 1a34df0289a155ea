#include "apps/configurator/app/QvSingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

QvSingleInstance::QvSingleInstance(QDBusConnection bus)
    : mBus(std::move(bus))
{
}

QvSingleInstance::~QvSingleInstance()
{
    if (mClaimed) {
        mBus.unregisterObject(QLatin1String(kObjectPath));
        mBus.unregisterService(QLatin1String(kBusName));
    }
}

bool QvSingleInstance::claim()
{
    if (mClaimed)
        return true;
    if (!mBus.isConnected() || !mBus.interface())
        return false;
    // The object first, so that a hand-over arriving right after the name
    // is taken finds it.
    if (!mBus.registerObject(QLatin1String(kObjectPath), this, QDBusConnection::ExportScriptableSlots))
        return false;
    const auto reply = mBus.interface()->registerService(QLatin1String(kBusName),
                                                         QDBusConnectionInterface::DontQueueService,
                                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        mBus.unregisterObject(QLatin1String(kObjectPath));
        return false;
    }
    mClaimed = true;
    return true;
}

bool QvSingleInstance::handOver(const QString &url, QDBusConnection bus)
{
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kBusName), QLatin1String(kObjectPath),
                                                       QLatin1String(kInterface), QStringLiteral("OpenURL"));
    call << url;
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void QvSingleInstance::OpenURL(const QString &url)
{
    if (mUrlHandler)
        mUrlHandler(url);
}
