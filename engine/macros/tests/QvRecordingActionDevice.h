#pragma once
// An action device for the executor's tests: every call is kept as a line
// of text ("stageUP(1)"), and the logged-out flag is the test's.

#include "engine/macros/QvOTFActionDevice.h"

#include <QString>
#include <QStringList>

#include <mutex>

class QvRecordingActionDevice final : public QvOTFActionDevice
{
public:
    void showDPI() override { add(QStringLiteral("showDPI")); }
    void stageUP(bool up) override { add(QStringLiteral("stageUP(%1)").arg(up)); }
    void stageSelect(quint16 stage) override { add(QStringLiteral("stageSelect(%1)").arg(stage)); }
    void sensitivityUP(bool up) override { add(QStringLiteral("sensitivityUP(%1)").arg(up)); }
    void switchToTempDPIUsingButton(quint16 button) override
    {
        add(QStringLiteral("switchToTempDPIUsingButton(%1)").arg(button));
    }
    void activeProfileChanged(const QVariant &id) override
    {
        add(QStringLiteral("activeProfileChanged(%1)").arg(id.toString()));
    }
    void interDevicePressed(bool pressed, const QVariant &details) override
    {
        add(QStringLiteral("interDevicePressed(%1,%2)")
                .arg(pressed)
                .arg(details.toMap().value(QStringLiteral("device")).toString()));
    }
    void gameModePressed() override { add(QStringLiteral("gameModePressed")); }
    void otfmPressed(bool pressed) override { add(QStringLiteral("otfmPressed(%1)").arg(pressed)); }
    void otfmCancelled() override { add(QStringLiteral("otfmCancelled")); }
    void deviceBrightnessUp(bool up) override { add(QStringLiteral("deviceBrightnessUp(%1)").arg(up)); }
    void micVolumeUp(bool up) override { add(QStringLiteral("micVolumeUp(%1)").arg(up)); }
    void muteMic() override { add(QStringLiteral("muteMic")); }
    void muteAll() override { add(QStringLiteral("muteAll")); }
    void logoPressed() override { add(QStringLiteral("logoPressed")); }
    void calibrationStarted() override { add(QStringLiteral("calibrationStarted")); }
    void calibrationStopped() override { add(QStringLiteral("calibrationStopped")); }
    void calibrationHalted() override { add(QStringLiteral("calibrationHalted")); }
    void calibrationReset() override { add(QStringLiteral("calibrationReset")); }
    void calibrationTooFast() override { add(QStringLiteral("calibrationTooFast")); }
    void calibrationResumeSpeed() override { add(QStringLiteral("calibrationResumeSpeed")); }
    void calibrationDataReceived(quint8 data, quint8 qData) override
    {
        add(QStringLiteral("calibrationDataReceived(%1,%2)").arg(data).arg(qData));
    }
    void refreshWirelessDeviceFromOff() override { add(QStringLiteral("refreshWirelessDeviceFromOff")); }
    void refreshWirelessDeviceWhenOff() override { add(QStringLiteral("refreshWirelessDeviceWhenOff")); }
    void deviceSidePadChanged(qint32 state) override { add(QStringLiteral("deviceSidePadChanged(%1)").arg(state)); }
    void hidKeyReceivedFromeDriver(quint32 usage, quint32 page, bool down) override
    {
        add(QStringLiteral("hidKey(%1,%2,%3)").arg(usage).arg(page).arg(down));
    }
    void processModifer(quint8 modifiers) override { add(QStringLiteral("processModifer(%1)").arg(modifiers)); }
    bool userlogsout() const override { return loggedOut; }
    void setMacroLED(bool on) override { add(QStringLiteral("setMacroLED(%1)").arg(on)); }
    void setBlinkingEffect(qint32 on, qint32 off, quint8 led, quint16 platform, qint32 retry) override
    {
        add(QStringLiteral("setBlinkingEffect(%1,%2,%3,0x%4,%5)").arg(on).arg(off).arg(led).arg(platform, 0, 16).arg(retry));
    }
    void setLEDEffect() override { add(QStringLiteral("setLEDEffect")); }

    // The calls so far; taking them clears them.
    QStringList take()
    {
        std::lock_guard guard(_lock);
        return std::exchange(_calls, {});
    }

    bool loggedOut = false;

private:
    void add(const QString &call)
    {
        std::lock_guard guard(_lock);
        _calls.append(call);
    }

    std::mutex _lock;
    QStringList _calls;
};
