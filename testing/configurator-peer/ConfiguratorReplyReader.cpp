#include "testing/configurator-peer/ConfiguratorReplyReader.h"

#include "platform/foundation/PropertyList.h"

namespace {

bool isInteger(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

void ConfiguratorReplyReader::note(const QString &what)
{
    m_violations.append(QStringLiteral("chunk %1: %2").arg(m_chunks).arg(what));
}

void ConfiguratorReplyReader::reset()
{
    m_buffer.clear();
    m_inMessage = false;
    m_chunks = 0;
    m_violations.clear();
}

std::optional<ConfiguratorReplyReader::Delivery> ConfiguratorReplyReader::addChunk(qint32 messageId,
                                                                                  QByteArrayView bytes)
{
    ++m_chunks;
    qv::PlistFormat format = qv::PlistFormat::Binary;
    const QVariant decoded = qv::PropertyList::decode(bytes, nullptr, &format);
    if (decoded.metaType().id() != QMetaType::QVariantMap) {
        note(QStringLiteral("not a dictionary"));
        return std::nullopt;
    }
    if (format != qv::PlistFormat::Binary)
        note(QStringLiteral("not a binary property list"));
    const QVariantMap chunk = decoded.toMap();
    const QStringList keys = chunk.keys();
    if (keys != QStringList {QStringLiteral("qvcontflag"), QStringLiteral("qvdata")})
        note(QStringLiteral("keys %1").arg(keys.join(u',')));

    const QVariant data = chunk.value(QStringLiteral("qvdata"));
    const QVariant flagValue = chunk.value(QStringLiteral("qvcontflag"));
    if (data.metaType().id() != QMetaType::QByteArray)
        note(QStringLiteral("qvdata is not data"));
    if (!isInteger(flagValue)) {
        note(QStringLiteral("qvcontflag is not an integer"));
        return std::nullopt;
    }
    const qint64 flag = flagValue.toLongLong();
    const QByteArray slice = data.toByteArray();

    switch (flag) {
    case 2:
        if (m_inMessage)
            note(QStringLiteral("a new message began inside another"));
        if (slice.size() != kSliceSize)
            note(QStringLiteral("first slice of %1 bytes").arg(slice.size()));
        m_buffer = slice;
        m_inMessage = true;
        return std::nullopt;
    case 1:
        if (!m_inMessage)
            note(QStringLiteral("a middle chunk outside a message"));
        if (slice.size() != kSliceSize)
            note(QStringLiteral("middle slice of %1 bytes").arg(slice.size()));
        m_buffer.append(slice);
        return std::nullopt;
    case 0: {
        if (slice.isEmpty() || slice.size() > kSliceSize)
            note(QStringLiteral("last slice of %1 bytes").arg(slice.size()));
        m_buffer.append(slice);
        Delivery delivery;
        delivery.messageId = messageId;
        delivery.payload.swap(m_buffer);
        m_inMessage = false;
        const QVariant payload = qv::PropertyList::decode(delivery.payload);
        delivery.isDictionary = payload.metaType().id() == QMetaType::QVariantMap;
        delivery.dictionary = payload.toMap();
        return delivery;
    }
    default:
        note(QStringLiteral("flag %1").arg(flag));
        return std::nullopt;
    }
}
