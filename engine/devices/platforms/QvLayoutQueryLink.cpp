#include "engine/devices/platforms/QvLayoutQueryLink.h"

#include "Common/QvVendorID.h"

#include <mutex>
#include <utility>

namespace {

struct OpenerState
{
    std::mutex lock;
    QvLayoutQueryLink::Opener opener;
};

OpenerState &state()
{
    static OpenerState instance;
    return instance;
}

} // namespace

std::unique_ptr<QvLayoutQueryLink> QvLayoutQueryLink::open(quint16 vendorID, quint16 productID)
{
    Opener opener;
    {
        std::lock_guard guard(state().lock);
        opener = state().opener;
    }
    return opener ? opener(vendorID, productID) : nullptr;
}

quint16 QvLayoutQueryLink::vendorID()
{
    return QvVendorID::value();
}

void QvLayoutQueryLink::setOpener(Opener opener)
{
    std::lock_guard guard(state().lock);
    state().opener = std::move(opener);
}

QvLayoutQueryLink::ScopedOpener::ScopedOpener(Opener opener)
{
    std::lock_guard guard(state().lock);
    _previous = std::exchange(state().opener, std::move(opener));
}

QvLayoutQueryLink::ScopedOpener::~ScopedOpener()
{
    std::lock_guard guard(state().lock);
    state().opener = std::move(_previous);
}
