#pragma once
// Serves the driver's action reports from a device object (QvDevice) and
// its device manager. The device object owns the runtime that owns this
// adapter, so the device outlives it. The manager's reactions that it does
// not offer do nothing, and the logged-out flag reads false.

#include "engine/macros/QvOTFActionDevice.h"

class QvDevice;

class QvOTFActionDeviceAdapter final : public QvOTFActionDevice
{
public:
    explicit QvOTFActionDeviceAdapter(QvDevice *device) : _device(device) {}

    void showDPI() override;
    void stageUP(bool up) override;
    void stageSelect(quint16 stage) override;
    void sensitivityUP(bool up) override;
    void switchToTempDPIUsingButton(quint16 button) override;
    void activeProfileChanged(const QVariant &profileID) override;
    void interDevicePressed(bool pressed, const QVariant &functionDetails) override;
    void gameModePressed() override;
    void otfmPressed(bool pressed) override;
    void otfmCancelled() override;
    void deviceBrightnessUp(bool up) override;
    void micVolumeUp(bool up) override;
    void muteMic() override;
    void muteAll() override;
    void logoPressed() override;
    void calibrationStarted() override;
    void calibrationStopped() override;
    void calibrationHalted() override;
    void calibrationReset() override;
    void calibrationTooFast() override;
    void calibrationResumeSpeed() override;
    void calibrationDataReceived(quint8 data, quint8 qData) override;
    void refreshWirelessDeviceFromOff() override;
    void refreshWirelessDeviceWhenOff() override;
    void deviceSidePadChanged(qint32 state) override;
    void hidKeyReceivedFromeDriver(quint32 usage, quint32 page, bool down) override;
    void processModifer(quint8 modifiers) override;
    bool userlogsout() const override;
    void setMacroLED(bool on) override;
    void setBlinkingEffect(qint32 onPeriod, qint32 offPeriod, quint8 ledId, quint16 platform, qint32 retry) override;
    void setLEDEffect() override;

private:
    QvDevice *_device; // not owned
};
