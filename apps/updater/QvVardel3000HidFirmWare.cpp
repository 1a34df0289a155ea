#include "apps/updater/QvVardel3000HidFirmWare.h"

namespace qv::updater {

QString QvVardel3000HidFirmWare::requestSerialNumberForProduct(quint16 productId)
{
    return ask<QString>(productId, QString(), [this] { return querySerialNumber(); });
}

QString QvVardel3000HidFirmWare::querySerialNumber()
{
    static constexpr std::array<quint8, 5> kRequest {0x04, 0x20, 0x20, 0x00, 0x44};
    const std::optional<Report> answer = exchange(kRequest);
    if (!answer || (*answer)[1] == 0)
        return {};
    QString serial;
    for (std::size_t i = 1; i <= kSerialLength && (*answer)[i] != 0; ++i)
        serial.append(QChar::fromLatin1(char((*answer)[i])));
    return serial;
}

} // namespace qv::updater
