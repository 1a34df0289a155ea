#pragma once
// The default random source: a generator seeded from the system's entropy,
// guarded by a lock.

#include "engine/lighting/QvPrismelRandomSource.h"

#include <mutex>
#include <random>

namespace qv {

class QvPrismelSystemRandom final : public QvPrismelRandomSource
{
public:
    QvPrismelSystemRandom();
    quint32 nextRandom() override;

private:
    std::mutex _lock;
    std::mt19937 _engine;
};

} // namespace qv
