#pragma once
// Hands a call to a central's delegate, or to one peripheral's delegate, on
// the delegate's queue. The owner is a central's shared state with the
// members lock, delegate, queue and peripherals (entries by identity, each
// holding a weak delegate). Callers hold the owner's lock; the delegate is
// looked up again when the call runs, so a delegate removed meanwhile is
// not called.

#include "platform/ble/BLECentral.h"
#include "platform/foundation/SerialQueue.h"

#include <functional>
#include <memory>
#include <mutex>

namespace qv {

template <class Owner>
void deliverToCentralDelegate(std::shared_ptr<Owner> self, std::function<void(BLECentralDelegate &)> call)
{
    if (!self->queue)
        return;
    SerialQueue *queue = self->queue;
    queue->async([self = std::move(self), call = std::move(call)] {
        BLECentralDelegate *target = nullptr;
        {
            std::lock_guard guard(self->lock);
            target = self->delegate;
        }
        if (target)
            call(*target);
    });
}

template <class Owner>
void deliverToPeripheralDelegate(std::shared_ptr<Owner> self, const QString &identity,
                                 std::function<void(BLEPeripheralDelegate &)> call)
{
    if (!self->queue)
        return;
    SerialQueue *queue = self->queue;
    queue->async([self = std::move(self), identity, call = std::move(call)] {
        std::shared_ptr<BLEPeripheralDelegate> target;
        {
            std::lock_guard guard(self->lock);
            if (!self->delegate)
                return;
            const auto it = self->peripherals.constFind(identity);
            if (it != self->peripherals.cend())
                target = it->delegate.lock();
        }
        if (target)
            call(*target);
    });
}

} // namespace qv
