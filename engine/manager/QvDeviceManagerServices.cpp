#include "engine/manager/QvDeviceManagerServices.h"

#include "engine/core/QvIPCMsgPort.h"
#include "engine/devices/QvCommandQueueAdapter.h"
#include "Common/QvVendorID.h"
#include "engine/macros/QvOTFProcessorServices.h"
#include "engine/manager/QvCoreDataProfileMacroFacade.h"
#include "platform/session/LogindSessionEvents.h"
#include "engine/manager/QvPrismelCompositor.h"

#include "platform/audio/PulseAudioSystem.h"
#include "platform/hid/EvdevInputMonitor.h"
#include "platform/input/EvdevInputSource.h"

#include <mutex>

namespace {

// One connection to the sound server for the process, tried again while
// none could be made.
std::shared_ptr<qv::audio::AudioSystem> sharedAudioSystem()
{
    static std::mutex lock;
    static std::shared_ptr<qv::audio::AudioSystem> system;
    std::lock_guard guard(lock);
    if (!system)
        system = qv::audio::PulseAudioSystem::connect();
    return system;
}

} // namespace

QvDeviceManagerServices QvDeviceManagerServices::production()
{
    QvDeviceManagerServices services;
    services.deviceServices = QvDeviceServices::production();
    // Devices get the key-assignment runtime that feeds the HID driver.
    installOTFProcessor(services.deviceServices);
    services.commandQueue = std::make_shared<QvCommandQueueAdapter>();
    services.profileMacroFactory = [](const QVariantMap &defaultSettings, const QString &productName,
                                      quint16 pid) -> std::unique_ptr<QvProfileMacroFacade> {
        return QvCoreDataProfileMacroFacade::initWithDefaultSettings(defaultSettings, productName, pid,
                                                                     QvVendorID::value());
    };
    services.compositorFactory = [](std::shared_ptr<QvDevice> device, quint16 platform,
                                    const qv::QvPrismelDeviceManagerInterface *manager)
        -> std::unique_ptr<QvLightingCompositor> {
        return QvPrismelCompositor::initWithDevice(std::move(device), platform, manager);
    };
    services.sessionEventsFactory = []() -> std::unique_ptr<qv::SessionEvents> {
        return std::make_unique<qv::LogindSessionEvents>();
    };
    services.inputMonitorFactory = []() -> std::unique_ptr<qv::hid::HidInputMonitor> {
        return std::make_unique<qv::hid::EvdevInputMonitor>();
    };
    services.sendToPort = [](const QString &portName, const QByteArray &data, qint32 messageId) {
        QvIPCMsgPort::sendToPortNamed(portName, data, messageId);
    };
    services.vendorID = [] { return QvVendorID::value(); };
    services.audioSystem = [] { return sharedAudioSystem(); };
    services.defaultsDomain = QLatin1String(QvVendorID::kDefaultsDomain);
    services.recorderInput = std::make_shared<qv::input::EvdevInputSource>();
    return services;
}
