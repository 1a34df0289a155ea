#include "platform/input/ScriptedInputSource.h"

#include <map>
#include <mutex>
#include <set>

namespace qv::input {

namespace {

struct Handle
{
    quint64 device = 0;
    InputManager::ReportHandler report;
    InputManager::RemovalHandler removed;
};

} // namespace

struct ScriptedInputSource::State
{
    mutable std::mutex mutex;
    std::map<quint64, InputDeviceInfo> devices;
    std::set<quint64> failing;
    std::map<quint64, std::shared_ptr<Handle>> handles; // by handle number
    quint64 nextDevice = 1;
    quint64 nextHandle = 1;
    int managers = 0;
    bool managersFail = false;

    // Handlers of the device's handles, taken under the lock and called
    // without it; a handle closed meanwhile is skipped.
    std::vector<std::pair<quint64, std::shared_ptr<Handle>>> handlesOf(quint64 device) const
    {
        std::lock_guard lock(mutex);
        std::vector<std::pair<quint64, std::shared_ptr<Handle>>> found;
        for (const auto &[number, handle] : handles)
            if (handle->device == device)
                found.emplace_back(number, handle);
        return found;
    }
    bool isOpen(quint64 number) const
    {
        std::lock_guard lock(mutex);
        return handles.count(number) != 0;
    }
};

namespace {

class ScriptedDevice final : public InputDevice
{
public:
    ScriptedDevice(std::shared_ptr<ScriptedInputSource::State> state, quint64 number)
        : m_state(std::move(state)), m_number(number)
    {
    }
    ~ScriptedDevice() override
    {
        std::lock_guard lock(m_state->mutex);
        m_state->handles.erase(m_number);
    }

private:
    std::shared_ptr<ScriptedInputSource::State> m_state;
    quint64 m_number;
};

class ScriptedManager final : public InputManager
{
public:
    ScriptedManager(std::shared_ptr<ScriptedInputSource::State> state, InputMatch match)
        : m_state(std::move(state)), m_match(std::move(match))
    {
    }
    ~ScriptedManager() override
    {
        std::lock_guard lock(m_state->mutex);
        --m_state->managers;
    }

    std::vector<InputDeviceInfo> devices() const override
    {
        std::lock_guard lock(m_state->mutex);
        std::vector<InputDeviceInfo> found;
        for (const auto &[id, info] : m_state->devices)
            if (m_match.matches(info))
                found.push_back(info);
        return found;
    }

    std::unique_ptr<InputDevice> openDevice(quint64 id, ReportHandler report, RemovalHandler removed) override
    {
        std::lock_guard lock(m_state->mutex);
        const auto it = m_state->devices.find(id);
        if (it == m_state->devices.end() || !m_match.matches(it->second) || m_state->failing.count(id))
            return nullptr;
        const quint64 number = m_state->nextHandle++;
        m_state->handles[number] = std::make_shared<Handle>(Handle{id, std::move(report), std::move(removed)});
        return std::make_unique<ScriptedDevice>(m_state, number);
    }

private:
    std::shared_ptr<ScriptedInputSource::State> m_state;
    InputMatch m_match;
};

} // namespace

ScriptedInputSource::ScriptedInputSource() : d(std::make_shared<State>()) {}

ScriptedInputSource::~ScriptedInputSource() = default;

quint64 ScriptedInputSource::addDevice(InputDeviceInfo info)
{
    std::lock_guard lock(d->mutex);
    if (info.id == 0)
        info.id = d->nextDevice++;
    else
        d->nextDevice = std::max(d->nextDevice, info.id + 1);
    d->devices[info.id] = info;
    return info.id;
}

void ScriptedInputSource::remove(quint64 id)
{
    {
        std::lock_guard lock(d->mutex);
        d->devices.erase(id);
    }
    for (const auto &[number, handle] : d->handlesOf(id)) {
        if (!d->isOpen(number))
            continue;
        {
            std::lock_guard lock(d->mutex);
            d->handles.erase(number); // a gone device delivers nothing more
        }
        if (handle->removed)
            handle->removed();
    }
}

int ScriptedInputSource::report(quint64 id, const QByteArray &bytes, int result)
{
    int delivered = 0;
    for (const auto &[number, handle] : d->handlesOf(id)) {
        if (!d->isOpen(number) || !handle->report)
            continue;
        handle->report(result, QByteArrayView(bytes));
        ++delivered;
    }
    return delivered;
}

void ScriptedInputSource::setManagersFail(bool fail)
{
    std::lock_guard lock(d->mutex);
    d->managersFail = fail;
}

void ScriptedInputSource::setDeviceFails(quint64 id, bool fail)
{
    std::lock_guard lock(d->mutex);
    if (fail)
        d->failing.insert(id);
    else
        d->failing.erase(id);
}

int ScriptedInputSource::openManagers() const
{
    std::lock_guard lock(d->mutex);
    return d->managers;
}

int ScriptedInputSource::openDevices() const
{
    std::lock_guard lock(d->mutex);
    return int(d->handles.size());
}

int ScriptedInputSource::openHandles(quint64 id) const
{
    int count = 0;
    for (const auto &entry : d->handlesOf(id))
        count += entry.first != 0;
    return count;
}

std::unique_ptr<InputManager> ScriptedInputSource::openManager(const InputMatch &match)
{
    std::lock_guard lock(d->mutex);
    if (d->managersFail)
        return nullptr;
    ++d->managers;
    return std::make_unique<ScriptedManager>(d, match);
}

} // namespace qv::input
