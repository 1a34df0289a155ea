#pragma once
// A platform class for tests: it has the methods it is given (or all), runs
// each through one script, and records each call with the device,
// parameter and reply pointers it got. exchange() is a script that talks
// to the device like a report protocol: it sends the first reportLength
// parameter bytes as a feature report, reads the answer and copies it into
// the reply. Thread-safe.

#include "engine/devices/QvPlatform.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <mutex>
#include <optional>
#include <set>

class QvScriptedPlatform final : public QvPlatform
{
public:
    using Script = std::function<int(QvPlatformMethod method, QvDevice *device, const quint8 *parameters,
                                     quint8 *reply)>;
    struct Call
    {
        QvPlatformMethod method;
        QvDevice *device;
        const quint8 *parameters;
        quint8 *reply;
    };

    // Every method, each answering the script.
    explicit QvScriptedPlatform(Script script);
    // Only the listed methods.
    QvScriptedPlatform(std::set<QvPlatformMethod> methods, Script script);

    [[nodiscard]] static Script answer(int result);
    // Sequential answers; the last one repeats.
    [[nodiscard]] static Script answers(QList<int> results);
    [[nodiscard]] static Script exchange(std::size_t reportLength);

    Command command(QvPlatformMethod method) const override;
    // Called by the per-method entry points.
    int run(QvPlatformMethod method, QvDevice *device, const quint8 *parameters, quint8 *reply) const;

    [[nodiscard]] QList<Call> calls() const;
    [[nodiscard]] int callCount() const;

private:
    std::optional<std::set<QvPlatformMethod>> _methods;
    Script _script;
    mutable std::mutex _lock;
    mutable QList<Call> _calls;
};
