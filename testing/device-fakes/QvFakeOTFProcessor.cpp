#include "testing/device-fakes/QvFakeOTFProcessor.h"

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

int QvFakeOTFProcessor::record(const QString &call)
{
    std::lock_guard guard(_lock);
    _calls.append(call);
    return _result;
}

void QvFakeOTFProcessor::setFlushToDriver(bool flush) { record("setFlushToDriver(" + flag(flush) + ")"); }

void QvFakeOTFProcessor::setMacros(const QVariantList &macros)
{
    record(QStringLiteral("setMacros(%1)").arg(macros.size()));
    std::lock_guard guard(_lock);
    _last.insert(QStringLiteral("Macros"), macros);
}

void QvFakeOTFProcessor::setProfiles(const QVariantList &profiles)
{
    record(QStringLiteral("setProfiles(%1)").arg(profiles.size()));
    std::lock_guard guard(_lock);
    _last.insert(QStringLiteral("Profiles"), profiles);
}

void QvFakeOTFProcessor::setSettings(const QVariantMap &settings)
{
    record(QStringLiteral("setSettings(%1)").arg(settings.size()));
    std::lock_guard guard(_lock);
    _last.insert(QStringLiteral("DeviceSettings"), settings);
}

void QvFakeOTFProcessor::handleMapping(QByteArrayView message)
{
    record("handleMapping(" + QString::fromLatin1(message.toByteArray().toHex()) + ")");
}

int QvFakeOTFProcessor::setDPIToDriverWithXRes(qint32 xRes, qint32 yRes, qint32 maxDPI, bool driverToHandle)
{
    return record(QStringLiteral("setDPIToDriver(%1, %2, %3, %4)").arg(xRes).arg(yRes).arg(maxDPI).arg(flag(driverToHandle)));
}

int QvFakeOTFProcessor::setGameModeToDriver(bool on) { return record("setGameModeToDriver(" + flag(on) + ")"); }
int QvFakeOTFProcessor::setKeyboardLayoutToDriver(quint8 layout)
{
    return record(QStringLiteral("setKeyboardLayoutToDriver(%1)").arg(layout));
}
int QvFakeOTFProcessor::setBlockReport(bool block) { return record("setBlockReport(" + flag(block) + ")"); }
int QvFakeOTFProcessor::setAcceptRawKey(bool accept) { return record("setAcceptRawKey(" + flag(accept) + ")"); }
int QvFakeOTFProcessor::setAcceptHidKey(bool accept) { return record("setAcceptHidKey(" + flag(accept) + ")"); }
int QvFakeOTFProcessor::setCalibrationStarted(bool started)
{
    return record("setCalibrationStarted(" + flag(started) + ")");
}
int QvFakeOTFProcessor::setOTFPressed(bool pressed) { return record("setOTFPressed(" + flag(pressed) + ")"); }
void QvFakeOTFProcessor::setListenToAppBecomeActiveNotification(bool listen)
{
    record("setListenToAppBecomeActiveNotification(" + flag(listen) + ")");
}

int QvFakeOTFProcessor::setMultimediaMapToDriver(const QVariantMap &map)
{
    return record("setMultimediaMapToDriver(" + map.keys().join(u',') + ")");
}

void QvFakeOTFProcessor::setRecording(bool recording) { record("setRecording(" + flag(recording) + ")"); }

QStringList QvFakeOTFProcessor::calls() const
{
    std::lock_guard guard(_lock);
    return _calls;
}

void QvFakeOTFProcessor::clearCalls()
{
    std::lock_guard guard(_lock);
    _calls.clear();
}

QVariantMap QvFakeOTFProcessor::lastSettings() const
{
    std::lock_guard guard(_lock);
    return _last;
}

void QvFakeOTFProcessor::setResult(int result)
{
    std::lock_guard guard(_lock);
    _result = result;
}
