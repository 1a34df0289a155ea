#include "engine/core/QvCoreEngineServices.h"

#include "Common/QvSystemInfoUtility.h"
#include "engine/core/QvCoreEngineAppDelegate.h"
#include "engine/core/QvUpdaterBusName.h"
#include "engine/devices/QvCommandQueueAdapter.h"
#include "engine/macros/QvEventParserService.h"
#include "engine/manager/QvProductDeviceManager.h"

QvCoreEngineServices QvCoreEngineServices::production()
{
    QvCoreEngineServices services;
    services.updater = std::make_shared<QvUpdaterBusName>();
    services.commandQueue = std::make_shared<QvCommandQueueAdapter>();
    services.eventParser = std::make_shared<QvEventParserService>();
    services.modelIdentifier = [] { return QvSystemInfoUtility().modelIdentifier(); };
    // Each manager gets the program's own device, store and session services,
    // and finds the other products' managers in the engine's registry.
    services.deviceManagerFactory = [](const QVariantMap &settings, QvCoreEngineAppDelegate *parent,
                                       bool isWired) -> std::unique_ptr<QvDeviceManager> {
        QvDeviceManagerServices managerServices = QvDeviceManagerServices::production();
        managerServices.deviceManagerWithPID = [parent](int productId) -> QvDeviceManager * {
            return parent ? parent->getDeviceManagerWithPID(productId) : nullptr;
        };
        return QvProductDeviceManager::initWithSettings(settings, parent, isWired, std::move(managerServices));
    };
    return services;
}
