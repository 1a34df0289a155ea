#pragma once
// The one way from a device command to its protocol platform: picks the
// platform class by platform number and the method by command class and
// command code, calls it on the caller's thread and answers its result code
// (QvCommandResult). Stateless; any thread, calls for different devices run
// in parallel.

#include <QtGlobal>

class QvDevice;

class QvCommandProcessor
{
public:
    // parameters: 256 bytes from a queued record, or the caller's own
    // buffer; reply: 256 bytes, or none for direct lighting calls. Either
    // may be null; the device too (the platform method then decides).
    [[nodiscard]] static int executeCommandToDevice(QvDevice *device, quint16 platform, quint8 commandType,
                                                    quint16 commandID, const quint8 *parameters, quint8 *reply);
    // Frees what the command's reply holds for its caller (see
    // QvPlatform::releaseReply), once the reply has been delivered.
    static void releaseReply(quint16 platform, quint8 commandType, quint16 commandID, quint8 *reply);
};
