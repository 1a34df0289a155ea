// Fuzzes the user client of a nub with whole request packets, as the driver
// host's socket receives them. The input:
//   len16 blob      the client task's memory, readable at kBlobAddress
//   (len16 packet)* method-call packets: u8 kind, u32 selector, the request
// The store is reset first, so macros are kept. After every packet: the
// answer is one of the user client's codes, an OS version is only taken
// from byte-sized parts, and the macros stay within their byte limit.
#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvMacroMgr.h"
#include "Drivers/QuorvikHid/QvUserClient.h"
#include "Drivers/QuorvikHid/QvUserClientRequest.h"
#include "Drivers/QuorvikHid/host/QvMethodCall.h"
#include "platform/kernel/IOService.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace {

using namespace qv;
using namespace qv::kernel;

constexpr std::uint64_t kBlobAddress = 0x10000;

class Input
{
public:
    explicit Input(std::span<const std::uint8_t> data) : m_data(data) {}
    bool AtEnd() const { return m_at >= m_data.size(); }
    std::span<const std::uint8_t> Chunk()
    {
        const std::size_t wanted = std::size_t(Byte()) | std::size_t(Byte()) << 8;
        const std::size_t length = std::min(wanted, m_data.size() - std::min(m_at, m_data.size()));
        const std::span<const std::uint8_t> chunk = m_data.subspan(std::min(m_at, m_data.size()), length);
        m_at += length;
        return chunk;
    }

private:
    std::uint8_t Byte() { return m_at < m_data.size() ? m_data[m_at++] : 0; }
    std::span<const std::uint8_t> m_data;
    std::size_t m_at = 0;
};

// Memory of the client task: the blob, any part of it.
class BlobTask final : public QvClientTask
{
public:
    explicit BlobTask(std::span<const std::uint8_t> blob) : m_blob(blob.begin(), blob.end()) {}
    std::optional<std::vector<std::uint8_t>> MapMemory(std::uint64_t address, std::uint64_t size) override
    {
        if (address < kBlobAddress || address - kBlobAddress > m_blob.size()
            || size > m_blob.size() - (address - kBlobAddress))
            return std::nullopt;
        const auto first = m_blob.begin() + std::ptrdiff_t(address - kBlobAddress);
        return std::vector<std::uint8_t>(first, first + std::ptrdiff_t(size));
    }

private:
    std::vector<std::uint8_t> m_blob;
};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input input(std::span(data, size));
    auto task = std::make_shared<BlobTask>(input.Chunk());

    auto anchor = OSMake<IOService>();
    anchor->init();
    auto nub = OSMake<QvHidDevice>();
    Check(nub->init() && nub->attach(anchor.get()) && nub->start(anchor.get()));
    const OSPtr<QvMacroMgr> manager = nub->MacroManager();
    Check(bool(manager));
    manager->ResetMacros();
    {
        QvUserClient client(nub.get(), task);
        while (!input.AtEnd()) {
            const std::span<const std::uint8_t> packet = input.Chunk();
            const std::int32_t before = nub->OSVersion();
            const IOReturn result = QvRunMethodCall(client, packet);
            Check(result == kIOReturnSuccess || result == kIOReturnBadArgument || result == kIOReturnNoMemory);
            const std::span<const std::uint8_t> request =
                packet.size() >= kQvMethodCallHeaderLength ? packet.subspan(kQvMethodCallHeaderLength) : packet;
            if (result == kIOReturnSuccess && request.size() >= 16 && QvReadInt32(request, 0) == kQvCmdOSVersion) {
                const std::int32_t major = QvReadInt32(request, 8);
                const std::int32_t minor = QvReadInt32(request, 12);
                Check(major >= 0 && major <= kQvMaxOSVersionPart && minor >= 0 && minor <= kQvMaxOSVersionPart);
                Check(nub->OSVersion() == major * 256 + minor);
            } else if (result != kIOReturnSuccess) {
                Check(nub->OSVersion() == before);
            }
            Check(manager->MacroBytes() <= QvMacroMgr::kMaxMacroBytes);
        }
        (void)client.clientClose();
    }
    nub->stop(anchor.get());
    nub->detach(anchor.get());
    return 0;
}
