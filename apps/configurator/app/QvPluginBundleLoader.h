#pragma once
// Opens the device configurator plug-in of an installed product: the library
// "<N>/<N>Configurator.bundle/Contents/Linux/lib<N>Configurator.so" of the
// plug-in folder, loaded with QPluginLoader only when it is a regular file
// inside its product's folder (no link leading out), owned by this user or
// root, writable by nobody else, and declares the plug-in contract's IID;
// its factory then makes the product's controller. The libraries stay loaded
// for the run. Main thread.

#include "apps/configurator/sdk/QvConfiguratorPluginController.h"

#include <QString>

#include <memory>
#include <vector>

class QPluginLoader;

class QvPluginBundleLoader
{
public:
    QvPluginBundleLoader();
    ~QvPluginBundleLoader();
    QvPluginBundleLoader(const QvPluginBundleLoader &) = delete;
    QvPluginBundleLoader &operator=(const QvPluginBundleLoader &) = delete;

    struct Result
    {
        std::unique_ptr<QvConfiguratorPluginController> controller; // null on failure
        QString bundlePath;
        QString failure; // why there is no controller
    };

    [[nodiscard]] static QString libraryPath(const QString &product);
    // Why the library may not be loaded; empty when it may.
    [[nodiscard]] static QString checkLibrary(const QString &product);

    Result load(const QString &product);

private:
    std::vector<std::unique_ptr<QPluginLoader>> mLoaders;
};
