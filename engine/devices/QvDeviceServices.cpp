#include "engine/devices/QvDeviceServices.h"

#include "platform/foundation/Paths.h"

QvDeviceServices QvDeviceServices::production()
{
    QvDeviceServices services;
    services.notificationPresenterPath = qv::Paths::resources() + QStringLiteral("/Quorvik Velmora.app");
    return services;
}
