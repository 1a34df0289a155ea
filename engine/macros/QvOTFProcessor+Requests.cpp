// The single-value requests and the lookups.

#include "engine/macros/QvOTFLookups.h"
#include "engine/macros/QvOTFProcessor.h"
#include "engine/macros/QvOTFProcessorDevice.h"

#include "engine/core/EngineMessageIds.h"

#include "Common/QvCoreUtility.h"

namespace records = QvDriverRecords;

int QvOTFProcessor::send(std::span<quint8> request, bool needsFlush)
{
    if (!_device || (needsFlush && !_flushToDriver))
        return kResultFailed;
    return _device->sendRequest(request);
}

int QvOTFProcessor::setOSVersion()
{
    std::lock_guard guard(_lock);
    const QvCoreUtility::OSVersion version = QvCoreUtility::getOSVersion();
    std::vector<quint8> request = records::QvCmdOSVersion(version.major, version.minor);
    return send(request, false);
}

int QvOTFProcessor::clearDriverMacros()
{
    std::lock_guard guard(_lock);
    std::vector<quint8> request = records::QvCmdBase(records::kQvCmdResetMacros);
    return send(request, true);
}

int QvOTFProcessor::setGameModeToDriver(bool on)
{
    std::lock_guard guard(_lock);
    std::vector<quint8> request = records::QvCmdSetGameMode(on);
    return send(request, true);
}

int QvOTFProcessor::setDPIToDriverWithXRes(qint32 xRes, qint32 yRes, qint32 maxDPI, bool driverToHandle)
{
    std::lock_guard guard(_lock);
    std::vector<quint8> request = records::QvCmdDPI(maxDPI, xRes, yRes, driverToHandle);
    return send(request, true);
}

int QvOTFProcessor::setBlockReport(bool block)
{
    std::lock_guard guard(_lock);
    std::vector<quint8> request = records::QvCmdBlockReport(block);
    return send(request, false);
}

int QvOTFProcessor::setAcceptRawKey(bool accept)
{
    std::lock_guard guard(_lock);
    std::vector<quint8> request = records::QvCmdAcceptRawKey(accept);
    return send(request, false);
}

int QvOTFProcessor::setWOWLightingToDriver(bool on)
{
    std::lock_guard guard(_lock);
    std::vector<quint8> request = records::QvCmdSetWOWLighting(on);
    return send(request, true);
}

int QvOTFProcessor::setKeyboardLayoutToDriver(quint8 layout)
{
    std::lock_guard guard(_lock);
    std::vector<quint8> request = records::QvCmdKeyboardLayout(layout);
    return send(request, true);
}

int QvOTFProcessor::setCalibrationStarted(bool started)
{
    std::lock_guard guard(_lock);
    std::vector<quint8> request = records::QvCmdCalibrationEvent(started);
    return send(request, false);
}

int QvOTFProcessor::setAcceptHidKey(bool accept)
{
    std::lock_guard guard(_lock);
    std::vector<quint8> request = records::QvCmdAcceptHidKey(accept);
    return send(request, false);
}

int QvOTFProcessor::setOTFPressed(bool pressed)
{
    QVariantMap announcement;
    EngineSender sender;
    {
        std::lock_guard guard(_lock);
        std::vector<quint8> request = records::QvCmdOTFSPressed(pressed);
        const int result = send(request, false);
        if (result != 0)
            return result;
        if (_otfPressed && !pressed && _device) {
            // The sensitivity changed while the button was held: keep the
            // device's profile and tell the engine.
            const QVariantMap profile = _device->getUpdatedProfile();
            const QVariant id = profile.value(QLatin1String(kProfileID));
            const auto slot = id.isValid() ? _profilelistUUIDs.constFind(id.toString()) : _profilelistUUIDs.constEnd();
            if (slot != _profilelistUUIDs.constEnd()) {
                _profiles.insert(slot.value(), profile);
                QVariantMap settings;
                for (const char *field : {"StageValue", "DPIX", "DPIY"}) {
                    if (profile.contains(QLatin1String(field)))
                        settings.insert(QLatin1String(field), profile.value(QLatin1String(field)));
                }
                announcement = {
                    {QStringLiteral("DeviceSettingsDictionary"), settings},
                    {QStringLiteral("ProductID"), int(_pid)},
                    {QStringLiteral("ProfileID"), id},
                };
                sender = _engineSender;
            }
        }
        _otfPressed = pressed;
    }
    if (sender && !announcement.isEmpty())
        sender(EngineMessageIds::kUpdateDeviceSettings, announcement);
    return 0;
}

qint32 QvOTFProcessor::getDriverMappingType(qint64 command)
{
    return QvOTFLookups::getDriverMappingType(command);
}

qint32 QvOTFProcessor::mapDriverMouseButtonAction(qint64 command)
{
    return QvOTFLookups::mapDriverMouseButtonAction(command);
}

qint32 QvOTFProcessor::hid2Mac(qint64 usage)
{
    return QvOTFLookups::hid2Mac(usage);
}

qint32 QvOTFProcessor::mouseUsageToMac(qint64 button)
{
    return QvOTFLookups::mouseUsageToMac(button);
}
