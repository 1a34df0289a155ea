#pragma once
// The nub of one physical device of the maker, shared by the drivers of its
// interfaces. It sets up the endpoints of each interface from the product
// table, owns a work loop of its own with a command gate and an event
// queue through which the endpoints' events reach the macro manager, the
// endpoints' output paths and user space, and keeps the flags the engine
// sets. User space finds it by class name once it is published.
//
// Threads: set-up runs on the interface drivers' start and report threads,
// always under the command gate; producers queue events from any thread;
// the work loop thread processes them one at a time under the gate. Lock
// order: the gate before any endpoint lock; the endpoint-slot lock and the
// queue lock are leaves.

#include "Drivers/QuorvikHid/QvHidRecords.h"
#include "Drivers/QuorvikHid/QvInterfaceWrapper.h"
#include "Drivers/QuorvikHid/QvMultimediaFunctions.h"
#include "Drivers/QuorvikHid/QvNotificationPort.h"
#include "Drivers/QuorvikHid/QvProductTable.h"
#include "platform/kernel/IOCommandGate.h"
#include "platform/kernel/IOInterruptEventSource.h"
#include "platform/kernel/IOLock.h"
#include "platform/kernel/IOService.h"
#include "platform/kernel/IOWorkLoop.h"
#include "platform/kernel/OSData.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class QvConsumer;
class QvKeyboard;
class QvMacroMgr;
class QvMouse;
class QvQuorvik;

class QvHidDevice final : public kernel::IOService
{
    QV_KERNEL_CLASS(QvHidDevice, kernel::IOService)
public:
    // Records longer than this are refused by QueueEvent.
    static constexpr std::size_t kMaxEventLength = 256;

    QvHidDevice();

    bool init(kernel::OSDictionary *personality = nullptr) override;
    bool start(kernel::IOService *provider) override;
    void stop(kernel::IOService *provider) override;

    // Set-up.
    bool InitDevice(QvInterfaceWrapper *wrapper, std::int32_t productId, std::int32_t interfaceNumber,
                    kernel::OSDictionary *personality);
    void ReInitDevice();
    bool InitQvMouse(QvInterfaceWrapper *wrapper, std::int32_t productId);
    void TermDevice();
    void PublishService(QvInterfaceWrapper *wrapper);

    // Endpoints; the Get forms first re-create a missing one when they can.
    kernel::OSPtr<QvKeyboard> GetQvKeyboard();
    kernel::OSPtr<QvMouse> GetQvMouse();
    kernel::OSPtr<QvKeyboard> KeyboardEndpoint() const;
    kernel::OSPtr<QvMouse> MouseEndpoint() const;
    kernel::OSPtr<QvQuorvik> SpecialKeyEndpoint() const;
    kernel::OSPtr<QvConsumer> ConsumerEndpoint() const;
    kernel::OSPtr<QvMacroMgr> MacroManager() const;
    bool ProcessMouseMapping(const Mapping &mapping, bool pressed);

    // Event queue.
    void QueueEvent(std::span<const std::uint8_t> record);
    template <class Record>
    void QueueEvent(const Record &record)
    {
        QueueEvent(RecordBytes(record));
    }
    void QueueNotification(std::int32_t id);
    void ProcessEvent(std::span<const std::uint8_t> record);
    kernel::IOReturn SendUserMsg(std::span<const std::uint8_t> record);
    std::size_t QueuedEventCount() const;
    // Copies of the records waiting to be processed, oldest first.
    std::vector<std::vector<std::uint8_t>> CopyQueuedEvents() const;

    // Runs the action under the command gate, ordered with event processing.
    kernel::IOReturn RunGated(const kernel::IOCommandGate::Action &action);
    // Installs a checked mapping table: the first len bytes go to the
    // endpoint its table number names (1 keys, 2 buttons, 3 special keys,
    // 4 the Fn multimedia keys); other numbers install nothing.
    void ResetMappings(std::span<const std::uint8_t> table);

    // The port the user client registers (none to clear); under the gate.
    kernel::IOReturn RegisterNotificationPort(std::shared_ptr<QvNotificationPort> port);

    // Multimedia functions.
    bool ExecuteMultimediaKey(std::int32_t *keyCode, std::int32_t function, std::int32_t state,
                              std::uint64_t time);
    bool HandleFMultimediaKey(std::int32_t *keyCode, std::int32_t state, std::uint64_t time);
    void ResetFMultimediaMappings(kernel::OSData *table);

    // State read by the endpoints and set by requests.
    bool GameMode() const { return m_gameMode.load(); }
    bool WOWLighting() const { return m_wowLighting.load(); }
    bool OTFPressed() const { return m_otfPressed.load(); }
    std::int32_t OSVersion() const { return m_osVersion.load(); }
    bool CalibrationStarted() const { return m_calibration.load(); }
    void SetGameMode(bool on) { m_gameMode = on; }
    void SetWOWLighting(bool on) { m_wowLighting = on; }
    void SetOTFSPressed(bool on) { m_otfPressed = on; }
    // The user client has checked that both parts are bytes; the sum is made
    // without signed overflow whatever they are.
    void SetOSVersion(std::int32_t major, std::int32_t minor)
    {
        m_osVersion = std::int32_t(std::uint32_t(major) * 256u + std::uint32_t(minor));
    }
    void SetCalibrationEvent(bool on) { m_calibration = on; }
    unsigned GetModifiers() const;
    std::int32_t ProductID() const { return m_productId.load(); }

    static std::uint64_t GetDeviceIdProperty(kernel::IOService *service, std::string_view name);
    static void SetDeviceIdProperty(kernel::IOService *service, std::string_view name, std::uint64_t value);
    static std::string GetMacroIdString(std::int32_t id);

protected:
    ~QvHidDevice() override;
    void free() override;

private:
    bool SetUpInterface(const QvInterfaceSetup &rule, QvInterfaceWrapper *wrapper,
                        kernel::OSDictionary *personality);
    bool SetUpByPersonality(QvInterfaceWrapper *wrapper, kernel::OSDictionary *personality, bool specialKeyOnly);
    bool CreateEndpoint(QvEndpointSetup::Kind kind, std::optional<std::uint32_t> capabilities,
                        QvInterfaceWrapper *wrapper, bool mapFunctionKeys);
    void RecordWrapper(QvEndpointSetup::Kind kind, QvInterfaceWrapper *wrapper);
    void ReInitLocked();
    void NotifyIfInterfacesUp();
    void DrainQueue();
    void QueueSpecialKey(std::int32_t state, std::int32_t type, std::uint64_t time);

    std::atomic<bool> m_gameMode{false};
    std::atomic<bool> m_wowLighting{false};
    std::atomic<bool> m_otfPressed{false};
    std::atomic<std::int32_t> m_osVersion{0};
    std::atomic<bool> m_calibration{false};

    kernel::OSPtr<kernel::IOCommandGate> m_commandGate;
    kernel::OSPtr<kernel::IOInterruptEventSource> m_eventSource;
    kernel::OSPtr<kernel::IOWorkLoop> m_workLoop;
    mutable kernel::IOLock m_eventQueueLock;
    std::deque<std::vector<std::uint8_t>> m_eventQueue;
    std::shared_ptr<QvNotificationPort> m_notificationPort; // under the gate

    mutable kernel::IOLock m_endpointLock; // guards the slots below
    kernel::OSPtr<QvKeyboard> m_keyboard;
    kernel::OSPtr<QvMacroMgr> m_macroMgr;
    kernel::OSPtr<QvMouse> m_mouse;
    kernel::OSPtr<QvQuorvik> m_quorvik;
    kernel::OSPtr<QvConsumer> m_consumer;
    kernel::OSPtr<QvInterfaceWrapper> m_mouseWrapper;
    kernel::OSPtr<QvInterfaceWrapper> m_keyboardWrapper;
    kernel::OSPtr<QvInterfaceWrapper> m_quorvikWrapper;

    std::atomic<std::int32_t> m_productId{-1};

    mutable kernel::IOLock m_fnTableLock;
    kernel::OSPtr<kernel::OSData> m_fnMultimediaTable;
    QvMultimediaFunctions m_multimediaFunctions; // this device's latches
};

} // namespace qv
