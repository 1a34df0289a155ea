// Serves a port on a thread of its own and destroys it only after the
// application object, the way a static port ends at exit. Exits 0 once the
// port has stopped and its name is free; hanging is the fault.
#include "engine/core/QvIPCMsgPort.h"
#include "platform/messageport/MessagePortPath.h"

#include <QCoreApplication>
#include <QFileInfo>

int main(int argc, char **argv)
{
    const QString name = QStringLiteral("LatePort");
    std::unique_ptr<QvIPCMsgPort> port;
    {
        QCoreApplication app(argc, argv);
        port = QvIPCMsgPort::initServerWithPortName(name, nullptr);
        if (!port->startDetached())
            return 2;
    }
    port.reset();
    return QFileInfo::exists(qv::MessagePortPath::socketPath(name)) ? 3 : 0;
}
