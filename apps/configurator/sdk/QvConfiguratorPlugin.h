#pragma once
// The entry point of a device configurator plug-in library: the object that
// the library declares with Q_PLUGIN_METADATA(IID QvConfiguratorPlugin_iid)
// and that makes the product's controller from the nib name ("ProductView")
// and the bundle's path. The library lies at
// "<N>Configurator.bundle/Contents/Linux/lib<N>Configurator.so". Main thread.

#include "apps/configurator/sdk/QvConfiguratorPluginController.h"

#include <QString>
#include <QtPlugin>

#include <memory>

#define QvConfiguratorPlugin_iid "com.quorvik.QvConfiguratorPlugin/1"

class QvConfiguratorPlugin
{
public:
    static constexpr char kIid[] = QvConfiguratorPlugin_iid;
    static constexpr char kNibName[] = "ProductView";

    virtual ~QvConfiguratorPlugin() = default;

    // The controller of the bundle's product; null when it cannot be made.
    virtual std::unique_ptr<QvConfiguratorPluginController> create(const QString &nibName,
                                                                   const QString &bundlePath) = 0;
};

Q_DECLARE_INTERFACE(QvConfiguratorPlugin, QvConfiguratorPlugin_iid)
