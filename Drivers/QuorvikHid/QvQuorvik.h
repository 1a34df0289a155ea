#pragma once
// The special-key endpoint of a vendor-defined key interface (Fn, macro and extra keys). Made by the nub's set-up; until its report handling is in place
// it passes every report unchanged.

#include "Drivers/QuorvikHid/QvKeyEndpoint.h"

namespace qv {

class QvQuorvik final : public QvKeyEndpoint
{
    QV_KERNEL_CLASS(QvQuorvik, QvKeyEndpoint)
public:
    static kernel::OSPtr<QvQuorvik> NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper, std::uint32_t value);
    static void DeleteInstance(kernel::OSPtr<QvQuorvik> endpoint);
};

} // namespace qv
