#include "platform/kernel/OSObject.h"

namespace qv::kernel {

void OSObject::retain() const
{
    m_retainCount.fetch_add(1, std::memory_order_relaxed);
}

void OSObject::release() const
{
    if (m_retainCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        const_cast<OSObject *>(this)->free();
}

bool OSObject::tryRetain() const
{
    int count = m_retainCount.load(std::memory_order_relaxed);
    while (count > 0) {
        if (m_retainCount.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel))
            return true;
    }
    return false;
}

int OSObject::getRetainCount() const
{
    return m_retainCount.load(std::memory_order_acquire);
}

void OSObject::free()
{
    delete this;
}

} // namespace qv::kernel
