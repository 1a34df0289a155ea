#include "apps/updater/Sync/QvSettingListPellux.h"

#include "apps/updater/Documents/QvCalibrationDocument.h"
#include "apps/updater/Documents/QvInterDeviceDocument.h"
#include "apps/updater/Documents/QvMacroDocument.h"
#include "apps/updater/Documents/QvProfileDocument.h"

namespace qv::updater {

QVariantMap QvSettingListPellux::parseXMLDataToMacroDict(const QString &xml)
{
    return QvMacroDocument::parseXMLDataToMacroDict(xml);
}

QVariantMap QvSettingListPellux::parseXMLDataToInterDeviceDict(const QString &xml)
{
    return QvInterDeviceDocument::parseXMLDataToInterDeviceDict(xml);
}

QVariantMap QvSettingListPellux::convertCalibrationXMLToDict(const QString &xml)
{
    return QvCalibrationDocument::convertCalibrationXMLToDict(xml);
}

QVariantMap QvSettingListPellux::convertProfileXMLToDict(const QString &xml)
{
    return QvProfileDocument::convertProfileXMLToDict(xml);
}

QVariantMap QvSettingListPellux::convertProfileXMLToDict(const QString &xml, const QString &newName)
{
    return QvProfileDocument::convertProfileXMLToDict(xml, newName);
}

} // namespace qv::updater
