// qv-devinfo <pid> [edition]: what the installed device tables say about a product.

#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/devinfo/QvDevInfoPrinter.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return qv::updater::QvDevInfoPrinter::run(QCoreApplication::arguments().mid(1),
                                              qv::updater::QvDeviceInfo::sharedDeviceInfo(), out, err);
}
