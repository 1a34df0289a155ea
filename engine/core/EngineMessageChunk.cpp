#include "engine/core/EngineMessageChunk.h"

#include "platform/foundation/PropertyList.h"

#include <QVariantMap>

QByteArray EngineMessageChunk::encode(QByteArrayView slice, Flag flag)
{
    const QVariantMap chunk {
        {QLatin1String(kDataKey), slice.toByteArray()},
        {QLatin1String(kFlagKey), qint64(flag)},
    };
    return qv::PropertyList::toBinary(chunk);
}

EngineMessageChunk EngineMessageChunk::decode(QByteArrayView bytes)
{
    EngineMessageChunk chunk;
    const QVariantMap map = qv::PropertyList::decodeMap(bytes);
    const QVariant data = map.value(QLatin1String(kDataKey));
    if (data.metaType().id() == QMetaType::QByteArray)
        chunk.data = data.toByteArray();
    const QVariant flag = map.value(QLatin1String(kFlagKey));
    switch (flag.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        chunk.flag = flag.toLongLong();
        break;
    default:
        break;
    }
    return chunk;
}
