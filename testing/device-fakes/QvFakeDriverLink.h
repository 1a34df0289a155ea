#pragma once
// A kernel-extension link that answers like the kernel extension: each
// request is recorded and handed to the responder, which may rewrite it in
// place (the answer) and gives the result code. Messages the test delivers
// reach the delegate until the link is closed. Thread-safe.

#include "engine/devices/QvDeviceHandles.h"
#include "engine/devices/QvDriverLinkInterface.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <mutex>

class QvDriverInterfaceCommProtocol;

class QvFakeDriverLink final : public QvDriverLinkInterface
{
public:
    using Responder = std::function<int(QByteArray &request)>;

    QvFakeDriverLink(quint16 productID, QvConnectionHandle connection, QvDriverInterfaceCommProtocol *delegate);

    void setResponder(Responder responder);
    // Hands a message to the delegate, as the link's message thread would.
    void deliverMessage(const QByteArray &message);

    int sendRequest(std::span<quint8> request) override;
    void setAccelerationWithValue(double value) override;
    void closeDevice() override;

    const quint16 productID;
    const QvConnectionHandle connection;

    [[nodiscard]] QList<QByteArray> requests() const;
    [[nodiscard]] QList<double> accelerations() const;
    [[nodiscard]] bool isClosed() const;

private:
    mutable std::mutex _lock;
    QvDriverInterfaceCommProtocol *_delegate;
    Responder _responder;
    QList<QByteArray> _requests;
    QList<double> _accelerations;
    bool _closed = false;
};
