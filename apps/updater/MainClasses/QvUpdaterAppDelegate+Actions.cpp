// The actions of the updater's own windows and status menu: each becomes a
// main-controller operation, most through managePelluxServices with the
// action's data followed by the operation number.
#include "apps/updater/LoginResources/QvLoginNavigationController.h"
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"

namespace qv::updater {

namespace {

struct ServiceAction
{
    int action;
    int operation;
};

// The actions that go to managePelluxServices, and its operation for each.
constexpr ServiceAction kServiceActions[] = {{0, 2}, {1, 1}, {2, 18}, {3, 4}, {9, 1000}};

} // namespace

void QvUpdaterAppDelegate::resetLoginData()
{
    if (_myNavigationController)
        _myNavigationController->clearLoginData();
}

void QvUpdaterAppDelegate::actionFromUI(int action, const QVariant &data)
{
    QvUpdaterMainController *controller = _mainController.get();
    if (!controller)
        return;
    for (const ServiceAction &entry : kServiceActions) {
        if (entry.action != action)
            continue;
        if (action == 1)
            controller->_didLogin = true;
        else if (action == 2)
            resetLoginData();
        // Without data the request is incomplete, and the dispatcher drops it.
        QVariantList request;
        if (data.isValid())
            request.append(data);
        request.append(entry.operation);
        controller->managePelluxServices(request);
        return;
    }
    switch (action) {
    case 17: (void)relaunch(); break;
    case 21:
    case 24: controller->updateLauncher(); break;
    case 27: controller->installAllUpdatesActionFromConfigurator(); break;
    case 28: controller->menuSettingModified(data); break;
    default: break;
    }
}

} // namespace qv::updater
