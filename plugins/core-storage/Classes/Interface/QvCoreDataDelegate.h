#pragma once
// What a client of the store implements to hear of changes that other
// processes made. Called on the main thread, after the store was reloaded,
// once per announced change; `changes` is the notification's whole user info
// ("change key", "process id" and the item keys of the code).

#include <QVariantMap>

namespace qv {

class QvCoreDataDelegate
{
public:
    virtual ~QvCoreDataDelegate() = default;
    virtual void coreDataChange(int change, const QVariantMap &changes) = 0;
};

} // namespace qv
