#pragma once
// The entry point of the fixture configurator plug-in library: makes the
// controller of the bundle's product, with every optional operation or with
// the required ones only, as the product list's "FixturePlugin" /
// "Operations" says ("all" or "required"; "all" when absent). Main thread.

#include "apps/configurator/sdk/QvConfiguratorPlugin.h"

#include <QObject>

class QvFixturePlugin : public QObject, public QvConfiguratorPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QvConfiguratorPlugin_iid)
    Q_INTERFACES(QvConfiguratorPlugin)

public:
    std::unique_ptr<QvConfiguratorPluginController> create(const QString &nibName, const QString &bundlePath) override;
};
