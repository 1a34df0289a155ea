#include "Drivers/QuorvikHid/QvKeyboard.h"

#include "Drivers/QuorvikHid/DevTree.h"
#include "Drivers/QuorvikHid/QvEndpointIds.h"
#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "platform/kernel/IOHIDEventDriver.h"

namespace qv {

using namespace kernel;

bool QvKeyboard::init(std::uint32_t value)
{
    m_value = value;
    return super::init();
}

OSPtr<QvKeyboard> QvKeyboard::NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper, std::uint32_t value)
{
    if (!device || !wrapper)
        return {};
    auto keyboard = OSMake<QvKeyboard>();
    if (!keyboard->init(value))
        return {};
    OSPtr<IOService> interface = wrapper->GetInterface();
    OSPtr<IOService> system = DevTree::FindDevice(interface.get(), false, IOHIKeyboard::kClassName);
    if (!system)
        system = DevTree::FindDevice(interface.get(), false, IOHIDEventDriver::kClassName);
    if (!system)
        return {};
    keyboard->AttachKeyboard(device, system.get(), wrapper);
    return keyboard;
}

OSPtr<QvKeyboard> QvKeyboard::NewInstanceNoKeyboard(QvHidDevice *device, QvInterfaceWrapper *wrapper,
                                                    std::uint32_t value)
{
    if (!device)
        return {};
    auto keyboard = OSMake<QvKeyboard>();
    if (!keyboard->init(value))
        return {};
    keyboard->AttachKeyboard(device, nullptr, wrapper);
    return keyboard;
}

void QvKeyboard::DeleteInstance(OSPtr<QvKeyboard> keyboard)
{
    if (keyboard)
        keyboard->DetachKeyboard();
}

bool QvKeyboard::AttachKeyboard(QvHidDevice *device, IOService *keyboard, QvInterfaceWrapper *wrapper)
{
    m_device = device;
    m_wrapper = OSPtr<QvInterfaceWrapper>::retain(wrapper);
    if (!keyboard)
        return false;
    m_keyboard = OSPtr<IOService>::retain(keyboard);
    // The system keyboard carries an id, not this object's address.
    m_keyboardId = QvEndpointIds::Add(this);
    QvHidDevice::SetDeviceIdProperty(keyboard, kKeyboardIdProperty, m_keyboardId);
    keyboard->setProperty("HIDKeyboardSupportsF12Eject", false);
    return true;
}

bool QvKeyboard::DetachKeyboard()
{
    if (!m_keyboard)
        return false;
    m_keyboard->removeProperty(kKeyboardIdProperty);
    QvEndpointIds::Remove(m_keyboardId);
    m_keyboardId = 0;
    m_keyboard.reset();
    return true;
}

bool QvKeyboard::HandleReport(IOMemoryDescriptor *report)
{
    (void)report;
    return true;
}

void QvKeyboard::PostEvent(std::int32_t, std::int32_t, bool) {}

void QvKeyboard::PostReport(std::uint8_t, bool) {}

void QvKeyboard::KeyboardSpecialEvent(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

void QvKeyboard::free()
{
    DetachKeyboard();
    m_wrapper.reset();
    super::free();
}

} // namespace qv
