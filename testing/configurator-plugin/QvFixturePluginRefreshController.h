#pragma once
// The fixture plug-in's controller that takes the lighting list's
// refreshes but not its first setting, as a plug-in built for refreshes
// alone would; each refresh is logged with the list's product ids. Main
// thread.

#include "testing/configurator-plugin/QvFixturePluginController.h"

class QvFixturePluginRefreshController : public QvFixturePluginController
{
    Q_OBJECT

public:
    using QvFixturePluginController::QvFixturePluginController;

    Q_INVOKABLE void refreshManualSyncDeviceListWithList(const QVariantMap &list);
};
