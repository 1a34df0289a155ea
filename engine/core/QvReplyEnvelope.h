#pragma once
// The answer of an engine request handler: {"ResponseMsgPortDict": payload,
// "ResponseMsgPortName": copied from the request, "MessageID": the answer's
// id}. sendBackResponse is the engine delegate's answer path; it may be
// called from any thread.

#include <QVariantMap>

class QvReplyEnvelope
{
public:
    static constexpr char kPayloadKey[] = "ResponseMsgPortDict";
    static constexpr char kPortNameKey[] = "ResponseMsgPortName";
    static constexpr char kMessageIdKey[] = "MessageID";

    // Encodes the payload and sends it one-way to the configurator's reply
    // port, whatever port the request named, with the envelope's message id
    // (0 when it has none). An envelope without a payload sends nothing.
    static void sendBackResponse(const QVariantMap &envelope);
};
