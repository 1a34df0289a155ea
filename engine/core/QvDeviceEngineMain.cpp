// QvDeviceEngine: the device engine, a background program of the user's
// session.
#include "engine/core/QvDeviceEngineRunner.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("QvDeviceEngine"));
    return QvDeviceEngineRunner::run(QvCoreEngineServices::production());
}
