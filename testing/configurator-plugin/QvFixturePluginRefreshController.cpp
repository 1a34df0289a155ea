#include "testing/configurator-plugin/QvFixturePluginRefreshController.h"

#include <QStringList>

void QvFixturePluginRefreshController::refreshManualSyncDeviceListWithList(const QVariantMap &list)
{
    log(QStringLiteral("refreshManualSyncDeviceListWithList ") + QStringList(list.keys()).join(u','));
}
