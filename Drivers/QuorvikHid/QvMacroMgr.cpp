#include "Drivers/QuorvikHid/QvMacroMgr.h"

#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMappingTable.h"
#include "Drivers/QuorvikHid/QvMouse.h"
#include "platform/kernel/IOClock.h"
#include "platform/kernel/IOKernelThread.h"

#include <cstring>

namespace qv {

using namespace kernel;

namespace {

constexpr std::int32_t kKindKey = 2;
constexpr std::int32_t kKindMacro = 2;
constexpr std::int32_t kPageKeyboard = 7;
constexpr std::int32_t kPageButton = 9;
constexpr std::int32_t kNoMacKey = 256;
constexpr std::size_t kMacroHeaderLength = 12;
constexpr std::uint32_t kEventWithoutDelayMs = 10;
constexpr std::uint32_t kPassWithoutDelayMs = 20;

struct ButtonAction
{
    std::int32_t button, action;
};
// Macro buttons and the mouse actions that press them.
constexpr ButtonAction kButtonActions[] = {{1, 1}, {2, 2}, {3, 3}, {4, 10}, {5, 11}};

std::int32_t ReadInt32At(std::span<const std::uint8_t> bytes, std::size_t at)
{
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// Modes above the while-held mode are stopped by the release like it, so
// every repeating playback can be ended from its key.
std::int32_t EffectiveMode(std::int32_t mode)
{
    return mode > QvMacroMgr::kModeWhileHeld ? QvMacroMgr::kModeWhileHeld : mode;
}

} // namespace

QvMacroMgr::StoredMacro::StoredMacro(std::span<const std::uint8_t> record, ByteCount count)
    : bytes(record.begin(), record.end()), total(std::move(count))
{
    *total += bytes.size();
}

QvMacroMgr::StoredMacro::~StoredMacro()
{
    *total -= bytes.size();
}

std::int32_t QvMacroMgr::StoredMacro::MacroId() const
{
    return ReadInt32At(bytes, kMacroOffset + 4);
}

std::size_t QvMacroMgr::StoredMacro::EventCount() const
{
    // AddMacro checked that the events fit.
    const std::int32_t count = ReadInt32At(bytes, kMacroOffset + 8);
    return std::size_t(count > 0 ? count : 0);
}

QvMacroMgr::MacroEvent QvMacroMgr::StoredMacro::EventAt(std::size_t index) const
{
    MacroEvent event;
    std::memcpy(&event, bytes.data() + kMacroOffset + kMacroHeaderLength + index * sizeof(MacroEvent),
                sizeof(MacroEvent));
    return event;
}

OSPtr<QvMacroMgr> QvMacroMgr::NewInstance(QvHidDevice *device)
{
    auto manager = OSMake<QvMacroMgr>();
    if (!manager->init(device))
        return {};
    return manager;
}

void QvMacroMgr::DeleteInstance(OSPtr<QvMacroMgr> manager)
{
    if (!manager)
        return;
    // The device goes away: every playback ends at the end of its pass.
    IOLockGuard guard(manager->m_slotLock);
    for (Slot &slot : manager->m_slots)
        slot.stop = true;
}

bool QvMacroMgr::init(QvHidDevice *device)
{
    if (!device)
        return false;
    m_slots.fill(Slot{});
    m_device = device;
    m_store.reset();
    m_useThreads = true;
    return super::init();
}

void QvMacroMgr::free()
{
    std::unique_ptr<Store> store;
    {
        IOLockGuard guard(m_storeLock);
        store = std::move(m_store);
    }
    store.reset();
    super::free();
}

std::string QvMacroMgr::GetMacroIdString(std::int32_t id)
{
    return "QvMacro_" + std::to_string(id);
}

// --- the store --------------------------------------------------------------

void QvMacroMgr::ResetMacros()
{
    std::unique_ptr<Store> old;
    {
        IOLockGuard guard(m_storeLock);
        old = std::move(m_store);
    }
    // Released outside the lock; playbacks keep their own macro.
    old.reset();
    auto store = std::make_unique<Store>();
    store->reserve(kStoreCapacity);
    IOLockGuard guard(m_storeLock);
    m_store = std::move(store);
}

IOReturn QvMacroMgr::CheckLimits(const std::string &key, std::size_t size) const
{
    const auto found = m_store->find(key);
    if (found == m_store->end() && m_store->size() >= kMaxStoredMacros)
        return kIOReturnNoMemory;
    // The copy it replaces goes at once unless a playback holds it.
    const std::size_t freed =
        found != m_store->end() && found->second.use_count() == 1 ? found->second->bytes.size() : 0;
    if (m_macroBytes->load() - freed + size > kMaxMacroBytes)
        return kIOReturnNoMemory;
    return kIOReturnSuccess;
}

IOReturn QvMacroMgr::AddMacro(std::span<const std::uint8_t> record)
{
    DrvCmdHeader header;
    if (record.size() < kMacroOffset + kMacroHeaderLength || !ReadRecord(record, &header) ||
        header.type != kDrvCmdStoredMacro || std::size_t(header.length) != record.size())
        return kIOReturnBadArgument;
    const std::int32_t count = ReadInt32At(record, kMacroOffset + 8);
    if (count < 0 ||
        kMacroOffset + kMacroHeaderLength + std::uint64_t(count) * sizeof(MacroEvent) > record.size())
        return kIOReturnBadArgument;
    if (record.size() > kMaxMacroBytes)
        return kIOReturnNoMemory;
    const std::int32_t id = ReadInt32At(record, kMacroOffset + 4);
    const std::string key = GetMacroIdString(id);
    {
        // A refused macro stops nothing.
        IOLockGuard guard(m_storeLock);
        if (!m_store)
            return kIOReturnSuccess;
        if (const IOReturn fits = CheckLimits(key, record.size()); fits != kIOReturnSuccess)
            return fits;
    }
    {
        // Running playbacks of the old version end at the end of their
        // pass; they hold their own copy, so nothing waits for them.
        IOLockGuard guard(m_slotLock);
        for (Slot &slot : m_slots) {
            if (slot.running && slot.macroId == id)
                slot.stop = true;
        }
    }
    IOLockGuard guard(m_storeLock);
    // Uploads run one at a time under the nub's gate; the check is made
    // again in case the store changed meanwhile.
    if (!m_store)
        return kIOReturnSuccess;
    if (const IOReturn fits = CheckLimits(key, record.size()); fits != kIOReturnSuccess)
        return fits;
    std::shared_ptr<StoredMacro> &entry = (*m_store)[key];
    // The replaced copy's bytes leave the total before the new ones count
    // (unless a playback still holds it).
    entry.reset();
    entry = std::make_shared<StoredMacro>(record, m_macroBytes);
    return kIOReturnSuccess;
}

std::shared_ptr<QvMacroMgr::StoredMacro> QvMacroMgr::Lookup(std::int32_t macroId) const
{
    if (!m_store)
        return {};
    const auto found = m_store->find(GetMacroIdString(macroId));
    return found == m_store->end() ? nullptr : found->second;
}

bool QvMacroMgr::HasMacro(std::int32_t macroId) const
{
    IOLockGuard guard(m_storeLock);
    return Lookup(macroId) != nullptr;
}

bool QvMacroMgr::IsPlaying(std::int32_t macroId) const
{
    IOLockGuard guard(m_slotLock);
    for (const Slot &slot : m_slots) {
        if (slot.running && slot.macroId == macroId)
            return true;
    }
    return false;
}

std::size_t QvMacroMgr::RunningCount() const
{
    IOLockGuard guard(m_slotLock);
    std::size_t count = 0;
    for (const Slot &slot : m_slots)
        count += slot.running ? 1 : 0;
    return count;
}

// --- playback ---------------------------------------------------------------

void QvMacroMgr::FreeSlot(std::size_t slot)
{
    IOLockGuard guard(m_slotLock);
    m_slots[slot].running = false;
    m_slots[slot].stop = true;
}

void QvMacroMgr::ExecuteMacro(std::int32_t macroId, std::int32_t playMode, const HidEvent &event)
{
    const std::int32_t mode = EffectiveMode(playMode);
    const bool pressed = event.pressed != 0;
    std::size_t claimed = 0;
    {
        IOLockGuard guard(m_slotLock);
        std::size_t lastFree = 0;
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            Slot &slot = m_slots[i];
            if (!slot.running) {
                lastFree = i;
                continue;
            }
            if (slot.usage == event.usage && slot.usagePage == event.usagePage) {
                // A key whose macro runs never starts a second playback.
                if ((mode == kModeWhileHeld && !pressed) || (mode == kModeToggle && pressed))
                    slot.stop = true;
                return;
            }
        }
        // Slot 0 is never given out.
        if (!pressed || lastFree == 0)
            return;
        claimed = lastFree;
        m_slots[claimed] = {event.usage, event.usagePage, macroId, true, false};
    }

    bool stored = false;
    {
        IOLockGuard guard(m_storeLock);
        if (std::shared_ptr<StoredMacro> macro = Lookup(macroId)) {
            macro->bytes[kPlayingOffset] = 1;
            const std::int32_t started = 1;
            std::memcpy(macro->bytes.data() + kStartedOffset, &started, sizeof started);
            stored = true;
        }
    }
    if (!stored) {
        FreeSlot(claimed);
        return;
    }

    auto argument = std::make_unique<PlaybackArgument>(
        PlaybackArgument{OSPtr<QvMacroMgr>::retain(this), OSPtr<QvHidDevice>::retain(m_device), macroId, mode, claimed});
    if (!m_useThreads) {
        PlayMacroThread(std::move(argument));
        return;
    }
    auto shared = std::make_shared<std::unique_ptr<PlaybackArgument>>(std::move(argument));
    if (!IOKernelThread::start([shared] { PlayMacroThread(std::move(*shared)); }))
        FreeSlot(claimed);
}

void QvMacroMgr::PlayMacroThread(std::unique_ptr<PlaybackArgument> argument)
{
    argument->manager->PlayMacro(argument->device.get(), argument->macroId, argument->playMode, argument->slot);
}

void QvMacroMgr::PlayMacro(QvHidDevice *device, std::int32_t macroId, std::int32_t playMode, std::size_t slot)
{
    OSPtr<QvKeyboard> keyboard = device ? device->GetQvKeyboard() : OSPtr<QvKeyboard>{};
    OSPtr<QvMouse> mouse = device ? device->GetQvMouse() : OSPtr<QvMouse>{};
    std::shared_ptr<StoredMacro> macro;
    if (keyboard && mouse) {
        IOLockGuard guard(m_storeLock);
        macro = Lookup(macroId);
    }
    const std::size_t eventCount = macro ? macro->EventCount() : 0;

    // The slot stays claimed until the playback ends, whatever the mode,
    // so no other press can take it meanwhile.
    std::int32_t remaining = macro ? playMode : 0;
    bool playing = remaining != 0;
    while (playing) {
        std::int64_t delays = 0;
        for (std::size_t i = 0; i < eventCount; ++i) {
            const MacroEvent event = macro->EventAt(i);
            if (device->isInactive()) {
                playing = false;
                break;
            }
            const bool pressed = (event.state & 1) != 0;
            if (event.kind == kKindKey) {
                if (event.macKeyCode != kNoMacKey)
                    keyboard->PostEvent(event.macKeyCode, 0, pressed);
            } else {
                for (const ButtonAction &button : kButtonActions) {
                    if (button.button == event.usage) {
                        Mapping mapping{};
                        mapping.value = button.action;
                        (void)mouse->ProcessMapping(mapping, pressed);
                    }
                }
            }
            delays += event.delay > 0 ? event.delay : 0;
            IOSleep(event.delay > 0 ? std::uint32_t(event.delay) : kEventWithoutDelayMs);
        }
        if (!playing)
            break;
        if (delays == 0)
            IOSleep(kPassWithoutDelayMs);
        IOLockGuard guard(m_slotLock);
        if (m_slots[slot].stop)
            break;
        if (playMode >= 1 && playMode < kModeToggle)
            --remaining;
        if (remaining < 1) {
            m_slots[slot].stop = true;
            break;
        }
    }

    if (macro) {
        IOLockGuard guard(m_storeLock);
        macro->bytes[kPlayingOffset] = 0;
    }
    FreeSlot(slot);
}

void QvMacroMgr::KillMacroWithMappingChanges(OSData *table)
{
    if (!table)
        return;
    QvCmdMappings header;
    if (!ReadRecord(table->bytes(), &header))
        return;
    std::int32_t page = 0;
    if (header.table == 1)
        page = kPageKeyboard;
    else if (header.table == 2)
        page = kPageButton;
    else
        return;
    const std::vector<Mapping> records = QvMappingRecords(table->bytes());
    IOLockGuard guard(m_slotLock);
    for (Slot &slot : m_slots) {
        if (!slot.running || slot.usagePage != page)
            continue;
        // A playback goes on only when its key still starts the same macro.
        bool kept = false;
        for (const Mapping &record : records) {
            if (record.sourceUsage == slot.usage && record.kind == kKindMacro && record.value == slot.macroId)
                kept = true;
        }
        if (!kept)
            slot.stop = true;
    }
}

} // namespace qv
