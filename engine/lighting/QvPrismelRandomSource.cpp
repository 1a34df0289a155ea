#include "engine/lighting/QvPrismelRandomSource.h"

#include "engine/lighting/QvPrismelSystemRandom.h"

#include <atomic>

namespace qv {

namespace {
std::atomic<QvPrismelRandomSource *> installed{nullptr};

QvPrismelRandomSource &systemSource()
{
    static QvPrismelSystemRandom source;
    return source;
}
} // namespace

QvPrismelRandomSource &QvPrismelRandomSource::current()
{
    if (QvPrismelRandomSource *source = installed.load(std::memory_order_acquire))
        return *source;
    return systemSource();
}

void QvPrismelRandomSource::setCurrent(QvPrismelRandomSource *source)
{
    installed.store(source, std::memory_order_release);
}

} // namespace qv
