#include "apps/updater/Documents/QvRGBLayerDocument.h"

#include "apps/updater/Documents/QvDocumentXml.h"
#include "engine/storage/layerdoc/QvCoreDataFormatter.h"

namespace qv::updater {

using Formatter = qv::QvCoreDataFormatter;

QByteArray QvRGBLayerDocument::createXMLDataForRGBLayer(const QVariantMap &layer)
{
    return Formatter::createXMLDataForRGBLayerDict(layer, Formatter::LayerDialect::Updater);
}

std::optional<QString> QvRGBLayerDocument::createXMLForRGBLayer(const QVariantMap &layer)
{
    return QvDocumentXml::base64(createXMLDataForRGBLayer(layer));
}

QVariantMap QvRGBLayerDocument::parseXMLDataToRGBLayerDict(const QString &xml, const std::optional<QString> &uuid)
{
    return Formatter::convertRGBLayerXMLToDict(xml, uuid, Formatter::LayerDialect::Updater).value_or(QVariantMap());
}

} // namespace qv::updater
