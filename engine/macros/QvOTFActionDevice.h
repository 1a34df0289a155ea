#pragma once
// What the driver's action reports use of the device object (its plug-in
// forwarders and device events) and, through it, of the device manager.
// The device object's adapter serves it in the program; tests record the
// calls. Called from the driver-communication thread, the profile switch
// of an activated application from the main thread.

#include <QVariant>
#include <QtGlobal>

class QvOTFActionDevice
{
public:
    virtual ~QvOTFActionDevice() = default;

    // The on-the-fly plug-in's sensitivity calls.
    virtual void showDPI() = 0;
    virtual void stageUP(bool up) = 0;
    virtual void stageSelect(quint16 stage) = 0;
    virtual void sensitivityUP(bool up) = 0;
    virtual void switchToTempDPIUsingButton(quint16 button) = 0;

    // Device events, passed on to the device manager.
    virtual void activeProfileChanged(const QVariant &profileID) = 0;
    virtual void interDevicePressed(bool pressed, const QVariant &functionDetails) = 0;
    virtual void gameModePressed() = 0;
    virtual void otfmPressed(bool pressed) = 0;
    virtual void otfmCancelled() = 0;
    virtual void deviceBrightnessUp(bool up) = 0;
    virtual void micVolumeUp(bool up) = 0;
    virtual void muteMic() = 0;
    virtual void muteAll() = 0;
    virtual void logoPressed() = 0;
    virtual void calibrationStarted() = 0;
    virtual void calibrationStopped() = 0;
    virtual void calibrationHalted() = 0;
    virtual void calibrationReset() = 0;
    virtual void calibrationTooFast() = 0;
    virtual void calibrationResumeSpeed() = 0;
    virtual void calibrationDataReceived(quint8 data, quint8 qData) = 0;
    virtual void refreshWirelessDeviceFromOff() = 0;
    virtual void refreshWirelessDeviceWhenOff() = 0;
    virtual void deviceSidePadChanged(qint32 state) = 0;
    virtual void hidKeyReceivedFromeDriver(quint32 usage, quint32 page, bool down) = 0;

    // The device manager's reactions; nothing without a manager.
    virtual void processModifer(quint8 modifiers) = 0;
    [[nodiscard]] virtual bool userlogsout() const = 0;
    virtual void setMacroLED(bool on) = 0;
    virtual void setBlinkingEffect(qint32 onPeriod, qint32 offPeriod, quint8 ledId, quint16 platform,
                                   qint32 retry) = 0;
    virtual void setLEDEffect() = 0;
};
