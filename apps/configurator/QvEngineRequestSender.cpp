#include "apps/configurator/QvEngineRequestSender.h"

#include "Common/QvCoreUtility.h"
#include "engine/core/EngineMessage.h"
#include "platform/messageport/MessagePortClient.h"

void QvEngineRequestSender::sendRequestToRemotePort(const QVariantMap &request, qint32 messageId,
                                                    const QString &portName)
{
    qv::MessagePortClient port(portName, kSendTimeout);
    if (!port.isValid())
        return;
    const QByteArray payload = QvCoreUtility::convertDictionaryToData(request);
    if (payload.isEmpty())
        return;
    for (const QByteArray &chunk : EngineMessage::chunksForPayload(payload)) {
        // The outcome does not matter: a lost chunk only loses this request.
        (void)port.sendRequest(messageId, chunk, kSendTimeout, kAnswerTimeout);
    }
}
