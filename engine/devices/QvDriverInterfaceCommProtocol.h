#pragma once
// Messages of a kernel-extension link for its delegate (optional; the
// default ignores them). Called on the link's message thread, in arrival
// order.

#include <QByteArrayView>

class QvDriverInterfaceCommProtocol
{
public:
    virtual ~QvDriverInterfaceCommProtocol() = default;

    virtual void messageReceivedFromDriver(QByteArrayView message) { Q_UNUSED(message); }
};
