// The keyboard endpoint's hook on the system keyboard's key events and the
// modifiers held across the machine. The hook runs on the system
// keyboard's event thread; the modifier queries on any thread.

#include "Drivers/QuorvikHid/QvEndpointIds.h"
#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvKeyboard.h"

#include <algorithm>

namespace qv {

using namespace kernel;

namespace {

// At most this many services of each class are asked.
constexpr std::size_t kListedServices = 20;

constexpr std::uint32_t kFirstFunctionRowUsage = 58;

template <class Each>
void ForListed(std::string_view className, Each each)
{
    const auto services = IOService::getMatchingServices(className);
    const std::size_t count = std::min(services.size(), kListedServices);
    for (std::size_t i = 0; i < count; ++i)
        each(services[i].get());
}

} // namespace

unsigned QvKeyboard::GetGlobalOtherModifiers()
{
    unsigned flags = 0;
    ForListed(IOHIKeyboard::kClassName, [&](IOService *service) {
        if (auto *keyboard = OSDynamicCast<IOHIKeyboard>(service))
            flags |= keyboard->eventFlags();
    });
    return flags;
}

unsigned QvKeyboard::GetGlobalQuorvikModifiers()
{
    unsigned flags = 0;
    ForListed(QvHidDevice::kClassName, [&](IOService *service) {
        if (auto *device = OSDynamicCast<QvHidDevice>(service))
            flags |= device->GetModifiers();
    });
    return flags;
}

unsigned QvKeyboard::GetGlobalModifiers()
{
    return GetGlobalOtherModifiers() | GetGlobalQuorvikModifiers();
}

std::uint8_t QvKeyboard::GetMouseModifiers()
{
    const unsigned flags = GetGlobalQuorvikModifiers();
    return std::uint8_t(((flags & kQvFlagControl) ? 0x01 : 0) | ((flags & kQvFlagShift) ? 0x02 : 0) |
                        ((flags & kQvFlagOption) ? 0x04 : 0) | ((flags & kQvFlagCommand) ? 0x08 : 0));
}

void QvKeyboard::InstallEventHook()
{
    // Only the platform keyboard class is hooked; an event driver is not.
    auto *keyboard = m_keyboard ? OSDynamicCast<IOHIKeyboard>(m_keyboard.get()) : nullptr;
    if (!keyboard)
        return;
    IOHIKeyboard::KeyboardEventAction own = keyboard->keyboardEventAction();
    if (own == &KeyboardEventCB)
        return;
    m_savedEventAction = own;
    keyboard->setKeyboardEventAction(&KeyboardEventCB);
}

void QvKeyboard::RemoveEventHook()
{
    auto *keyboard = m_keyboard ? OSDynamicCast<IOHIKeyboard>(m_keyboard.get()) : nullptr;
    if (keyboard && keyboard->keyboardEventAction() == &KeyboardEventCB)
        keyboard->setKeyboardEventAction(m_savedEventAction.exchange(nullptr));
}

void QvKeyboard::KeyboardEventCB(OSObject *target, unsigned eventType, unsigned flags, unsigned key,
                                 unsigned charCode, unsigned charSet, unsigned origCharCode, unsigned origCharSet,
                                 unsigned keyboardType, bool repeat, std::uint64_t timeStamp, OSObject *sender,
                                 void *refcon)
{
    auto *service = OSDynamicCast<IOService>(sender);
    const std::uint64_t id = QvHidDevice::GetDeviceIdProperty(service, kKeyboardIdProperty);
    if (id == 0)
        return;
    OSPtr<OSObject> found = QvEndpointIds::Lookup(id);
    if (auto *endpoint = OSDynamicCast<QvKeyboard>(found.get()))
        endpoint->ProcessKeyboardEventVKey(target, eventType, flags, key, charCode, charSet, origCharCode,
                                           origCharSet, keyboardType, repeat, timeStamp, sender, refcon);
}

void QvKeyboard::ProcessKeyboardEventVKey(OSObject *target, unsigned eventType, unsigned flags, unsigned key,
                                          unsigned charCode, unsigned charSet, unsigned origCharCode,
                                          unsigned origCharSet, unsigned keyboardType, bool repeat,
                                          std::uint64_t timeStamp, OSObject *sender, void *refcon)
{
    flags |= GetGlobalModifiers();
    bool ownFlags = true;
    if (!m_posting.load()) {
        // An F-row key that is special here gets its function.
        const std::uint32_t caps = Capabilities();
        const std::uint32_t last = (caps & kCapabilityFnMultimedia) ? 72 : 69;
        std::uint32_t usage = 0;
        for (std::uint32_t u = kFirstFunctionRowUsage; u <= last && usage == 0; ++u) {
            if (Hid2Mac(u) == std::int32_t(key))
                usage = u;
        }
        if ((caps & kCapabilityFunctionRow) && usage != 0 && IsSpecialFunctionRowKey()) {
            const std::int32_t state = std::int32_t(eventType);
            bool answered = false;
            std::int32_t keyCode = std::int32_t(usage);
            if (caps & kCapabilityFnMultimedia) {
                answered = m_device && m_device->HandleFMultimediaKey(&keyCode, state, timeStamp);
            } else {
                std::uint32_t code = usage;
                answered = HandleFunctionKey(code, state, timeStamp);
                keyCode = std::int32_t(code);
            }
            if (!answered)
                return;
            key = unsigned(keyCode);
            ownFlags = false;
        }
    }
    if (ownFlags)
        flags |= m_eventFlags.load();
    const IOHIKeyboard::KeyboardEventAction saved = m_savedEventAction.load();
    if (m_blockReport.load() || !saved)
        return;
    saved(target, eventType, flags, key, charCode, charSet, origCharCode, origCharSet, keyboardType, repeat,
          timeStamp, sender, refcon);
}

} // namespace qv
