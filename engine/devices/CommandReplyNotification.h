#pragma once
// The announcement of one executed command record: an in-process
// notification on the default centre named by the record's reply name, with
// {"status": result code, "data": the 520-byte reply record, "pid": product
// id}. Its object is empty after a success and the queue's tag after a
// failure. Posted on the product queue's worker thread.

#include "engine/devices/CommandRecord.h"

#include "platform/foundation/NotificationCenter.h"

#include <QString>

#include <optional>

class CommandReplyNotification
{
public:
    static constexpr char kStatus[] = "status";
    static constexpr char kData[] = "data";
    static constexpr char kPid[] = "pid";
    // The object of a failure notification.
    static constexpr char kQueueObject[] = "QvCommandQueue";

    QString name;
    int status = 0;
    CommandRecord reply;
    quint16 pid = 0;

    [[nodiscard]] bool isFailure() const { return status != 0; }

    void post() const;
    // The fields of a delivered notification; nothing when it lacks "status"
    // or carries a "data" other than a 520-byte record.
    [[nodiscard]] static std::optional<CommandReplyNotification> from(const qv::Notification &notification);
};
