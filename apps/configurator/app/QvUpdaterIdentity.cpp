#include "apps/configurator/app/QvUpdaterIdentity.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>

QvUpdaterIdentity::QvUpdaterIdentity(QDBusConnection bus, const QString &busName)
    : mBus(std::move(bus))
    , mBusName(busName)
{
    if (!mBus.isConnected())
        return;
    mWatcher = new QDBusServiceWatcher(mBusName, mBus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(mWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) { setOwner(newOwner); });
    if (QDBusConnectionInterface *interface = mBus.interface()) {
        const auto reply = interface->serviceOwner(mBusName);
        if (reply.isValid())
            setOwner(reply.value());
    }
}

QvUpdaterIdentity::~QvUpdaterIdentity() = default;

QString QvUpdaterIdentity::owner() const
{
    std::lock_guard guard(mMutex);
    return mOwner;
}

bool QvUpdaterIdentity::isUpdater(const QString &sender) const
{
    std::lock_guard guard(mMutex);
    return !mOwner.isEmpty() && sender == mOwner;
}

void QvUpdaterIdentity::setOwner(const QString &owner)
{
    std::lock_guard guard(mMutex);
    mOwner = owner;
}
