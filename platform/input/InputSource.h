#pragma once
// Where key and mouse input comes from while something records it. A source
// opens managers (a set of matching devices); a manager opens devices, whose
// input reports and removal reach the handlers on the event loop of the
// thread that opened them. Keyboard reports have the boot form (modifier
// byte, a reserved byte, six key usages); mouse reports start with the
// button byte. Closing is destroying: once a device or manager object is
// gone its handlers are called no more, and the device node is closed.

#include "platform/input/InputDeviceInfo.h"

#include <QByteArrayView>

#include <functional>
#include <memory>
#include <vector>

namespace qv::input {

class InputDevice
{
public:
    virtual ~InputDevice() = default;
};

class InputManager
{
public:
    // result is 0 for a good report; the view is valid during the call.
    using ReportHandler = std::function<void(int result, QByteArrayView report)>;
    using RemovalHandler = std::function<void()>;

    virtual ~InputManager() = default;
    // The matching devices present now.
    [[nodiscard]] virtual std::vector<InputDeviceInfo> devices() const = 0;
    // Nothing when the device is gone or cannot be opened. The removal
    // handler may destroy the device (and the manager) it was called for.
    [[nodiscard]] virtual std::unique_ptr<InputDevice> openDevice(quint64 id, ReportHandler report,
                                                                  RemovalHandler removed) = 0;
};

class InputSource
{
public:
    virtual ~InputSource() = default;
    // Nothing when the input devices cannot be reached at all.
    [[nodiscard]] virtual std::unique_ptr<InputManager> openManager(const InputMatch &match) = 0;
};

} // namespace qv::input
