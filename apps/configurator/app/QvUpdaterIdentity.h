#pragma once
// Who the updater is on the session bus: the unique name of the connection
// that owns "com.quorvikhub.QvUpdater", followed as the owner changes.
// The configurator accepts the updater's messages only from it and sends
// its own messages to it alone. Made with the engine's bus name, it tells
// the engine's device notices from anyone else's. Made on the main thread, where the owner is
// followed; owner() may be read from any thread.

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <mutex>

class QDBusServiceWatcher;

class QvUpdaterIdentity : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kUpdaterBusName = "com.quorvikhub.QvUpdater";

    explicit QvUpdaterIdentity(QDBusConnection bus = QDBusConnection::sessionBus(),
                               const QString &busName = QLatin1String(kUpdaterBusName));
    ~QvUpdaterIdentity() override;

    // The owner's unique name; empty while nobody holds the name.
    [[nodiscard]] QString owner() const;
    [[nodiscard]] bool isUpdater(const QString &sender) const;
    // The same for whichever name this identity follows (the engine's too).
    [[nodiscard]] bool isOwner(const QString &sender) const { return isUpdater(sender); }

private:
    QDBusConnection mBus;
    QString mBusName;
    void setOwner(const QString &owner);

    mutable std::mutex mMutex;
    QString mOwner;
    QDBusServiceWatcher *mWatcher = nullptr; // a child
};
