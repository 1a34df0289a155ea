#include "Drivers/QuorvikHid/host/QvPeerTask.h"

#include <sys/uio.h>

namespace qv {

std::optional<std::vector<std::uint8_t>> QvPeerTask::MapMemory(std::uint64_t address, std::uint64_t size)
{
    // Larger blobs are refused rather than allocated.
    if (m_pid <= 0 || address == 0 || size > kQvMaxBlobBytes || address + size < address)
        return std::nullopt;
    std::vector<std::uint8_t> copy(static_cast<std::size_t>(size));
    if (size == 0)
        return copy;
    const iovec local{copy.data(), copy.size()};
    const iovec remote{reinterpret_cast<void *>(static_cast<std::uintptr_t>(address)), copy.size()};
    if (::process_vm_readv(m_pid, &local, 1, &remote, 1, 0) != ssize_t(copy.size()))
        return std::nullopt;
    return copy;
}

} // namespace qv
