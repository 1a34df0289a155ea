#pragma once
// A backend without hardware: tests attach entries whose models answer
// reports, and remove them again. Watchers are called on the thread that
// attaches or removes. Thread-safe.

#include "platform/hid/HidBackend.h"

#include <map>
#include <mutex>

namespace qv::hid {

// What a simulated device does with reports. Reports to it come without
// their id (it travels alongside); getReport answers the report as the
// device sends it: a numbered report leads with its id, an unnumbered one
// has none (the backend puts the 0 in front, as the kernel does). Nothing
// from getReport is a silent device: the call fails once its time limit is
// over.
class SimulatedHidModel
{
public:
    virtual ~SimulatedHidModel() = default;
    virtual bool setReport(int reportType, quint8 reportID, const QByteArray &report) = 0;
    virtual std::optional<QByteArray> getReport(int reportType, quint8 reportID) = 0;
};

class SimulatedHidBackend final : public HidBackend
{
public:
    SimulatedHidBackend();
    ~SimulatedHidBackend() override;

    // One arrival run with all the entries; answers their ids, in order.
    std::vector<quint64> attach(std::vector<HidDeviceInfo> entries,
                                std::vector<std::shared_ptr<SimulatedHidModel>> models);
    quint64 attach(HidDeviceInfo entry, std::shared_ptr<SimulatedHidModel> model);
    void remove(quint64 entryID);
    // Set reports that reached a model, and time limits asked for.
    [[nodiscard]] std::vector<std::chrono::milliseconds> timeLimits() const;

    std::vector<HidDeviceInfo> enumerate(quint16 vendorID) override;
    WatcherId addWatcher(quint16 vendorID, Arrived arrived, Removed removed) override;
    void removeWatcher(WatcherId id) override;
    std::unique_ptr<HidDevice> open(quint64 entryID) override;

    struct State;

private:
    std::shared_ptr<State> d;
};

} // namespace qv::hid
