#pragma once
// What a server port hands on: each reassembled payload, not yet decoded,
// on the thread that runs the port.

#include <QByteArray>

class QvIPCMsgPortDelegate
{
public:
    virtual ~QvIPCMsgPortDelegate() = default;
    // Optional; a delegate that does not override it drops the messages.
    virtual void messageReceivedWithId(qint32 messageId, const QByteArray &data)
    {
        Q_UNUSED(messageId);
        Q_UNUSED(data);
    }
};
