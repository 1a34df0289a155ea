#include "testing/device-fakes/QvFakeDriverLink.h"

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvDriverInterfaceCommProtocol.h"

#include <algorithm>
#include <cstring>

QvFakeDriverLink::QvFakeDriverLink(quint16 productID, QvConnectionHandle connection,
                                   QvDriverInterfaceCommProtocol *delegate)
    : productID(productID), connection(connection), _delegate(delegate)
{
}

void QvFakeDriverLink::setResponder(Responder responder)
{
    std::lock_guard guard(_lock);
    _responder = std::move(responder);
}

void QvFakeDriverLink::deliverMessage(const QByteArray &message)
{
    QvDriverInterfaceCommProtocol *delegate = nullptr;
    {
        std::lock_guard guard(_lock);
        if (!_closed)
            delegate = _delegate;
    }
    if (delegate)
        delegate->messageReceivedFromDriver(message);
}

int QvFakeDriverLink::sendRequest(std::span<quint8> request)
{
    std::lock_guard guard(_lock);
    if (_closed)
        return QvCommandResult::sendFailed;
    QByteArray bytes(reinterpret_cast<const char *>(request.data()), qsizetype(request.size()));
    _requests.append(bytes);
    const int result = _responder ? _responder(bytes) : 0;
    const std::size_t count = std::min<std::size_t>(request.size(), std::size_t(bytes.size()));
    if (count > 0)
        std::memcpy(request.data(), bytes.constData(), count);
    return result;
}

void QvFakeDriverLink::setAccelerationWithValue(double value)
{
    std::lock_guard guard(_lock);
    _accelerations.append(value);
}

void QvFakeDriverLink::closeDevice()
{
    std::lock_guard guard(_lock);
    _closed = true;
}

QList<QByteArray> QvFakeDriverLink::requests() const
{
    std::lock_guard guard(_lock);
    return _requests;
}

QList<double> QvFakeDriverLink::accelerations() const
{
    std::lock_guard guard(_lock);
    return _accelerations;
}

bool QvFakeDriverLink::isClosed() const
{
    std::lock_guard guard(_lock);
    return _closed;
}
