#pragma once
// What a registered receiver of the cache (a per-device storage facade)
// implements to hear that one of its queued writes has finished. Called on
// the cache's worker, with {"result": the store client's result,
// "operation": the CacheOperation}.

#include <QVariantMap>

namespace qv {

class QvCoreDataCacheProtocol
{
public:
    virtual ~QvCoreDataCacheProtocol() = default;
    virtual void coreDataChanged(const QVariantMap &completion) = 0;
};

} // namespace qv
