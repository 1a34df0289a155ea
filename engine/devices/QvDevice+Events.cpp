// On-the-fly plug-in calls, device events for the delegate, raw keys and
// kernel messages, and the battery warning.
#include "engine/devices/QvDevice.h"

#include "engine/devices/QvDeviceHidDriverProtocol.h"
#include "engine/devices/QvDeviceProtocol.h"
#include "engine/devices/QvOTFInterfaceProtocol.h"

#include "platform/foundation/ChildProcess.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/MainQueue.h"

#include <QFileInfo>

#include <chrono>

namespace {

constexpr auto kPresenterStartTime = std::chrono::milliseconds(100);

struct BatteryWarning
{
    int type;
    const char *title;
    const char *text; // %1: the product name
};

constexpr BatteryWarning kBatteryWarnings[] = {
    {1, "Low Battery", "Please charge your %1"},
    {2, "Critical Battery", "Your %1 will power off unless recharged soon"},
};

} // namespace

// --- plug-in calls ---------------------------------------------------------

void QvDevice::setCurrentProfile(const QVariantMap &profile)
{
    if (_otfplugin)
        _otfplugin->setCurrentProfile(profile);
}

void QvDevice::stageUP(bool up)
{
    if (_otfplugin)
        _otfplugin->stageUP(up);
}

void QvDevice::stageSelect(quint16 stage)
{
    if (_otfplugin)
        _otfplugin->stageSelect(stage);
}

void QvDevice::sensitivityUP(bool up)
{
    if (!_otfplugin)
        return;
    _otfplugin->sensitivityUP(up);
    if (_delegate)
        _delegate->sensitivityUp(up, _otfplugin->currentDPIX(), _otfplugin->currentDPIY());
}

void QvDevice::setDPIX(quint16 dpi)
{
    if (_otfplugin)
        _otfplugin->setDPIX(dpi);
}

void QvDevice::setDPIY(quint16 dpi)
{
    if (_otfplugin)
        _otfplugin->setDPIY(dpi);
}

quint16 QvDevice::currentDPIX() const
{
    return _otfplugin ? _otfplugin->currentDPIX() : 0;
}

quint16 QvDevice::currentDPIY() const
{
    return _otfplugin ? _otfplugin->currentDPIY() : 0;
}

void QvDevice::switchToTempDPIUsingButton(quint16 button)
{
    if (_otfplugin)
        _otfplugin->switchToTempDPIUsingButton(button);
}

void QvDevice::showProfile()
{
    if (_otfplugin)
        _otfplugin->showProfile();
}

void QvDevice::showDPI()
{
    if (_otfplugin)
        _otfplugin->showDPI();
}

void QvDevice::setMicVolume(quint16 volume)
{
    if (_otfplugin)
        _otfplugin->setMicVolume(volume);
}

void QvDevice::setMicMute(bool mute)
{
    if (_otfplugin)
        _otfplugin->setMicMute(mute);
}

void QvDevice::showMicNotification(int type)
{
    if (_otfplugin)
        _otfplugin->showMicNotification(type);
}

QVariantMap QvDevice::getUpdatedProfile() const
{
    return _otfplugin ? _otfplugin->getUpdatedProfile() : QVariantMap();
}

// --- events ----------------------------------------------------------------

void QvDevice::activeProfileChanged(const QVariant &profile)
{
    if (_delegate)
        _delegate->activeProfileChanged(profile);
}

void QvDevice::profileSettingChanged(const QVariant &setting, const QVariant &uuid)
{
    if (_delegate)
        _delegate->profileSettingChanged(setting, uuid);
}

void QvDevice::profileSensitivityUpdatedForProfile(const QVariant &profile, const QVariant &uuid)
{
    if (_delegate)
        _delegate->profileSensitivityUpdatedForProfile(profile, uuid);
}

void QvDevice::sensitivityUp(bool up, quint16 dpix, quint16 dpiy)
{
    if (_delegate)
        _delegate->sensitivityUp(up, dpix, dpiy);
}

void QvDevice::interDevicePressed(bool pressed, const QVariant &functionDetails)
{
    // The key arrives on the link's thread; the function acts on another
    // product's manager, found in the engine's registry, which belongs to
    // the main thread.
    if (qv::MainQueue::isMainThread()) {
        if (_delegate)
            _delegate->interDevicePressed(pressed, functionDetails);
        return;
    }
    qv::MainQueue::async([weak = weak_from_this(), pressed, functionDetails] {
        if (const std::shared_ptr<QvDevice> self = weak.lock(); self && self->_delegate)
            self->_delegate->interDevicePressed(pressed, functionDetails);
    });
}

#define QV_FORWARD_EVENT(name)                                                                     \
    void QvDevice::name()                                                                          \
    {                                                                                              \
        if (_delegate)                                                                             \
            _delegate->name();                                                                     \
    }

QV_FORWARD_EVENT(gameModePressed)
QV_FORWARD_EVENT(logoPressed)
QV_FORWARD_EVENT(otfmCancelled)
QV_FORWARD_EVENT(calibrationStarted)
QV_FORWARD_EVENT(calibrationStopped)
QV_FORWARD_EVENT(calibrationHalted)
QV_FORWARD_EVENT(calibrationReset)
QV_FORWARD_EVENT(calibrationTooFast)
QV_FORWARD_EVENT(calibrationResumeSpeed)
QV_FORWARD_EVENT(refreshWirelessDeviceFromOff)
QV_FORWARD_EVENT(refreshWirelessDeviceWhenOff)
QV_FORWARD_EVENT(muteMic)
QV_FORWARD_EVENT(muteAll)

#undef QV_FORWARD_EVENT

void QvDevice::otfmPressed(bool pressed)
{
    if (_delegate)
        _delegate->otfmPressed(pressed);
}

void QvDevice::calibrationDataReceived(quint8 data, quint8 qData)
{
    if (_delegate)
        _delegate->calibrationDataReceived(data, qData);
}

void QvDevice::micVolumeUp(bool up)
{
    if (_delegate)
        _delegate->micVolumeUp(up);
}

void QvDevice::deviceSidePadChanged(qint32 state)
{
    if (_delegate)
        _delegate->deviceSidePadChanged(state);
}

// --- other inbound calls ---------------------------------------------------

void QvDevice::hidKeyReceivedFromeDriver(quint32 usage, quint32 page, bool down)
{
    // Called with the lock held: a receiver being cleared waits for this call.
    std::lock_guard guard(_hidDriverDelegateLock);
    if (_hidDriverDelegate)
        _hidDriverDelegate->hidKeyReceivedFromeDriver(usage, page, down);
}

void QvDevice::setHidDriverDelegate(QvDeviceHidDriverProtocol *delegate)
{
    std::lock_guard guard(_hidDriverDelegateLock);
    _hidDriverDelegate = delegate;
}

void QvDevice::messageReceivedFromDriver(QByteArrayView message)
{
    if (_otfProcessor)
        _otfProcessor->handleMapping(message);
}

// --- battery warning -------------------------------------------------------

void QvDevice::showMicNotification(int type, const QString &productName)
{
    const BatteryWarning *warning = nullptr;
    for (const BatteryWarning &candidate : kBatteryWarnings) {
        if (candidate.type == type)
            warning = &candidate;
    }
    if (!warning)
        return;
    const QString title = QString::fromLatin1(warning->title);
    const QString text = QString::fromLatin1(warning->text).arg(productName);
    const QString presenter = _services.notificationPresenterPath;
    qv::MainQueue::async([presenter, title, text] {
        const QFileInfo program(presenter);
        if (program.isFile() && program.isExecutable())
            (void)qv::ChildProcess::startDetached(presenter, {});
        qv::Clock::current().sleepFor(kPresenterStartTime);
        qv::DistributedNotificationCenter::defaultCenter().post(
            QLatin1String(kVelmoraNotification), {},
            {{QLatin1String(kVelmoraNotificationTitle), title}, {QLatin1String(kVelmoraNotificationText), text}});
    });
}
