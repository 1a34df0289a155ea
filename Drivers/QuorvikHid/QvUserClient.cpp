#include "Drivers/QuorvikHid/QvUserClient.h"

#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMacroMgr.h"
#include "Drivers/QuorvikHid/QvMouse.h"
#include "Drivers/QuorvikHid/QvUserClientRequest.h"
#include "platform/kernel/OSData.h"

#include <algorithm>

namespace qv {

using namespace kernel;

namespace {

constexpr std::uint32_t kMessageBits = 0x13;
constexpr std::size_t kKernelHeaderLength = 32;
constexpr std::size_t kUserHeaderLength = 24;
constexpr std::int32_t kRoundedAbove = 0x0A0B;

void PutU32(std::vector<std::uint8_t> &bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = std::uint8_t(value >> (8 * i));
}

} // namespace

std::uint32_t QvUserMessageSize(std::size_t recordLength, std::int32_t osVersion)
{
    std::uint32_t size = std::uint32_t(recordLength + kKernelHeaderLength + 8);
    if (osVersion > kRoundedAbove && size % 4 != 0)
        size += 4 - size % 4;
    return size;
}

std::vector<std::uint8_t> QvBuildUserMessage(std::span<const std::uint8_t> record, std::int32_t osVersion)
{
    const std::uint32_t size = QvUserMessageSize(record.size(), osVersion);
    // The ports are 4 bytes each in user space instead of 8.
    std::vector<std::uint8_t> message(size - (kKernelHeaderLength - kUserHeaderLength), 0);
    PutU32(message, 0, kMessageBits);
    PutU32(message, 4, size);
    std::copy(record.begin(), record.end(), message.begin() + kUserHeaderLength);
    return message;
}

QvUserClient::QvUserClient(QvHidDevice *provider, std::shared_ptr<QvClientTask> task)
    : m_provider(OSPtr<QvHidDevice>::retain(provider)), m_task(std::move(task))
{
}

QvUserClient::~QvUserClient() = default;

bool QvUserClient::initWithTask(std::shared_ptr<QvClientTask> task)
{
    if (!task)
        return false;
    m_task = std::move(task);
    return true;
}

const IOExternalMethod *QvUserClient::getTargetAndMethodForIndex(QvUserClient **target, std::uint32_t index)
{
    if (index != 0)
        return nullptr;
    if (target)
        *target = this;
    return &m_method;
}

IOReturn QvUserClient::DoRequest(std::span<const std::uint8_t> input, std::size_t *outputSize)
{
    if (outputSize)
        *outputSize = 0;
    if (!m_provider || m_provider->isInactive())
        return kIOReturnBadArgument;
    if (const IOReturn checked = QvCheckRequest(input); checked != kIOReturnSuccess)
        return checked;
    return Dispatch(input);
}

IOReturn QvUserClient::Dispatch(std::span<const std::uint8_t> input)
{
    const std::int32_t cmd = QvReadInt32(input, 0);
    // Each handled code's least length is checked: the byte requests hold
    // their byte.
    QvCmdByte byte{};
    (void)ReadRecord(input, &byte);
    const bool on = byte.value != 0;
    OSPtr<QvKeyboard> keyboard = m_provider->KeyboardEndpoint();
    switch (cmd) {
    case kQvCmdResetMacros:
        return Gated([this]() -> IOReturn {
            if (OSPtr<QvMacroMgr> manager = m_provider->MacroManager())
                manager->ResetMacros();
            return kIOReturnSuccess;
        });
    case kQvCmdMacro:
        return Gated([&]() -> IOReturn { return StoreMacro(input); });
    case kQvCmdMappings:
        if (QvCheckMappingTable(input) != kIOReturnSuccess)
            return kIOReturnBadArgument;
        m_provider->ResetMappings(input);
        return kIOReturnSuccess;
    case kQvCmdVMappings:
        return Gated([&]() -> IOReturn {
            const std::optional<std::vector<std::uint8_t>> blob = MapBlob(input);
            if (!blob || QvCheckMappingTable(*blob) != kIOReturnSuccess)
                return kIOReturnBadArgument;
            m_provider->ResetMappings(*blob);
            return kIOReturnSuccess;
        });
    case kQvCmdSetGameMode:
        m_provider->SetGameMode(on);
        return kIOReturnSuccess;
    case kQvCmdSetWOWLighting:
        m_provider->SetWOWLighting(on);
        return kIOReturnSuccess;
    case kQvCmdOTFSPressed:
        m_provider->SetOTFSPressed(on);
        return kIOReturnSuccess;
    case kQvCmdCalibrationEvent:
        m_provider->SetCalibrationEvent(on);
        return kIOReturnSuccess;
    case kQvCmdOSVersion: {
        QvCmdOSVersion version;
        if (!ReadRecord(input, &version))
            return kIOReturnBadArgument;
        m_provider->SetOSVersion(version.major, version.minor);
        return kIOReturnSuccess;
    }
    case kQvCmdModifiers:
        if (keyboard)
            keyboard->SetModifier(byte.value);
        return kIOReturnSuccess;
    case kQvCmdBlockReport:
        if (keyboard)
            keyboard->SetBlockReport(on);
        return kIOReturnSuccess;
    case kQvCmdAcceptRawKey:
        if (keyboard)
            keyboard->SetAccpetRawKey(on);
        return kIOReturnSuccess;
    case kQvCmdAcceptHidKey:
        if (keyboard)
            keyboard->SetAccpetHidKey(on);
        return kIOReturnSuccess;
    case kQvCmdDPI: {
        QvCmdDPI dpi;
        if (!ReadRecord(input, &dpi))
            return kIOReturnBadArgument;
        if (OSPtr<QvMouse> mouse = m_provider->MouseEndpoint())
            mouse->SetDpi(&dpi);
        return kIOReturnSuccess;
    }
    default:
        return kIOReturnBadArgument;
    }
}

IOReturn QvUserClient::Gated(const IOCommandGate::Action &action)
{
    // A nub whose gate is not running counts as inactive.
    const IOReturn result = m_provider->RunGated(action);
    return result == kIOReturnNotReady ? kIOReturnBadArgument : result;
}

std::optional<std::vector<std::uint8_t>> QvUserClient::MapBlob(std::span<const std::uint8_t> input)
{
    QvCmdMacro request;
    if (!m_task || !ReadRecord(input, &request))
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> blob = m_task->MapMemory(request.address, request.size);
    if (!blob || blob->size() != request.size)
        return std::nullopt;
    return blob;
}

IOReturn QvUserClient::StoreMacro(std::span<const std::uint8_t> input)
{
    const std::optional<std::vector<std::uint8_t>> blob = MapBlob(input);
    if (!blob)
        return kIOReturnBadArgument;
    const std::optional<std::size_t> used = QvCheckMacroData(*blob);
    if (!used)
        return kIOReturnBadArgument;
    // Event header (type 3, length), playing flag, started marker, then the
    // macro.
    constexpr std::size_t kHeader = sizeof(DrvCmdHeader) + 1 + 4;
    std::vector<std::uint8_t> record(kHeader + *used, 0);
    const DrvCmdHeader header{kDrvCmdStoredMacro, std::int32_t(record.size())};
    const auto head = RecordBytes(header);
    std::copy(head.begin(), head.end(), record.begin());
    std::copy(blob->begin(), blob->begin() + std::ptrdiff_t(*used), record.begin() + kHeader);
    if (OSPtr<QvMacroMgr> manager = m_provider->MacroManager())
        return manager->AddMacro(record);
    return kIOReturnSuccess;
}

IOReturn QvUserClient::registerNotificationPort(std::shared_ptr<QvNotificationPort> port)
{
    if (!m_provider)
        return kIOReturnNotAttached;
    return m_provider->RegisterNotificationPort(std::move(port));
}

IOReturn QvUserClient::clientClose()
{
    if (!m_provider)
        return kIOReturnNotAttached;
    (void)m_provider->RegisterNotificationPort(nullptr);
    m_provider.reset();
    m_task.reset();
    return kIOReturnSuccess;
}

} // namespace qv
