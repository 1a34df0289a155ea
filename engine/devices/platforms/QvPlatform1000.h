#pragma once
// Platform 0x1000: a few bytes as HID class requests on the control pipe
// (report type 0, so the request names the report id alone), without an
// answer protocol. No state; instance() stands for the class.

#include "engine/devices/QvPlatform.h"

#include <QtGlobal>

class QvDevice;

class QvPlatform1000 final : public QvPlatform
{
public:
    static constexpr quint8 kSettingsReport = 16;
    static constexpr quint8 kShortSettingsReport = 9;
    static constexpr quint8 kGameModeReport = 16;

    [[nodiscard]] static const QvPlatform &instance();
    [[nodiscard]] Command command(QvPlatformMethod method) const override;

    static int setDeviceSettings(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                 quint8 *reply);
    static int setGameMode(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int getGameMode(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);

private:
    QvPlatform1000() = default;
};
