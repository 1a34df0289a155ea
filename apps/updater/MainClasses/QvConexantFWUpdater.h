#pragma once
// The flasher of headsets with a Conexant audio chip, as the updater core
// asks it: the serial number of such a headset. The flashing code implements
// it; the main controller makes it at its start. Main thread.
#include <QString>

namespace qv::updater {

class QvConexantFWUpdater
{
public:
    virtual ~QvConexantFWUpdater() = default;

    // A null string when the serial number cannot be read.
    [[nodiscard]] virtual QString getSerialNumber(quint16 productId) = 0;
    // Whether the product is a headset of the Conexant platform.
    [[nodiscard]] virtual bool isSupportedPID(quint16 productId) const
    {
        (void)productId;
        return false;
    }
};

} // namespace qv::updater
