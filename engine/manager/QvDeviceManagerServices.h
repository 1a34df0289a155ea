#pragma once
// What a device manager creates and calls beside itself: the device
// object's services, the command queue of its feature controllers, the
// profile and macro facade, the lighting compositor, the session events,
// the click monitor, the sender of its pushes and the engine's user
// defaults. The program uses production(); tests put fakes in place. A
// missing factory gives no object, which the manager skips.

#include "engine/core/QvCommandQueueInterface.h"
#include "engine/devices/QvDeviceServices.h"
#include "engine/manager/QvLightingCompositor.h"
#include "engine/manager/QvProfileMacroFacade.h"
#include "platform/session/SessionEvents.h"

#include "platform/audio/AudioSystem.h"
#include "platform/hid/HidInputMonitor.h"
#include "platform/input/InputSource.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QvDevice;
class QvDeviceManager;

namespace qv {
class QvPrismelDeviceManagerInterface;
}

struct QvDeviceManagerServices
{
    QvDeviceServices deviceServices;
    std::shared_ptr<QvCommandQueueInterface> commandQueue;
    // The product's "Default Settings", its name and product id.
    std::function<std::unique_ptr<QvProfileMacroFacade>(const QVariantMap &defaultSettings,
                                                        const QString &productName, quint16 pid)>
        profileMacroFactory;
    std::function<std::unique_ptr<QvLightingCompositor>(std::shared_ptr<QvDevice> device, quint16 platform,
                                                        const qv::QvPrismelDeviceManagerInterface *manager)>
        compositorFactory;
    std::function<std::unique_ptr<qv::SessionEvents>()> sessionEventsFactory;
    std::function<std::unique_ptr<qv::hid::HidInputMonitor>()> inputMonitorFactory;
    // sendToPortNamed:data:withId: of the message port.
    std::function<void(const QString &portName, const QByteArray &data, qint32 messageId)> sendToPort;
    // The maker's USB vendor id.
    std::function<quint16()> vendorID;
    // The system's audio devices; nothing when no sound server runs.
    std::function<std::shared_ptr<qv::audio::AudioSystem>()> audioSystem;
    // The engine's user defaults domain.
    QString defaultsDomain;
    // Where the macro recorder reads keys and buttons; no recorder without it.
    std::shared_ptr<qv::input::InputSource> recorderInput;
    // The registered manager of another product (the engine's registry);
    // nothing when unknown. Inter-device keys act through it.
    std::function<QvDeviceManager *(int productId)> deviceManagerWithPID;

    [[nodiscard]] static QvDeviceManagerServices production();
};
