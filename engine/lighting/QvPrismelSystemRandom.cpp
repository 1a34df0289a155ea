#include "engine/lighting/QvPrismelSystemRandom.h"

namespace qv {

QvPrismelSystemRandom::QvPrismelSystemRandom()
{
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    _engine.seed(seed);
}

quint32 QvPrismelSystemRandom::nextRandom()
{
    std::lock_guard guard(_lock);
    return quint32(_engine());
}

} // namespace qv
