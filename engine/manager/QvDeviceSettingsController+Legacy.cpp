// The two oldest command protocols: a whole settings dictionary becomes a
// few fixed device commands.
#include "engine/manager/QvDeviceSettingsController.h"

#include "engine/core/QvDeviceInterface.h"
#include "engine/devices/CommandRecord.h"
#include "engine/devices/QvDevice.h"
#include "engine/manager/QvDeviceLED.h"
#include "engine/manager/QvSettingArguments.h"

#include <initializer_list>

namespace {

constexpr char kDummyReply[] = "CommandReplyDummy";
constexpr int kAttempts = 10;

QString key(const char *name)
{
    return QLatin1String(name);
}

void queueLegacy(QvCommandQueueInterface *queue, QvDeviceInterface *device, quint16 platform, quint8 commandClass,
                 quint16 command, const QByteArray &parameters)
{
    if (!queue || !device)
        return;
    CommandRecord record;
    record.setPlatform(platform);
    record.setCommandClass(commandClass);
    record.setCommand(command);
    record.setAttempts(kAttempts);
    record.setReplyName(QByteArrayView(kDummyReply));
    record.setParameters(QByteArrayView(parameters));
    queue->executeCommandToDevice(device, record.toData());
}

int maxResolution(const QVariantMap &settings, QvDeviceInterface *device)
{
    if (settings.contains(key("MaxResolution")))
        return settings.value(key("MaxResolution")).toInt();
    if (const auto *qvDevice = dynamic_cast<const QvDevice *>(device))
        return qvDevice->defsettings().value(key("DeviceSettings")).toMap().value(key("MaxResolution")).toInt();
    return 0;
}

QByteArray bytes(std::initializer_list<quint8> values)
{
    QByteArray out;
    for (const quint8 value : values)
        out.append(char(value));
    return out;
}

QVariantMap currentProfile(QvDeviceInterface *device)
{
    if (const auto *qvDevice = dynamic_cast<const QvDevice *>(device))
        return qvDevice->getUpdatedProfile();
    return {};
}

} // namespace

int QvDeviceSettingsController::setPlatform1000DeviceSettings(const QVariantMap &settings, QvDeviceInterface *device)
{
    const QVariant deviceItem = QvSettingArguments::deviceValue(device);
    if (settings.contains(key("PollingRate"))) {
        switch (settings.value(key("PollingRate")).toLongLong()) {
        case 1000: mPollRate = 1; break;
        case 500: mPollRate = 2; break;
        case 125: mPollRate = 3; break;
        default: break;
        }
    }
    const bool hasScroll = settings.contains(key("ScrollLED"));
    const bool hasLogo = settings.contains(key("LogoLED"));
    if (hasScroll || hasLogo)
        mLedStatus = quint8((settings.value(key("ScrollLED")).toBool() ? 2 : 0)
                            + (settings.value(key("LogoLED")).toBool() ? 1 : 0));
    if (hasScroll || hasLogo || settings.contains(key("PollingRate"))) {
        const QByteArray parameters = bytes({mLedStatus, 0x01, 0x01, mPollRate});
        queueLegacy(_commandQueue.get(), device, kPlatform1000, 3, 0x0300, parameters);
    }
    auto *led = dynamic_cast<QvDeviceLED *>(controller(LED));
    if (settings.contains(key("Lighting"))) {
        quint8 bits = 0;
        for (const QVariant &entry : settings.value(key("Lighting")).toList()) {
            const QVariantMap item = entry.toMap();
            const quint8 ledID = quint8(item.value(key("LEDID")).toLongLong() & 0xFF);
            const bool enabled = item.value(key("Enabled")).toBool();
            if (ledID == 5 && enabled)
                bits |= 0x02;
            else if (ledID == 30 && enabled)
                bits |= 0x01;
        }
        if (led) {
            led->setPlatform1000LEDState(bits);
            led->setPlatform1000LEDStatus(bits, device, kPlatform1000);
        }
    }
    if (settings.contains(key("GameMode"))) {
        const QByteArray parameters = bytes({quint8(settings.value(key("GameMode")).toLongLong())});
        queueLegacy(_commandQueue.get(), device, kPlatform1000, 0, 0x0008, parameters);
    }
    if (settings.contains(key("TurnOffLEDWithDisplay")))
        performOnSlot(LED, QStringLiteral("TurnOffLEDWithDisplay:"),
                      QVariantList {settings.value(key("TurnOffLEDWithDisplay")), deviceItem});
    if (settings.contains(key("DPIX")) || settings.contains(key("DPIY"))) {
        const int x = settings.value(key("DPIX")).toInt();
        const int y = settings.value(key("DPIY")).toInt();
        if (x != mDPIX || y != mDPIY)
            executeDPIRequestToDeviceUsingDevice(device, x, y, maxResolution(settings, device), true);
    }
    if (settings.contains(key("Acceleration")))
        performOnSlot(Button, QStringLiteral("setMasterAccel:toDevice:"),
                      QVariantList {settings.value(key("Acceleration")).toDouble(), deviceItem});
    return 0;
}

int QvDeviceSettingsController::setPlatform2000DeviceSettings(const QVariantMap &settings, QvDeviceInterface *device)
{
    if (!settings.value(key("IsDeviceWired")).toBool()) {
        if (!settings.contains(key("DPIX")) && !settings.contains(key("DPIY")))
            return 0;
        executeDPIRequestToDeviceUsingDevice(device, settings.value(key("DPIX")).toInt(),
                                             settings.value(key("DPIY")).toInt(), maxResolution(settings, device),
                                             true);
        return 0;
    }
    const QVariantMap profile = currentProfile(device);
    const qint64 rate = profile.value(key("PollingRate")).toLongLong();
    const quint8 rateCode = rate == 125 ? 8 : rate == 1000 ? 1 : 2;
    if (settings.contains(key("DPIX")) || settings.contains(key("DPIY")) || settings.contains(key("PollingRate"))) {
        const QByteArray parameters = bytes({0x01, rateCode, quint8(profile.value(key("StageValue")).toLongLong() + 1),
                                             quint8((profile.value(key("DPIX")).toLongLong() - 100) / 25),
                                             quint8((profile.value(key("DPIY")).toLongLong() - 100) / 25)});
        queueLegacy(_commandQueue.get(), device, kPlatform2000, 4, 0x0005, parameters);
    }
    qint64 scroll = profile.value(key("ScrollLED")).toLongLong();
    qint64 battery = profile.value(key("BatteryPowerLED")).toLongLong();
    const qint64 dongle = profile.value(key("DongleLED")).toLongLong();
    bool listUsed = false;
    for (const QVariant &entry : profile.value(key("Lighting")).toList()) {
        const QVariantMap item = entry.toMap();
        const qint64 ledID = item.value(key("LEDID")).toLongLong();
        if (ledID == 1) {
            scroll = item.value(key("Enabled")).toLongLong();
            listUsed = true;
        } else if (ledID == 3) {
            battery = item.value(key("Enabled")).toLongLong();
            listUsed = true;
        }
    }
    if (!settings.contains(key("ScrollLED")) && !settings.contains(key("BatteryPowerLED"))
        && !settings.contains(key("DongleLED")) && !listUsed)
        return 0;
    const quint8 status = quint8((scroll | (battery * 2) | (dongle * 4)) & 7);
    if (auto *led = dynamic_cast<QvDeviceLED *>(controller(LED)))
        led->setPlatform2000LEDStatus(status, device, kPlatform2000);
    if (settings.contains(key("DongleLED")))
        queueLegacy(_commandQueue.get(), device, kPlatform2000, 4, 0x0106, QByteArray(1, char(0x01)));
    return 0;
}
