#pragma once
// Shared pieces of the device tests: a manual clock, fake links, a stub
// owner, devices with their own product ids, and a collector of command
// replies.

#include "engine/devices/CommandRecord.h"
#include "engine/devices/CommandReplyNotification.h"
#include "engine/devices/QvDevice.h"
#include "testing/device-fakes/QvFakeDeviceLinks.h"
#include "testing/device-fakes/QvRecordingDeviceDelegate.h"
#include "testing/device-fakes/QvStubDeviceManager.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QList>

#include <atomic>
#include <memory>
#include <mutex>

// Collects the replies posted under one name.
class ReplyCollector
{
public:
    explicit ReplyCollector(const QString &name)
    {
        qv::NotificationCenter::defaultCenter().addObserver(
            name,
            [this](const qv::Notification &n) {
                std::lock_guard guard(_lock);
                _objects.append(n.object);
                if (const auto reply = CommandReplyNotification::from(n))
                    _replies.append(*reply);
            },
            {}, this);
    }
    ~ReplyCollector() { qv::NotificationCenter::defaultCenter().removeObservers(this); }

    QList<CommandReplyNotification> replies() const
    {
        std::lock_guard guard(_lock);
        return _replies;
    }
    QList<QVariant> objects() const
    {
        std::lock_guard guard(_lock);
        return _objects;
    }
    int count() const
    {
        std::lock_guard guard(_lock);
        return int(_replies.size());
    }

private:
    mutable std::mutex _lock;
    QList<CommandReplyNotification> _replies;
    QList<QVariant> _objects;
};

// Product queues live for the process, so each test takes fresh product ids.
inline quint16 freshProductID()
{
    static std::atomic<int> next {0x7000};
    return quint16(next.fetch_add(1));
}

inline CommandRecord makeRecord(quint16 platform, quint8 commandClass, quint16 command, quint8 attempts,
                                QByteArrayView replyName, QByteArrayView parameters = {})
{
    CommandRecord record;
    record.setPlatform(platform);
    record.setCommandClass(commandClass);
    record.setCommand(command);
    record.setAttempts(attempts);
    record.setReplyName(replyName);
    record.setParameters(parameters);
    return record;
}

class DeviceTest : public ::testing::Test
{
protected:
    qv::ManualClock clock;
    qv::ScopedClock scopedClock {clock};
    QvFakeDeviceLinks links;
    QvStubDeviceManager manager;
    QvRecordingDeviceDelegate delegate;

    std::shared_ptr<QvDevice> makeDevice(quint16 pid, const QString &type = QStringLiteral("Mouse"),
                                         QVariantMap configuration = {})
    {
        std::shared_ptr<QvDevice> device =
            QvDevice::initWithPID(pid, QStringLiteral("Test Mouse"), type, configuration, &delegate, links.services());
        if (device)
            device->setParent(&manager);
        return device;
    }

    // Attached over USB with a HID and a kernel link.
    void attach(QvDevice &device, QvServiceHandle service = 11, QvConnectionHandle connection = 22)
    {
        device.deviceFoundWithPIDServiceIsBluetoothAndConnection(device.productID(), service, false, connection);
    }
};
