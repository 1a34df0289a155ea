#include "engine/core/QvCoreEngineServices.h"

#include "Common/QvSystemInfoUtility.h"
#include "engine/core/QvUpdaterBusName.h"

QvCoreEngineServices QvCoreEngineServices::production()
{
    QvCoreEngineServices services;
    services.updater = std::make_shared<QvUpdaterBusName>();
    services.modelIdentifier = [] { return QvSystemInfoUtility().modelIdentifier(); };
    return services;
}
