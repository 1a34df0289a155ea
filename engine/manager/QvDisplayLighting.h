#pragma once
// The display-off lighting of one LED controller: the display power
// registration, the two-step count of power-off messages, and the commands
// that switch the device's lighting off when the display goes off and back
// when it wakes. Messages arrive on the thread that installed the
// registration; the state is touched only there.

#include "engine/manager/QvDisplayPowerMonitor.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class QvDeviceInterface;
class QvDeviceLED;

class QvDisplayLighting
{
public:
    enum DisplayState : qint32 { DisplayOn = 0, DisplayDimmed = 1, DisplayOff = 2 };

    // The factory makes each registration; none means no registration is
    // ever installed.
    QvDisplayLighting(QvDeviceLED &led, QvDisplayPowerMonitor::Factory factory);
    ~QvDisplayLighting();
    QvDisplayLighting(const QvDisplayLighting &) = delete;
    QvDisplayLighting &operator=(const QvDisplayLighting &) = delete;

    // TurnOffLEDWithDisplay: [value, device, ...].
    void TurnOffLEDWithDisplay(const QVariant &argument);
    void _installDisplayNotification();
    void _removeDisplayNotification();
    void _handleDisplayCallback(quint32 messageType);

    [[nodiscard]] bool isInstalled() const { return _eventSrc != nullptr; }
    [[nodiscard]] qint32 displayState() const { return _displayState; }
    [[nodiscard]] QvDeviceInterface *device() const { return _device; }

private:
    void turnLightingOff(quint16 platform);
    void restoreLighting(quint16 platform);
    void restorePrismelLEDs(quint16 platform, const QVariantMap &profile);
    void prismelOff(quint8 ledID, quint16 platform);

    QvDeviceLED &_led;
    QvDisplayPowerMonitor::Factory _factory;
    std::unique_ptr<QvDisplayPowerMonitor> _eventSrc;
    QvDeviceInterface *_device = nullptr;
    qint32 _displayState = DisplayOn;
    // Invalidated on destruction so a late message does nothing.
    std::shared_ptr<QvDisplayLighting *> _self = std::make_shared<QvDisplayLighting *>(this);
};
