#include "platform/hid/SimulatedHidBackend.h"

namespace qv::hid {

struct SimulatedHidBackend::State
{
    struct Entry
    {
        HidDeviceInfo info;
        std::shared_ptr<SimulatedHidModel> model;
    };
    struct Watcher
    {
        quint16 vendorID;
        std::shared_ptr<Arrived> arrived;
        std::shared_ptr<Removed> removed;
    };

    // Watchers run under callLock (not under lock) so removeWatcher can
    // promise that none is running once it returns.
    std::recursive_mutex callLock;
    mutable std::mutex lock;
    std::map<quint64, Entry> entries;
    std::map<WatcherId, Watcher> watchers;
    std::vector<std::chrono::milliseconds> timeLimits;
    quint64 nextEntry = 1;
    WatcherId nextWatcher = 1;

    std::shared_ptr<SimulatedHidModel> model(quint64 id, std::chrono::milliseconds timeLimit)
    {
        std::lock_guard guard(lock);
        timeLimits.push_back(timeLimit);
        const auto it = entries.find(id);
        return it == entries.end() ? nullptr : it->second.model;
    }
};

namespace {

class SimulatedHidDevice final : public HidDevice
{
public:
    SimulatedHidDevice(std::shared_ptr<SimulatedHidBackend::State> state, quint64 id)
        : _state(std::move(state)), _id(id)
    {
    }

    bool setReport(int reportType, quint8 reportID, std::span<const quint8> report,
                   std::chrono::milliseconds timeLimit) override
    {
        const auto model = _state->model(_id, timeLimit);
        if (!model || (reportType != output && reportType != feature))
            return false;
        return model->setReport(reportType, reportID,
                                QByteArray(reinterpret_cast<const char *>(report.data()), qsizetype(report.size())));
    }

    std::optional<QByteArray> getReport(int reportType, quint8 reportID, std::size_t capacity,
                                        std::chrono::milliseconds timeLimit) override
    {
        const auto model = _state->model(_id, timeLimit);
        if (!model || (reportType != input && reportType != feature))
            return std::nullopt;
        std::optional<QByteArray> answer = model->getReport(reportType, reportID);
        if (answer && reportID == 0)
            answer->prepend('\0');
        if (answer && std::size_t(answer->size()) > capacity)
            answer->truncate(qsizetype(capacity));
        return answer;
    }

private:
    std::shared_ptr<SimulatedHidBackend::State> _state;
    quint64 _id;
};

} // namespace

SimulatedHidBackend::SimulatedHidBackend() : d(std::make_shared<State>()) {}

SimulatedHidBackend::~SimulatedHidBackend() = default;

std::vector<quint64> SimulatedHidBackend::attach(std::vector<HidDeviceInfo> entries,
                                                 std::vector<std::shared_ptr<SimulatedHidModel>> models)
{
    std::lock_guard calls(d->callLock);
    std::vector<quint64> ids;
    std::vector<State::Watcher> watchers;
    {
        std::lock_guard guard(d->lock);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].id = d->nextEntry++;
            d->entries[entries[i].id] = {entries[i], i < models.size() ? models[i] : nullptr};
            ids.push_back(entries[i].id);
        }
        for (const auto &[id, watcher] : d->watchers)
            watchers.push_back(watcher);
    }
    for (const State::Watcher &watcher : watchers) {
        std::vector<HidDeviceInfo> mine;
        for (const HidDeviceInfo &entry : entries)
            if (entry.vendorID == watcher.vendorID)
                mine.push_back(entry);
        if (!mine.empty())
            (*watcher.arrived)(mine);
    }
    return ids;
}

quint64 SimulatedHidBackend::attach(HidDeviceInfo entry, std::shared_ptr<SimulatedHidModel> model)
{
    return attach(std::vector<HidDeviceInfo> {std::move(entry)}, {std::move(model)}).front();
}

void SimulatedHidBackend::remove(quint64 entryID)
{
    std::lock_guard calls(d->callLock);
    quint16 vendor = 0;
    std::vector<State::Watcher> watchers;
    {
        std::lock_guard guard(d->lock);
        const auto it = d->entries.find(entryID);
        if (it == d->entries.end())
            return;
        vendor = it->second.info.vendorID;
        d->entries.erase(it);
        for (const auto &[id, watcher] : d->watchers)
            if (watcher.vendorID == vendor)
                watchers.push_back(watcher);
    }
    for (const State::Watcher &watcher : watchers)
        (*watcher.removed)(entryID);
}

std::vector<std::chrono::milliseconds> SimulatedHidBackend::timeLimits() const
{
    std::lock_guard guard(d->lock);
    return d->timeLimits;
}

std::vector<HidDeviceInfo> SimulatedHidBackend::enumerate(quint16 vendorID)
{
    std::lock_guard guard(d->lock);
    std::vector<HidDeviceInfo> found;
    for (const auto &[id, entry] : d->entries)
        if (entry.info.vendorID == vendorID)
            found.push_back(entry.info);
    return found;
}

WatcherId SimulatedHidBackend::addWatcher(quint16 vendorID, Arrived arrived, Removed removed)
{
    if (!arrived || !removed)
        return 0;
    std::lock_guard calls(d->callLock);
    WatcherId id = 0;
    State::Watcher watcher {vendorID, std::make_shared<Arrived>(std::move(arrived)),
                            std::make_shared<Removed>(std::move(removed))};
    {
        std::lock_guard guard(d->lock);
        id = d->nextWatcher++;
        d->watchers[id] = watcher;
    }
    const std::vector<HidDeviceInfo> present = enumerate(vendorID);
    if (!present.empty())
        (*watcher.arrived)(present);
    return id;
}

void SimulatedHidBackend::removeWatcher(WatcherId id)
{
    std::lock_guard calls(d->callLock);
    std::lock_guard guard(d->lock);
    d->watchers.erase(id);
}

std::unique_ptr<HidDevice> SimulatedHidBackend::open(quint64 entryID)
{
    std::lock_guard guard(d->lock);
    if (!d->entries.count(entryID))
        return nullptr;
    return std::make_unique<SimulatedHidDevice>(d, entryID);
}

} // namespace qv::hid
