#include "apps/updater/Services/QvProductService.h"

#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/UtilityClasses/QvCoreUtility.h"

namespace qv::updater {

void QvProductService::callProductGetForPellux()
{
    _delegate->sendProductGetForPellux({{QStringLiteral("OS"), QStringLiteral("Mac")},
                                        {QStringLiteral("OSVer"), QvCoreUtility::shortSystemVersionString()},
                                        {QStringLiteral("Locale"), QStringLiteral("en")},
                                        {QStringLiteral("ProductName"), QStringLiteral("Pellux")}});
}

} // namespace qv::updater
