#include "engine/core/QvReplyEnvelope.h"

#include "Common/QvCoreUtility.h"
#include "engine/core/EnginePortNames.h"
#include "engine/core/QvIPCMsgPort.h"

void QvReplyEnvelope::sendBackResponse(const QVariantMap &envelope)
{
    const QByteArray data = QvCoreUtility::convertDictionaryToData(envelope.value(QLatin1String(kPayloadKey)));
    bool ok = false;
    qint32 messageId = envelope.value(QLatin1String(kMessageIdKey)).toInt(&ok);
    if (!ok)
        messageId = 0;
    QvIPCMsgPort::sendToPortNamed(QLatin1String(EnginePortNames::kConfiguratorReply), data, messageId);
}
