#pragma once
// Events of a device object for its delegate, the product's device manager.
// Every event is optional: the defaults do nothing. Called on the thread
// that reported the event (main thread for attach and removal, the
// Bluetooth LE queue, a kernel-extension link's message thread).

#include <QVariant>
#include <QtGlobal>

class QvDeviceProtocol
{
public:
    virtual ~QvDeviceProtocol() = default;

    virtual void deviceAttached(quint16 productID) { Q_UNUSED(productID); }
    virtual void deviceDetached(quint16 productID) { Q_UNUSED(productID); }
    virtual void activeProfileChanged(const QVariant &profile) { Q_UNUSED(profile); }
    virtual void profileSettingChanged(const QVariant &setting, const QVariant &uuid) { Q_UNUSED(setting); Q_UNUSED(uuid); }
    virtual void profileSensitivityUpdatedForProfile(const QVariant &profile, const QVariant &uuid)
    {
        Q_UNUSED(profile);
        Q_UNUSED(uuid);
    }
    virtual void sensitivityUp(bool up, quint16 dpix, quint16 dpiy) { Q_UNUSED(up); Q_UNUSED(dpix); Q_UNUSED(dpiy); }
    virtual void interDevicePressed(bool pressed, const QVariant &functionDetails)
    {
        Q_UNUSED(pressed);
        Q_UNUSED(functionDetails);
    }
    virtual void deviceBrightnessUp(bool up) { Q_UNUSED(up); }
    virtual void gameModePressed() {}
    virtual void logoPressed() {}
    virtual void otfmPressed(bool pressed) { Q_UNUSED(pressed); }
    virtual void otfmCancelled() {}
    virtual void calibrationStarted() {}
    virtual void calibrationStopped() {}
    virtual void calibrationHalted() {}
    virtual void calibrationReset() {}
    virtual void calibrationTooFast() {}
    virtual void calibrationResumeSpeed() {}
    virtual void calibrationDataReceived(quint8 data, quint8 qData) { Q_UNUSED(data); Q_UNUSED(qData); }
    virtual void refreshWirelessDeviceFromOff() {}
    virtual void refreshWirelessDeviceWhenOff() {}
    virtual void micVolumeUp(bool up) { Q_UNUSED(up); }
    virtual void muteMic() {}
    virtual void muteAll() {}
    virtual void deviceSidePadChanged(qint32 state) { Q_UNUSED(state); }
};
