#pragma once
// The Vardel 3000 platform (0xC400) over HID: its edition id (register
// 0x0095) and its serial number (22 characters from register 0x0044), each
// a fresh exchange that opens and closes the headset.
#include "apps/updater/QvVardel3000FirmWare.h"
#include "apps/updater/QvVardelFirmWare.h"

namespace qv::updater {

class QvVardel3000HidFirmWare final : public QvVardelFirmWare, public QvVardel3000FirmWare
{
public:
    static constexpr quint16 kPlatform = 0xC400;
    static constexpr std::size_t kSerialLength = 22;

    explicit QvVardel3000HidFirmWare(Access access)
        : QvVardelFirmWare(std::move(access), kPlatform, {0x04, 0x20, 0x01, 0x00, 0x95})
    {
    }

    bool isSupportedPID(quint16 productId) const override { return supportsProduct(productId); }
    QString requestSerialNumberForProduct(quint16 productId) override;
    // Null when the answer is missing or empty.
    [[nodiscard]] QString querySerialNumber();
};

} // namespace qv::updater
