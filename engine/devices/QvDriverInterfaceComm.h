#pragma once
// The link to one device's user client in the driver host, over the host's
// socket (QvDriverHostSocket). Requests go out as struct method 0 on the
// caller's thread, one at a time, each waiting at most kTimeLimit; a
// request that fails or runs out answers 252 (after a time-out the request
// connection is dropped, so no late answer is taken for the next one).
// The driver's messages arrive on the link's own message thread and go to
// the delegate in arrival order. Without a driver host every request
// answers 252 and no message arrives.

#include "engine/devices/QvDeviceHandles.h"
#include "engine/devices/QvDriverLinkInterface.h"
#include "engine/devices/QvMouseAcceleration.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class QvDriverInterfaceCommProtocol;

class QvDriverInterfaceComm final : public QvDriverLinkInterface
{
public:
    static constexpr std::chrono::milliseconds kTimeLimit {5000};

    // Nothing when the connection is 0 or the delegate is missing.
    static std::shared_ptr<QvDriverInterfaceComm> initWithPID(quint16 pid, QvConnectionHandle connection,
                                                              QvDriverInterfaceCommProtocol *delegate,
                                                              std::shared_ptr<QvMouseAcceleration> acceleration,
                                                              const QString &socketPath);
    ~QvDriverInterfaceComm() override;

    int sendRequest(std::span<quint8> request) override;
    void setAccelerationWithValue(double value) override;
    void closeDevice() override;

    // Whether the driver host took the notification port (the message
    // thread has finished registering when this answers).
    [[nodiscard]] bool listenToAsyncMessages();

private:
    QvDriverInterfaceComm() = default;
    void messageThread();
    void messagedArrivedFromDriver(const QByteArray &message);
    void dropRequestConnection();

    quint16 _pid = 0;
    QString _socketPath;
    std::shared_ptr<QvMouseAcceleration> _acceleration;

    std::mutex _requestLock; // one request at a time
    std::mutex _lock;        // guards the fields below
    QvConnectionHandle _deviceConnection = 0;
    int _requestSocket = -1;
    int _notificationSocket = -1;
    bool _closed = false;
    bool _registered = false;
    bool _registrationDone = false;
    std::condition_variable _registrationChanged;

    std::recursive_mutex _deliveryLock; // held while the delegate runs
    QvDriverInterfaceCommProtocol *_delegate = nullptr;
    std::thread _dcqueue;
};
