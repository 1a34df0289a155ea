#pragma once
// A driver host endpoint for tests: listens on a socket path, accepts the
// user's connections only, answers struct method 0 through the responder
// (which may rewrite the request in place and gives the status) and sends
// notifications to the ports registered for a product. Runs its own thread.

#include "engine/devices/QvMouseAcceleration.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

class QvFakeDriverHost
{
public:
    using Responder = std::function<qint32(quint16 productID, quint32 selector, QByteArray &request)>;

    explicit QvFakeDriverHost(const QString &socketPath);
    ~QvFakeDriverHost();
    QvFakeDriverHost(const QvFakeDriverHost &) = delete;
    QvFakeDriverHost &operator=(const QvFakeDriverHost &) = delete;

    [[nodiscard]] bool isListening() const;
    void setResponder(Responder responder);
    // When set, method calls get no answer at all.
    void setSilent(bool silent);
    // Waits (up to 5 s) until the product has a registered port; false when
    // none came.
    [[nodiscard]] bool waitForNotificationPort(quint16 productID) const;
    // Sends to every registered port of the product; the number reached.
    int sendNotification(quint16 productID, const QByteArray &message);
    [[nodiscard]] QList<QByteArray> requests() const;

    struct State;

private:
    std::shared_ptr<State> d;
};

// A mouse acceleration that records the values it is given.
class QvFakeMouseAcceleration final : public QvMouseAcceleration
{
public:
    bool setMouseAcceleration(double value) override
    {
        std::lock_guard guard(_lock);
        _values.append(value);
        return true;
    }
    [[nodiscard]] QList<double> values() const
    {
        std::lock_guard guard(_lock);
        return _values;
    }

private:
    mutable std::mutex _lock;
    QList<double> _values;
};
