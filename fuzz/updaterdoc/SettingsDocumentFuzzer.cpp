// The updater's settings-document readers on arbitrary text; what a reader
// gives must write and read again.
#include "apps/updater/Documents/QvCalibrationDocument.h"
#include "apps/updater/Documents/QvDataTrackingService.h"
#include "apps/updater/Documents/QvInterDeviceDocument.h"
#include "apps/updater/Documents/QvMacroDocument.h"
#include "apps/updater/Documents/QvProfileDocument.h"
#include "apps/updater/Documents/QvRGBLayerDocument.h"
#include "apps/updater/Documents/QvTierListDocument.h"

#include <cstddef>
#include <cstdint>

using namespace qv::updater;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto again = [](const QByteArray &document) { return QString::fromUtf8(document); };

    const QVariantMap profile = QvProfileDocument::convertProfileXMLToDict(text, QStringLiteral("U.xml"));
    (void)QvProfileDocument::convertProfileXMLToDict(again(QvProfileDocument::createXMLDataForProfileDict(
        QvProfileDocument::fixedProfileDictWithOriginal(profile))));

    const QVariantMap macro = QvMacroDocument::parseXMLDataToMacroDict(text, QvMacroDocument::Events::Always);
    (void)QvMacroDocument::parseXMLDataToMacroDict(again(QvMacroDocument::createXMLDataForMacro(macro)));
    (void)QvMacroDocument::convertEventsArrayToXML(macro.value(QStringLiteral("event")).toList());

    const QVariantMap function = QvInterDeviceDocument::parseXMLDataToInterDeviceDict(text);
    (void)QvInterDeviceDocument::parseXMLDataToInterDeviceDict(
        again(QvInterDeviceDocument::createXMLDataForInterDevice(function)));

    const QVariantMap calibrations = QvCalibrationDocument::convertCalibrationXMLToDict(text);
    (void)QvCalibrationDocument::convertCalibrationXMLToDict(
        again(QvCalibrationDocument::createXMLDataForCalibrationList(calibrations)));

    const QVariantMap tiers = QvTierListDocument::parseXMLDataToRGBTierDict(
        text, QStringLiteral("T"), {QStringLiteral("L1")});
    (void)QvTierListDocument::parseXMLDataToRGBTierDict(again(QvTierListDocument::createXMLDataForTierList(tiers)),
                                                        QStringLiteral("T"));

    const QVariantMap layer = QvRGBLayerDocument::parseXMLDataToRGBLayerDict(text, QStringLiteral("L"));
    (void)QvRGBLayerDocument::parseXMLDataToRGBLayerDict(again(QvRGBLayerDocument::createXMLDataForRGBLayer(layer)),
                                                         QStringLiteral("L"));

    const QvDataTrackingService service;
    const QVariantMap statistics = service.dictForDataXML(text);
    (void)service.dictForDataXML(again(service.xmlDataForDataDict(statistics).value_or(QByteArray())));
    return 0;
}
