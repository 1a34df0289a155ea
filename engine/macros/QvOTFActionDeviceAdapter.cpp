#include "engine/macros/QvOTFActionDeviceAdapter.h"

#include "engine/devices/QvDevice.h"
#include "engine/manager/QvDeviceManager.h"

void QvOTFActionDeviceAdapter::showDPI()
{
    if (_device)
        _device->showDPI();
}

void QvOTFActionDeviceAdapter::stageUP(bool up)
{
    if (_device)
        _device->stageUP(up);
}

void QvOTFActionDeviceAdapter::stageSelect(quint16 stage)
{
    if (_device)
        _device->stageSelect(stage);
}

void QvOTFActionDeviceAdapter::sensitivityUP(bool up)
{
    if (_device)
        _device->sensitivityUP(up);
}

void QvOTFActionDeviceAdapter::switchToTempDPIUsingButton(quint16 button)
{
    if (_device)
        _device->switchToTempDPIUsingButton(button);
}

void QvOTFActionDeviceAdapter::activeProfileChanged(const QVariant &profileID)
{
    if (_device)
        _device->activeProfileChanged(profileID);
}

void QvOTFActionDeviceAdapter::interDevicePressed(bool pressed, const QVariant &functionDetails)
{
    if (_device)
        _device->interDevicePressed(pressed, functionDetails);
}

void QvOTFActionDeviceAdapter::gameModePressed()
{
    if (_device)
        _device->gameModePressed();
}

void QvOTFActionDeviceAdapter::otfmPressed(bool pressed)
{
    if (_device)
        _device->otfmPressed(pressed);
}

void QvOTFActionDeviceAdapter::otfmCancelled()
{
    if (_device)
        _device->otfmCancelled();
}

void QvOTFActionDeviceAdapter::deviceBrightnessUp(bool up)
{
    if (_device)
        _device->deviceBrightnessUp(up);
}

void QvOTFActionDeviceAdapter::micVolumeUp(bool up)
{
    if (_device)
        _device->micVolumeUp(up);
}

void QvOTFActionDeviceAdapter::muteMic()
{
    if (_device)
        _device->muteMic();
}

void QvOTFActionDeviceAdapter::muteAll()
{
    if (_device)
        _device->muteAll();
}

void QvOTFActionDeviceAdapter::logoPressed()
{
    if (_device)
        _device->logoPressed();
}

void QvOTFActionDeviceAdapter::calibrationStarted()
{
    if (_device)
        _device->calibrationStarted();
}

void QvOTFActionDeviceAdapter::calibrationStopped()
{
    if (_device)
        _device->calibrationStopped();
}

void QvOTFActionDeviceAdapter::calibrationHalted()
{
    if (_device)
        _device->calibrationHalted();
}

void QvOTFActionDeviceAdapter::calibrationReset()
{
    if (_device)
        _device->calibrationReset();
}

void QvOTFActionDeviceAdapter::calibrationTooFast()
{
    if (_device)
        _device->calibrationTooFast();
}

void QvOTFActionDeviceAdapter::calibrationResumeSpeed()
{
    if (_device)
        _device->calibrationResumeSpeed();
}

void QvOTFActionDeviceAdapter::calibrationDataReceived(quint8 data, quint8 qData)
{
    if (_device)
        _device->calibrationDataReceived(data, qData);
}

void QvOTFActionDeviceAdapter::refreshWirelessDeviceFromOff()
{
    if (_device)
        _device->refreshWirelessDeviceFromOff();
}

void QvOTFActionDeviceAdapter::refreshWirelessDeviceWhenOff()
{
    if (_device)
        _device->refreshWirelessDeviceWhenOff();
}

void QvOTFActionDeviceAdapter::deviceSidePadChanged(qint32 state)
{
    if (_device)
        _device->deviceSidePadChanged(state);
}

void QvOTFActionDeviceAdapter::hidKeyReceivedFromeDriver(quint32 usage, quint32 page, bool down)
{
    if (_device)
        _device->hidKeyReceivedFromeDriver(usage, page, down);
}

void QvOTFActionDeviceAdapter::processModifer(quint8 modifiers)
{
    if (QvDeviceManager *manager = _device ? _device->parent() : nullptr)
        manager->processModifer(modifiers);
}

bool QvOTFActionDeviceAdapter::userlogsout() const
{
    return false;
}

void QvOTFActionDeviceAdapter::setMacroLED(bool on)
{
    QvDeviceManager *manager = _device ? _device->parent() : nullptr;
    if (manager)
        manager->setMacroLED(_device, on);
}

// The manager offers no blinking effect of a single LED yet.
void QvOTFActionDeviceAdapter::setBlinkingEffect(qint32 onPeriod, qint32 offPeriod, quint8 ledId, quint16 platform,
                                                 qint32 retry)
{
    Q_UNUSED(onPeriod);
    Q_UNUSED(offPeriod);
    Q_UNUSED(ledId);
    Q_UNUSED(platform);
    Q_UNUSED(retry);
}

// Applies the blinking effect above, which the manager does not offer yet.
void QvOTFActionDeviceAdapter::setLEDEffect() {}
