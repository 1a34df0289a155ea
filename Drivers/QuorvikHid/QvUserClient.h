#pragma once
// The user client of one nub: method 0 (DoRequest) and the notification
// port. The driver host's socket server owns one per engine connection.

#include "Drivers/QuorvikHid/QvNotificationPort.h"
#include "platform/kernel/IOReturn.h"
#include "platform/kernel/OSPtr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qv {

class QvHidDevice;

// The memory of the client task, read by requests that pass an address.
class QvClientTask
{
public:
    virtual ~QvClientTask() = default;
    // A copy of size bytes at address; nothing when they cannot be read.
    virtual std::optional<std::vector<std::uint8_t>> MapMemory(std::uint64_t address, std::uint64_t size) = 0;
};

// The message as user space receives it: a 24-byte header (bits 0x13,
// size, remote and local port, reserved, id 0), the record at offset 24,
// then zeros. The size is len + 40, rounded up to 4 above OS version 0x0A0B.
[[nodiscard]] std::vector<std::uint8_t> QvBuildUserMessage(std::span<const std::uint8_t> record,
                                                          std::int32_t osVersion);
// The size field of that message.
[[nodiscard]] std::uint32_t QvUserMessageSize(std::size_t recordLength, std::int32_t osVersion);

class QvUserClient;

// One external method: the object it runs on and the function.
struct IOExternalMethod
{
    QvUserClient *object;
    kernel::IOReturn (QvUserClient::*function)(std::span<const std::uint8_t> input, std::size_t *outputSize);
};

class QvUserClient
{
public:
    QvUserClient(QvHidDevice *provider, std::shared_ptr<QvClientTask> task);
    ~QvUserClient();
    QvUserClient(const QvUserClient &) = delete;
    QvUserClient &operator=(const QvUserClient &) = delete;

    // Takes the client task; fails without one.
    [[nodiscard]] bool initWithTask(std::shared_ptr<QvClientTask> task);
    // Index 0 gives this client and DoRequest; any other index nothing.
    [[nodiscard]] const IOExternalMethod *getTargetAndMethodForIndex(QvUserClient **target, std::uint32_t index);
    // Method 0. The output size is always 0.
    [[nodiscard]] kernel::IOReturn DoRequest(std::span<const std::uint8_t> input, std::size_t *outputSize);
    [[nodiscard]] kernel::IOReturn registerNotificationPort(std::shared_ptr<QvNotificationPort> port);
    [[nodiscard]] kernel::IOReturn clientClose();
    // The client's process went away: the same as closing.
    [[nodiscard]] kernel::IOReturn clientDied() { return clientClose(); }

private:
    kernel::IOReturn Dispatch(std::span<const std::uint8_t> input);
    // The blob that a request names by address and size in the client task.
    std::optional<std::vector<std::uint8_t>> MapBlob(std::span<const std::uint8_t> input);
    kernel::IOReturn StoreMacro(std::span<const std::uint8_t> input);
    kernel::IOReturn Gated(const std::function<kernel::IOReturn()> &action);

    IOExternalMethod m_method{this, &QvUserClient::DoRequest};
    kernel::OSPtr<QvHidDevice> m_provider;
    std::shared_ptr<QvClientTask> m_task;
};

} // namespace qv
