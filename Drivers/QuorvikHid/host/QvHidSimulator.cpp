// QvHidSimulator: starts the driver classes on the simulated devices of a
// fixture table and prints, for each product and interface, the endpoints
// that were created.
//   QvHidSimulator BUNDLE.plist FIXTURE.plist

#include "Drivers/QuorvikHid/host/QvHidSimulation.h"
#include "platform/foundation/PropertyList.h"
#include "platform/kernel/IOKernelThread.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: QvHidSimulator BUNDLE.plist FIXTURE.plist\n");
        return 2;
    }
    QString error;
    auto bundle = qv::QvHidBundle::load(QString::fromLocal8Bit(argv[1]), &error);
    if (!bundle) {
        std::fprintf(stderr, "QvHidSimulator: %s\n", qPrintable(error));
        return 1;
    }
    const QVariantMap fixture = qv::PropertyList::readFile(QString::fromLocal8Bit(argv[2]), &error).toMap();
    if (fixture.isEmpty()) {
        std::fprintf(stderr, "QvHidSimulator: %s: %s\n", argv[2], qPrintable(error));
        return 1;
    }
    auto lines = qv::QvHidSimulation::run(*bundle, fixture, &error);
    if (!lines) {
        std::fprintf(stderr, "QvHidSimulator: %s\n", qPrintable(error));
        return 1;
    }
    for (const auto &line : *lines)
        std::printf("%s\n", line.c_str());
    qv::kernel::IOKernelThread::waitForAll(std::chrono::seconds(5));
    return 0;
}
