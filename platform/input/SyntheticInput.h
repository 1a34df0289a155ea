#pragma once
// Where synthetic key, button and wheel events go: one virtual input device
// of the system. A post is one batch of kernel input events that the device
// reports together (it adds the closing sync). Results: 0 when posted, an
// errno value when writing failed, kNoDevice when there is no device.
// Implementations are safe to call from any thread.

#include <QtGlobal>

#include <span>

namespace qv::input {

struct SyntheticInputEvent
{
    quint16 type = 0;
    quint16 code = 0;
    qint32 value = 0;

    friend bool operator==(const SyntheticInputEvent &, const SyntheticInputEvent &) = default;
};

class SyntheticInput
{
public:
    static constexpr int kNoDevice = 5;

    virtual ~SyntheticInput() = default;
    [[nodiscard]] virtual bool isOpen() const = 0;
    // An empty batch reports a sync alone.
    [[nodiscard]] virtual int post(std::span<const SyntheticInputEvent> events) = 0;
};

} // namespace qv::input
