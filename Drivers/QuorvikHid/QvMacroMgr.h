#pragma once
// The macro manager of one device: keeps the uploaded macros and plays them
// when a key or button whose record starts one is pressed. Each playback
// runs on a thread of its own and posts its keys through the keyboard
// endpoint and its buttons through the mouse endpoint. The nub owns it.
//
// Threads: presses arrive on the nub's work loop; uploads on the client's
// thread under the nub's gate; table changes on the thread installing the
// table. The store lock guards the store; the slot lock guards the slots;
// they are never held together and nothing sleeps under either.

#include "Drivers/QuorvikHid/QvHidRecords.h"
#include "platform/kernel/IOLock.h"
#include "platform/kernel/IOService.h"
#include "platform/kernel/OSData.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv {

class QvHidDevice;

class QvMacroMgr final : public kernel::IOService
{
    QV_KERNEL_CLASS(QvMacroMgr, kernel::IOService)
public:
    static constexpr std::size_t kSlotCount = 255;
    static constexpr std::size_t kStoreCapacity = 100;
    // Limits of one nub's macros: the distinct macros in the store, and the
    // bytes of all stored copies still alive (those in the store and the
    // replaced ones that a playback still holds).
    static constexpr std::size_t kMaxStoredMacros = 1024;
    static constexpr std::size_t kMaxMacroBytes = 4 * 1024 * 1024;
    // Play modes besides a number of passes.
    static constexpr std::int32_t kModeToggle = 254;
    static constexpr std::int32_t kModeWhileHeld = 255;
    // The stored record: event header, playing flag, started marker, then
    // the macro (reserved word, id, count, 28-byte events).
    static constexpr std::size_t kPlayingOffset = 8;
    static constexpr std::size_t kStartedOffset = 9;
    static constexpr std::size_t kMacroOffset = 13;

    static kernel::OSPtr<QvMacroMgr> NewInstance(QvHidDevice *device);
    static void DeleteInstance(kernel::OSPtr<QvMacroMgr> manager);

    bool init(QvHidDevice *device);
    bool Startup() { return true; }
    void Shutdown() {}

    // Empties the store (request 100).
    void ResetMacros();
    // Stores a macro record (request 101); running playbacks of the same
    // macro stop at the end of their pass. A malformed record answers bad
    // argument; one beyond the limits answers no memory and nothing of it
    // is stored. Before the first reset there is no store and the record is
    // dropped (success).
    kernel::IOReturn AddMacro(std::span<const std::uint8_t> record);
    // Before a mapping table is installed: stops the playbacks it no
    // longer starts.
    void KillMacroWithMappingChanges(kernel::OSData *table);
    void ExecuteMacro(std::int32_t macroId, std::int32_t playMode, const HidEvent &event);
    static std::string GetMacroIdString(std::int32_t id);

    // Plays on the caller's thread when off (set at init).
    void SetUseThreads(bool on) { m_useThreads = on; }
    // Whether the macro is stored, and whether a playback of it runs.
    bool HasMacro(std::int32_t macroId) const;
    bool IsPlaying(std::int32_t macroId) const;
    std::size_t RunningCount() const;
    // The bytes of the stored copies alive (see kMaxMacroBytes).
    std::size_t MacroBytes() const { return m_macroBytes->load(); }

protected:
    void free() override;

private:
    // The base class's init(OSDictionary *) stays out of callers' reach, as
    // this class's own init hid it.
    using kernel::IOService::init;
    struct MacroEvent
    {
        std::int32_t kind;
        std::int32_t usagePage;
        std::int32_t usage;
        std::int32_t state;
        std::int32_t macKeyCode;
        std::int32_t reserved;
        std::int32_t delay;
    };
    static_assert(sizeof(MacroEvent) == 28);

    using ByteCount = std::shared_ptr<std::atomic<std::size_t>>;

    // Counts its bytes in the manager's total while it lives.
    struct StoredMacro
    {
        StoredMacro(std::span<const std::uint8_t> record, ByteCount total);
        ~StoredMacro();
        StoredMacro(const StoredMacro &) = delete;
        StoredMacro &operator=(const StoredMacro &) = delete;

        // The record; only the flags change after storing, under the store
        // lock, so playbacks read the events without it.
        std::vector<std::uint8_t> bytes;
        ByteCount total;
        std::int32_t MacroId() const;
        std::size_t EventCount() const;
        MacroEvent EventAt(std::size_t index) const;
    };
    using Store = std::unordered_map<std::string, std::shared_ptr<StoredMacro>>;

    struct Slot
    {
        std::int32_t usage = 0;
        std::int32_t usagePage = 0;
        std::int32_t macroId = 0;
        bool running = false;
        bool stop = true;
    };

    struct PlaybackArgument
    {
        kernel::OSPtr<QvMacroMgr> manager;
        kernel::OSPtr<QvHidDevice> device;
        std::int32_t macroId;
        std::int32_t playMode;
        std::size_t slot;
    };

    static void PlayMacroThread(std::unique_ptr<PlaybackArgument> argument);
    void PlayMacro(QvHidDevice *device, std::int32_t macroId, std::int32_t playMode, std::size_t slot);
    std::shared_ptr<StoredMacro> Lookup(std::int32_t macroId) const;
    void FreeSlot(std::size_t slot);
    // Whether a record of the size may be stored under the key; under the
    // store lock.
    kernel::IOReturn CheckLimits(const std::string &key, std::size_t size) const;

    bool m_useThreads = false;
    mutable kernel::IOLock m_storeLock;
    std::unique_ptr<Store> m_store; // none until the first reset
    ByteCount m_macroBytes = std::make_shared<std::atomic<std::size_t>>(0);
    QvHidDevice *m_device = nullptr; // the nub owns the manager
    mutable kernel::IOLock m_slotLock;
    std::array<Slot, kSlotCount> m_slots{};
};

} // namespace qv
