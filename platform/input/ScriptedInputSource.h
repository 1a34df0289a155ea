#pragma once
// An input source without hardware: tests list devices, send their reports
// and unplug them. Reports and removals are delivered at once on the calling
// thread. Counts of open managers and devices let tests check that input is
// open only while it is needed. Thread-safe.

#include "platform/input/InputSource.h"

#include <QByteArray>

#include <memory>

namespace qv::input {

class ScriptedInputSource final : public InputSource
{
public:
    ScriptedInputSource();
    ~ScriptedInputSource() override;

    // Answers the device's id (the given one, or a new one when it is 0).
    quint64 addDevice(InputDeviceInfo info);
    // Unplugs the device: removal handlers of its open handles run.
    void remove(quint64 id);
    // Sends a report to every open handle of the device; answers how many
    // handles received it.
    int report(quint64 id, const QByteArray &bytes, int result = 0);

    // Managers fail to open while set.
    void setManagersFail(bool fail);
    // The device cannot be opened while set.
    void setDeviceFails(quint64 id, bool fail);

    [[nodiscard]] int openManagers() const;
    [[nodiscard]] int openDevices() const;
    [[nodiscard]] int openHandles(quint64 id) const;

    std::unique_ptr<InputManager> openManager(const InputMatch &match) override;

    struct State;

private:
    std::shared_ptr<State> d;
};

} // namespace qv::input
