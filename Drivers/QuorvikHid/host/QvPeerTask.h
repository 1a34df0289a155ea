#pragma once
// The memory of the engine process at the other end of a user-client
// connection, read with process_vm_readv. Used on the connection's thread.

#include "Drivers/QuorvikHid/QvUserClient.h"
#include "Drivers/QuorvikHid/QvUserClientRequest.h"

#include <sys/types.h>

namespace qv {

class QvPeerTask final : public QvClientTask
{
public:
    explicit QvPeerTask(pid_t pid) : m_pid(pid) {}

    std::optional<std::vector<std::uint8_t>> MapMemory(std::uint64_t address, std::uint64_t size) override;

private:
    pid_t m_pid;
};

} // namespace qv
