#pragma once
// The memory of the engine process at the other end of a user-client
// connection, read with process_vm_readv. Used on the connection's thread.

#include "Drivers/QuorvikHid/QvUserClient.h"

#include <sys/types.h>

namespace qv {

class QvPeerTask final : public QvClientTask
{
public:
    // Larger blobs are refused rather than allocated.
    static constexpr std::uint64_t kMaxMapBytes = 16 * 1024 * 1024;

    explicit QvPeerTask(pid_t pid) : m_pid(pid) {}

    std::optional<std::vector<std::uint8_t>> MapMemory(std::uint64_t address, std::uint64_t size) override;

private:
    pid_t m_pid;
};

} // namespace qv
