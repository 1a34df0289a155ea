#pragma once
// The real backend: hidapi over hidraw for reports, libudev for the list of
// hidraw nodes and their arrival and removal. A monitor thread runs while
// any watcher is registered. Report calls are bounded: sends and feature or
// input reads are hidraw control requests, which the kernel ends after its
// own control time-out (5 s), and the call fails when it took longer than
// its time limit.

#include "platform/hid/HidBackend.h"

namespace qv::hid {

class HidapiBackend final : public HidBackend
{
public:
    HidapiBackend();
    ~HidapiBackend() override;
    HidapiBackend(const HidapiBackend &) = delete;
    HidapiBackend &operator=(const HidapiBackend &) = delete;

    // The process's backend.
    static std::shared_ptr<HidapiBackend> shared();

    std::vector<HidDeviceInfo> enumerate(quint16 vendorID) override;
    WatcherId addWatcher(quint16 vendorID, Arrived arrived, Removed removed) override;
    void removeWatcher(WatcherId id) override;
    std::unique_ptr<HidDevice> open(quint64 entryID) override;

    struct State;

private:
    std::shared_ptr<State> d;
};

} // namespace qv::hid
