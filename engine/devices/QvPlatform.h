#pragma once
// A protocol platform: a stateless class of device commands, one shared
// object per platform number (QvPlatformRegistry). A command takes the
// device, the parameter bytes (256 from a queued record) and the reply
// buffer (256 bytes, or none) and answers a result code (QvCommandResult).
// A newer generation derives from the older one and redefines only what
// differs; an inherited command gets the receiving platform object, so its
// framing goes through that class's own virtual operations. Commands run on
// the caller's thread.

#include "engine/devices/QvPlatformMethod.h"

#include <QtGlobal>

#include <span>

class QvDevice;

class QvPlatform
{
public:
    using Command = int (*)(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);

    virtual ~QvPlatform() = default;

    // The implementation of the method on this class, inherited ones
    // included; null when the class lacks it.
    [[nodiscard]] virtual Command command(QvPlatformMethod method) const = 0;

    // Frees what the method's reply holds for its caller (heap copies it
    // references), once the caller has done with the reply; most methods
    // hold nothing.
    virtual void releaseReply(QvPlatformMethod method, quint8 *reply) const
    {
        (void)method;
        (void)reply;
    }
};

// One row of a platform class's own commands.
struct QvPlatformCommand
{
    QvPlatformMethod method;
    QvPlatform::Command command;
};

// The command of the method among the rows; null when none is listed.
[[nodiscard]] constexpr QvPlatform::Command findPlatformCommand(std::span<const QvPlatformCommand> rows,
                                                                QvPlatformMethod method)
{
    for (const QvPlatformCommand &row : rows) {
        if (row.method == method)
            return row.command;
    }
    return nullptr;
}
