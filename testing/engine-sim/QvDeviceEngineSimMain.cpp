// QvDeviceEngineSim: the device engine program as QvDeviceEngine builds it,
// with one change: the device managers' HID links go to a simulated backend
// whose devices the lines on standard input attach and remove (see
// QvDeviceSimConsole). Discovery, the managers, the port and the dispatch
// are the program's own.
#include "engine/core/QvCoreEngineAppDelegate.h"
#include "engine/core/QvDeviceEngineRunner.h"
#include "engine/devices/QvDeviceLinkServices.h"
#include "Common/QvVendorID.h"
#include "engine/manager/QvDeviceManagerServices.h"
#include "engine/manager/QvProductDeviceManager.h"
#include "testing/engine-sim/QvDeviceSimConsole.h"

#include <QCoreApplication>

#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("QvDeviceEngine"));

    auto backend = std::make_shared<qv::hid::SimulatedHidBackend>();
    QvDeviceLinkBackends links = QvDeviceLinkBackends::production();
    links.hid = backend;

    QvCoreEngineServices services = QvCoreEngineServices::production();
    services.deviceManagerFactory = [links](const QVariantMap &settings, QvCoreEngineAppDelegate *parent,
                                            bool isWired) -> std::unique_ptr<QvDeviceManager> {
        QvDeviceManagerServices managerServices = QvDeviceManagerServices::production();
        installDeviceLinks(managerServices.deviceServices, links);
        managerServices.deviceManagerWithPID = [parent](int productId) -> QvDeviceManager * {
            return parent ? parent->getDeviceManagerWithPID(productId) : nullptr;
        };
        return QvProductDeviceManager::initWithSettings(settings, parent, isWired, std::move(managerServices));
    };

    QvDeviceSimConsole console(backend, links.vendorID, STDIN_FILENO);
    return QvDeviceEngineRunner::run(std::move(services));
}
