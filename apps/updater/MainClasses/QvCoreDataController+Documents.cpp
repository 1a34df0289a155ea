// The store bridge's document methods: forwards to the document codecs.
#include "apps/updater/MainClasses/QvCoreDataController.h"

#include "apps/updater/Documents/QvCalibrationDocument.h"
#include "apps/updater/Documents/QvInterDeviceDocument.h"
#include "apps/updater/Documents/QvMacroDocument.h"
#include "apps/updater/Documents/QvProfileDocument.h"
#include "apps/updater/Documents/QvRGBLayerDocument.h"
#include "apps/updater/Documents/QvTierListDocument.h"
#include "apps/updater/Documents/QvDocumentXml.h"

namespace qv::updater {

QVariantMap QvCoreDataController::fixedProfileDictWithOriginal(const QVariantMap &profile)
{
    return QvProfileDocument::fixedProfileDictWithOriginal(profile);
}

bool QvCoreDataController::isProfileLEDListCustom(const QVariantMap &profile)
{
    return QvProfileDocument::isProfileLEDListCustom(profile);
}

bool QvCoreDataController::isProfileAdvancedRGB(const QVariantMap &profile)
{
    return QvProfileDocument::isProfileAdvancedRGB(profile);
}

QByteArray QvCoreDataController::createXMLDataForProfileDict(const QVariantMap &profile)
{
    return QvProfileDocument::createXMLDataForProfileDict(profile);
}

std::optional<QString> QvCoreDataController::convertProfileDictToXML(const QVariantMap &profile)
{
    return QvProfileDocument::convertProfileDictToXML(profile);
}

QVariantMap QvCoreDataController::convertProfileXMLToDict(const QString &xml)
{
    return QvProfileDocument::convertProfileXMLToDict(xml);
}

QByteArray QvCoreDataController::createXMLDataForMacro(const QVariantMap &macro)
{
    return QvMacroDocument::createXMLDataForMacro(macro);
}

std::optional<QString> QvCoreDataController::createXMLForMacro(const QVariantMap &macro)
{
    return QvDocumentXml::base64(QvMacroDocument::createXMLDataForMacro(macro));
}

QVariantMap QvCoreDataController::parseXMLDataToMacroDict(const QString &xml)
{
    return QvMacroDocument::parseXMLDataToMacroDict(xml, QvMacroDocument::Events::Always);
}

QString QvCoreDataController::convertEventsArrayToXML(const QVariantList &events)
{
    return QvMacroDocument::convertEventsArrayToXML(events);
}

QVariantList QvCoreDataController::convertEventsToXMLready(const QVariantList &events)
{
    return QvMacroDocument::convertEventsToXMLready(events);
}

QVariantList QvCoreDataController::convertXMLToCoreDataReady(const QVariantList &events)
{
    return QvMacroDocument::convertXMLToCoreDataReady(events);
}

std::optional<QString> QvCoreDataController::createXMLForInterDevice(const QVariantMap &function)
{
    return QvInterDeviceDocument::createXMLForInterDevice(function);
}

std::optional<QString> QvCoreDataController::convertCalibrationDictToXML(const QVariantMap &list)
{
    return QvCalibrationDocument::convertCalibrationDictToXML(list);
}

QByteArray QvCoreDataController::createXMLDataForTierList(const QVariantMap &tierList)
{
    return QvTierListDocument::createXMLDataForTierList(tierList);
}

std::optional<QString> QvCoreDataController::createXMLForTierList(const QVariantMap &tierList)
{
    return QvTierListDocument::createXMLForTierList(tierList);
}

QByteArray QvCoreDataController::createXMLDataForRGBLayer(const QVariantMap &layer)
{
    return QvRGBLayerDocument::createXMLDataForRGBLayer(layer);
}

std::optional<QString> QvCoreDataController::createXMLForRGBLayer(const QVariantMap &layer)
{
    return QvRGBLayerDocument::createXMLForRGBLayer(layer);
}

} // namespace qv::updater
