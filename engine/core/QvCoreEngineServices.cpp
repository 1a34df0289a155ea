#include "engine/core/QvCoreEngineServices.h"

#include "Common/QvSystemInfoUtility.h"
#include "engine/core/QvUpdaterBusName.h"
#include "engine/devices/QvCommandQueueAdapter.h"

QvCoreEngineServices QvCoreEngineServices::production()
{
    QvCoreEngineServices services;
    services.updater = std::make_shared<QvUpdaterBusName>();
    services.commandQueue = std::make_shared<QvCommandQueueAdapter>();
    services.modelIdentifier = [] { return QvSystemInfoUtility().modelIdentifier(); };
    return services;
}
