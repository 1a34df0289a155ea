#include "apps/updater/QvHeadsetFirmWare.h"

#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "platform/foundation/Clock.h"

#include <algorithm>
#include <cstring>

namespace qv::updater {

QvHeadsetFirmWare::QvHeadsetFirmWare(Access access, quint16 platform)
    : _access(std::move(access)), _platform(platform)
{
}

QvHeadsetFirmWare::~QvHeadsetFirmWare() = default;

bool QvHeadsetFirmWare::isPlatformOf(const QvDeviceInfo &deviceInfo, quint16 productId, quint16 platform)
{
    const QVariant value = deviceInfo.infoForPID(productId).value(QStringLiteral("platform"));
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return value.isValid() && ok && number == platform;
}

bool QvHeadsetFirmWare::supportsProduct(quint16 productId) const
{
    return _access.deviceInfo && isPlatformOf(*_access.deviceInfo, productId, _platform);
}

bool QvHeadsetFirmWare::connectToDevice(quint16 productId)
{
    disconnectDevice();
    if (!_access.backend)
        return false;
    for (const qv::hid::HidDeviceInfo &entry : _access.backend->enumerate(_access.vendorID)) {
        if (entry.vendorID != _access.vendorID || entry.productID != productId)
            continue;
        _devHID = _access.backend->open(entry.id);
        break;
    }
    return _devHID != nullptr;
}

void QvHeadsetFirmWare::disconnectDevice()
{
    _devHID.reset();
}

quint8 QvHeadsetFirmWare::requestEditionIdForProduct(quint16 productId)
{
    return ask<quint8>(productId, 0, [this] { return queryEditionId(); });
}

int QvHeadsetFirmWare::setHIDReportWithType(int reportType, std::span<const quint8> buffer)
{
    if (!_devHID || buffer.empty())
        return kSendFailed;
    return _devHID->setReport(reportType, buffer.front(), buffer.subspan(1), kTransferTimeLimit) ? 0 : kSendFailed;
}

int QvHeadsetFirmWare::getHIDReportWithType(int reportType, quint8 reportID, std::span<quint8> buffer)
{
    qv::Clock::current().sleepFor(kReadPause);
    if (!_devHID || buffer.empty())
        return kReadFailed;
    const std::optional<QByteArray> answer =
        _devHID->getReport(reportType, reportID, buffer.size(), kTransferTimeLimit);
    if (!answer)
        return kReadFailed;
    std::memcpy(buffer.data(), answer->constData(), std::min<std::size_t>(buffer.size(), std::size_t(answer->size())));
    return 0;
}

} // namespace qv::updater
