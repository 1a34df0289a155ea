#include "engine/devices/platforms/QvPlatformVardel1000.h"

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvDevice.h"

#include <array>
#include <cstring>

namespace {

constexpr QvPlatformCommand kCommands[] = {
    {QvPlatformMethod::getSerialNumber, &QvPlatformVardel1000::getSerialNumber},
    {QvPlatformMethod::getKeyboardLayout, &QvPlatformVardel1000::getKeyboardLayout},
    {QvPlatformMethod::setMicSideToneGain, &QvPlatformVardel1000::setMicSideToneGain},
};

int infoRequest(QvDevice *device, quint8 request, std::array<quint8, QvPlatformVardel::kShortReportLength> &answer)
{
    std::array<quint8, QvPlatformVardel::kShortReportLength> report {};
    report[0] = quint8(QvPlatformVardel1000::kInfoReportID);
    report[1] = request;
    return QvPlatformVardel::exchange(device, report, QvPlatformVardel1000::kInfoReportID,
                                      QvPlatformVardel1000::kInfoAnswerID, answer);
}

} // namespace

const QvPlatform &QvPlatformVardel1000::instance()
{
    static const QvPlatformVardel1000 platform;
    return platform;
}

QvPlatform::Command QvPlatformVardel1000::command(QvPlatformMethod method) const
{
    if (const Command own = findPlatformCommand(kCommands, method))
        return own;
    return QvPlatformVardel::command(method);
}

int QvPlatformVardel1000::getSerialNumber(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkDeviceAndBuffer(device, reply); checked != 0)
        return checked;
    std::array<quint8, kShortReportLength> answer {};
    const int result = infoRequest(device, 0x02, answer);
    if (result == 0)
        std::memcpy(reply, answer.data() + 1, 15);
    return result;
}

int QvPlatformVardel1000::getKeyboardLayout(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkDeviceAndBuffer(device, reply); checked != 0)
        return checked;
    std::array<quint8, kShortReportLength> answer {};
    const int result = infoRequest(device, 0x00, answer);
    if (result == 0) {
        reply[0] = 0;
        reply[1] = answer[1];
    }
    return result;
}

int QvPlatformVardel1000::setMicSideToneGain(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                             quint8 *)
{
    if (const int checked = checkDeviceAndBuffer(device, parameters); checked != 0)
        return checked;
    const auto &self = static_cast<const QvPlatformVardel1000 &>(platform);
    return writeRegister(device, self.sideToneRegister(), parameters[0], kShortReportLength);
}
