// The main controller's document converters: a cloud or offline item's
// document text as the dictionary the store takes.
#include "apps/updater/MainClasses/QvUpdaterMainController.h"

#include "apps/updater/Sync/QvSettingListPellux.h"
#include "apps/updater/UtilityClasses/QvCoreUtility.h"

namespace qv::updater {

QVariantMap QvUpdaterMainController::callMacroXMLconverter(const QString &document)
{
    return QvSettingListPellux::parseXMLDataToMacroDict(document);
}

QVariantMap QvUpdaterMainController::callProfileXMLconverter(const QString &document)
{
    return QvCoreUtility::convertProfileXMLToDict(document);
}

} // namespace qv::updater
