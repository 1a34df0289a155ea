#pragma once
// What the store client's owner (the storage cache) implements to hear of
// changes that other processes made in the store. Called on the main thread.

#include <QVariantMap>

namespace qv {

class QvCoreDataControllerProtocol
{
public:
    virtual ~QvCoreDataControllerProtocol() = default;
    virtual void coreDataChange(int change, const QVariantMap &changes) = 0;
};

} // namespace qv
