#pragma once
// Synthetic input through a uinput device (libevdev): one virtual keyboard
// and mouse with every key of the key tables, the mouse buttons, relative
// motion and both wheels. Writes are serialised; any thread.

#include "platform/input/SyntheticInput.h"

#include <QString>

#include <memory>
#include <mutex>

namespace qv::input {

class UinputSyntheticInput final : public SyntheticInput
{
public:
    static constexpr char kDeviceName[] = "Quorvik synthetic input";

    // The device of the process, created on first use; a device that could
    // not be created is not tried again.
    [[nodiscard]] static std::shared_ptr<UinputSyntheticInput> shared();
    // A device of its own; closed (isOpen false) when /dev/uinput cannot be
    // opened. The error text says why.
    explicit UinputSyntheticInput(const QString &name = QLatin1String(kDeviceName));
    ~UinputSyntheticInput() override;
    UinputSyntheticInput(const UinputSyntheticInput &) = delete;
    UinputSyntheticInput &operator=(const UinputSyntheticInput &) = delete;

    [[nodiscard]] bool isOpen() const override;
    [[nodiscard]] int post(std::span<const SyntheticInputEvent> events) override;
    // The event node of the device ("/dev/input/eventN"), empty when closed.
    [[nodiscard]] QString devnode() const;
    [[nodiscard]] QString errorString() const { return _error; }

private:
    struct Handles;
    std::unique_ptr<Handles> _handles;
    QString _error;
    mutable std::mutex _lock;
};

} // namespace qv::input
