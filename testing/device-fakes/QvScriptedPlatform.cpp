#include "testing/device-fakes/QvScriptedPlatform.h"

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvDevice.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>

namespace {

template<QvPlatformMethod Method>
int entryPoint(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply)
{
    return static_cast<const QvScriptedPlatform &>(platform).run(Method, device, parameters, reply);
}

constexpr std::array<QvPlatform::Command, kQvPlatformMethodCount> kEntryPoints = {
#define QV_SCRIPTED_ENTRY(name) &entryPoint<QvPlatformMethod::name>,
    QV_PLATFORM_METHODS(QV_SCRIPTED_ENTRY)
#undef QV_SCRIPTED_ENTRY
};

} // namespace

QvScriptedPlatform::QvScriptedPlatform(Script script) : _script(std::move(script)) {}

QvScriptedPlatform::QvScriptedPlatform(std::set<QvPlatformMethod> methods, Script script)
    : _methods(std::move(methods)), _script(std::move(script))
{
}

QvScriptedPlatform::Script QvScriptedPlatform::answer(int result)
{
    return [result](QvPlatformMethod, QvDevice *, const quint8 *, quint8 *) { return result; };
}

QvScriptedPlatform::Script QvScriptedPlatform::answers(QList<int> results)
{
    auto next = std::make_shared<std::atomic<int>>(0);
    return [results, next](QvPlatformMethod, QvDevice *, const quint8 *, quint8 *) {
        const int index = next->fetch_add(1);
        return results.isEmpty() ? 0 : results.at(std::min<qsizetype>(index, results.size() - 1));
    };
}

QvScriptedPlatform::Script QvScriptedPlatform::exchange(std::size_t reportLength)
{
    return [reportLength](QvPlatformMethod, QvDevice *device, const quint8 *parameters, quint8 *reply) {
        if (!device)
            return int(QvCommandResult::noPlatform);
        if (!parameters || !reply)
            return int(QvCommandResult::missingBuffer);
        const int sent = device->sendCommand(std::span<const quint8>(parameters, reportLength), 2, 0);
        if (sent != 0)
            return sent;
        std::array<quint8, 256> answer {};
        qint64 length = qint64(std::min<std::size_t>(reportLength, answer.size()));
        const int read = device->readReply(answer, &length, 2, 0);
        if (read != 0)
            return read;
        std::copy_n(answer.begin(), std::size_t(length), reply);
        return int(QvCommandResult::success);
    };
}

QvPlatform::Command QvScriptedPlatform::command(QvPlatformMethod method) const
{
    if (_methods && !_methods->contains(method))
        return nullptr;
    const int index = int(method);
    return index >= 0 && index < kQvPlatformMethodCount ? kEntryPoints[std::size_t(index)] : nullptr;
}

int QvScriptedPlatform::run(QvPlatformMethod method, QvDevice *device, const quint8 *parameters, quint8 *reply) const
{
    {
        std::lock_guard guard(_lock);
        _calls.append({method, device, parameters, reply});
    }
    return _script ? _script(method, device, parameters, reply) : 0;
}

QList<QvScriptedPlatform::Call> QvScriptedPlatform::calls() const
{
    std::lock_guard guard(_lock);
    return _calls;
}

int QvScriptedPlatform::callCount() const
{
    std::lock_guard guard(_lock);
    return int(_calls.size());
}
