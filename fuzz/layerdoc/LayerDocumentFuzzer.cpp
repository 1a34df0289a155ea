// The lighting-layer and tier-list readers on arbitrary text.
#include "engine/storage/layerdoc/QvCoreDataFormatter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QVariantMap layer = qv::QvCoreDataFormatter::convertRGBLayerXMLToDict(text);
    // What was read must write and read again.
    (void)qv::QvCoreDataFormatter::convertRGBLayerXMLToDict(
        QString::fromUtf8(qv::QvCoreDataFormatter::createXMLDataForRGBLayerDict(layer)));
    (void)qv::QvCoreDataFormatter::convertCoreDataToRGBLayerDictionary(layer);
    (void)qv::QvCoreDataFormatter::parseXMLDataToRGBTierDict(text, QStringLiteral("U"));
    return 0;
}
