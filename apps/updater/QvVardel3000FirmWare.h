#pragma once
// The questions to a headset of the Vardel 3000 platform. One object serves
// one question: the caller makes it, asks and drops it. The headset query code
// implements it. Main thread.
#include <QString>

namespace qv::updater {

class QvVardel3000FirmWare
{
public:
    virtual ~QvVardel3000FirmWare() = default;

    // Whether the product is of this platform.
    [[nodiscard]] virtual bool isSupportedPID(quint16 productId) const = 0;
    // A null string when the serial number cannot be read.
    [[nodiscard]] virtual QString requestSerialNumberForProduct(quint16 productId) = 0;
};

} // namespace qv::updater
