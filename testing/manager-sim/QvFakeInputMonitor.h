#pragma once
// An input monitor whose state (opened, closed, the handler) the test
// shares and drives; it can be made to fail opening.

#include "platform/hid/HidInputMonitor.h"

#include <memory>

class QvFakeInputMonitor final : public qv::hid::HidInputMonitor
{
public:
    // Shared with the test, which keeps it after the manager took the monitor.
    struct State
    {
        bool opens = true;
        int openCount = 0;
        int closeCount = 0;
        quint16 vendorID = 0;
        quint16 productID = 0;
        ValueHandler handler;
    };
    explicit QvFakeInputMonitor(std::shared_ptr<State> state) : _state(std::move(state)) {}
    ~QvFakeInputMonitor() override { _state->handler = nullptr; }

    bool open(quint16 vendorID, quint16 productID, ValueHandler handler) override
    {
        ++_state->openCount;
        _state->vendorID = vendorID;
        _state->productID = productID;
        if (!_state->opens)
            return false;
        _state->handler = std::move(handler);
        return true;
    }
    void close() override
    {
        ++_state->closeCount;
        _state->handler = nullptr;
    }

private:
    std::shared_ptr<State> _state;
};
