#include "engine/devices/QvDriverInterfaceComm.h"

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvDriverHostSocket.h"
#include "engine/devices/QvDriverInterfaceCommProtocol.h"

#include <cstring>

#include <sys/socket.h>
#include <unistd.h>

namespace socket_ = QvDriverHostSocket;

std::shared_ptr<QvDriverInterfaceComm> QvDriverInterfaceComm::initWithPID(
    quint16 pid, QvConnectionHandle connection, QvDriverInterfaceCommProtocol *delegate,
    std::shared_ptr<QvMouseAcceleration> acceleration, const QString &socketPath)
{
    if (connection == 0 || !delegate)
        return nullptr;
    std::shared_ptr<QvDriverInterfaceComm> link(new QvDriverInterfaceComm);
    link->_pid = pid;
    link->_deviceConnection = connection;
    link->_delegate = delegate;
    link->_acceleration = std::move(acceleration);
    link->_socketPath = socketPath;

    const int fd = socket_::connectTo(socketPath, kTimeLimit);
    if (fd >= 0) {
        const std::optional<QByteArray> answer =
            socket_::sendPacket(fd, socket_::openingPacket(socket_::kOpenConnection, pid))
            ? socket_::receivePacket(fd)
            : std::nullopt;
        if (answer && socket_::openingStatus(socket_::kOpenConnection, *answer) == 0) {
            // Before any request passes an address for the host to read.
            (void)socket_::declarePeerAsTracer(fd);
            link->_requestSocket = fd;
        } else
            ::close(fd);
    }
    link->_dcqueue = std::thread([raw = link.get()] { raw->messageThread(); });
    return link;
}

QvDriverInterfaceComm::~QvDriverInterfaceComm()
{
    closeDevice();
    if (_dcqueue.joinable()) {
        if (_dcqueue.get_id() == std::this_thread::get_id())
            _dcqueue.detach();
        else
            _dcqueue.join();
    }
    std::lock_guard guard(_lock);
    if (_notificationSocket >= 0)
        ::close(_notificationSocket);
    _notificationSocket = -1;
}

bool QvDriverInterfaceComm::listenToAsyncMessages()
{
    std::unique_lock guard(_lock);
    _registrationChanged.wait(guard, [this] { return _registrationDone; });
    return _registered;
}

void QvDriverInterfaceComm::messageThread()
{
    int fd = socket_::connectTo(_socketPath, kTimeLimit);
    bool registered = false;
    if (fd >= 0) {
        const std::optional<QByteArray> answer =
            socket_::sendPacket(fd, socket_::openingPacket(socket_::kRegisterNotificationPort, _pid))
            ? socket_::receivePacket(fd)
            : std::nullopt;
        registered = answer && socket_::openingStatus(socket_::kRegisterNotificationPort, *answer) == 0;
        if (registered) {
            // Messages may be far apart: wait for them without a limit.
            timeval none {};
            registered = setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &none, sizeof none) == 0;
        }
        if (!registered) {
            ::close(fd);
            fd = -1;
        }
    }
    {
        std::lock_guard guard(_lock);
        if (_closed && fd >= 0) {
            ::close(fd);
            fd = -1;
            registered = false;
        }
        _notificationSocket = fd;
        _registered = registered;
        _registrationDone = true;
    }
    _registrationChanged.notify_all();
    if (fd < 0)
        return;
    // closeDevice shuts the socket down, which ends the wait.
    while (const std::optional<QByteArray> packet = socket_::receivePacket(fd)) {
        if (packet->isEmpty() || quint8(packet->at(0)) != socket_::kNotification)
            continue;
        messagedArrivedFromDriver(packet->mid(1));
    }
}

void QvDriverInterfaceComm::messagedArrivedFromDriver(const QByteArray &message)
{
    std::lock_guard delivery(_deliveryLock);
    if (_delegate)
        _delegate->messageReceivedFromDriver(QByteArrayView(message));
}

void QvDriverInterfaceComm::dropRequestConnection()
{
    std::lock_guard guard(_lock);
    if (_requestSocket >= 0)
        ::close(_requestSocket);
    _requestSocket = -1;
}

int QvDriverInterfaceComm::sendRequest(std::span<quint8> request)
{
    if (qsizetype(request.size()) > socket_::kMaxPacketBytes - 5)
        return QvCommandResult::sendFailed;
    std::lock_guard one(_requestLock);
    int fd = -1;
    {
        std::lock_guard guard(_lock);
        if (_closed || _deviceConnection == 0)
            return QvCommandResult::sendFailed;
        fd = _requestSocket;
    }
    if (fd < 0)
        return QvCommandResult::sendFailed;
    QByteArray packet;
    packet.append(char(socket_::kMethodCall));
    socket_::appendU32(packet, socket_::kDoRequestSelector);
    packet.append(reinterpret_cast<const char *>(request.data()), qsizetype(request.size()));
    const std::optional<QByteArray> answer = socket_::sendPacket(fd, packet) ? socket_::receivePacket(fd)
                                                                             : std::nullopt;
    if (!answer || answer->size() < 5 || quint8(answer->at(0)) != socket_::kMethodCall) {
        dropRequestConnection();
        return QvCommandResult::sendFailed;
    }
    if (socket_::readU32(*answer, 1) != 0)
        return QvCommandResult::sendFailed;
    // The output overwrites the request, never past its length.
    const std::size_t output = std::min<std::size_t>(std::size_t(answer->size() - 5), request.size());
    std::memcpy(request.data(), answer->constData() + 5, output);
    return QvCommandResult::success;
}

void QvDriverInterfaceComm::setAccelerationWithValue(double value)
{
    if (_acceleration)
        (void)_acceleration->setMouseAcceleration(value);
}

void QvDriverInterfaceComm::closeDevice()
{
    {
        std::lock_guard guard(_lock);
        _closed = true;
        _deviceConnection = 0;
        // Wakes the message thread and a request waiting for its answer.
        if (_notificationSocket >= 0)
            ::shutdown(_notificationSocket, SHUT_RDWR);
        if (_requestSocket >= 0)
            ::shutdown(_requestSocket, SHUT_RDWR);
    }
    {
        std::lock_guard one(_requestLock);
        dropRequestConnection();
    }
    std::lock_guard delivery(_deliveryLock);
    _delegate = nullptr;
}
