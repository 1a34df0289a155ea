#pragma once
// "qv data change notification": the one message by which the store tells
// the user's other processes of a change. Builds the user info of a change
// code from the code's item keys, posts it over the session bus with this
// process's id, and tells a process its own posts apart by the bus sender
// (the id in the user info is only what the poster says of itself).
// Stateless; callable from any thread.

#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"

#include "platform/foundation/NotificationCenter.h"

#include <QVariantMap>

#include <array>
#include <span>
#include <string_view>

namespace qv {

class QvCoreDataChangeNotification
{
public:
    struct CodeInfo
    {
        CoreDataChangeCode code;
        std::string_view change;
        std::array<std::string_view, 5> itemKeys; // unused slots empty
    };
    // One row per code, in code order.
    static std::span<const CodeInfo> codes();
    static const CodeInfo *info(int code);

    // {"change key": code} plus the code's item keys taken from `items`; a
    // key whose value is absent (invalid or a null string) is left out, other
    // keys of `items` are not carried.
    static QVariantMap changes(CoreDataChangeCode code, const QVariantMap &items);

    // Posts a copy of `changes` with "process id" set; nothing for an empty
    // map. False when it could not be sent.
    static bool post(const QVariantMap &changes);

    // Whether this process posted the delivered notification.
    static bool isOwnPost(const Notification &notification);
};

} // namespace qv
