// The utility's document methods: the profile reader and the cloud's layer
// document, forwarded to the codecs.
#include "apps/updater/UtilityClasses/QvCoreUtility.h"

#include "apps/updater/Documents/QvProfileDocument.h"
#include "engine/storage/layerdoc/QvCoreDataFormatter.h"

namespace qv::updater {

QVariantMap QvCoreUtility::convertProfileXMLToDict(const QString &xml, const QString &newName)
{
    return QvProfileDocument::convertProfileXMLToDict(xml, newName);
}

std::optional<QString> QvCoreUtility::createXMLForRGBLayerDict(const QVariantMap &layer)
{
    return qv::QvCoreDataFormatter::createXMLForRGBLayerDict(layer);
}

QByteArray QvCoreUtility::createXMLDataForRGBLayerDict(const QVariantMap &layer)
{
    return qv::QvCoreDataFormatter::createXMLDataForRGBLayerDict(layer);
}

QVariantMap QvCoreUtility::convertRGBLayerXMLToDict(const QString &xml)
{
    return qv::QvCoreDataFormatter::convertRGBLayerXMLToDict(xml);
}

std::optional<QVariantMap> QvCoreUtility::convertRGBLayerXMLToDict(const std::optional<QString> &xml,
                                                                   const std::optional<QString> &uuid)
{
    return qv::QvCoreDataFormatter::convertRGBLayerXMLToDict(xml, uuid);
}

} // namespace qv::updater
