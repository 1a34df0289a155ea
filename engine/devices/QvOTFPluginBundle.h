#pragma once
// A product's on-the-fly plug-in: the library
// "<user application support>/Quorvik/PlugIns/<name>/<name>OTFPlugin.bundle",
// loaded with QPluginLoader when it is a regular file owned by this user or
// by root that neither group nor others may write. The library stays loaded
// for the life of the process. Created by the device object.

#include "engine/devices/QvOTFInterfaceProtocol.h"

#include <QString>

#include <memory>

class QPluginLoader;

class QvOTFPluginBundle
{
public:
    ~QvOTFPluginBundle();

    // Nothing when the product has no bundle, the file is not trusted or is
    // not a plug-in of this contract.
    [[nodiscard]] static std::unique_ptr<QvOTFPluginBundle> load(const QString &productName);
    // The bundle path of a product name; empty for a name that is not a
    // plain file name.
    [[nodiscard]] static QString bundlePath(const QString &productName);
    [[nodiscard]] static bool isTrustedFile(const QString &path);

    [[nodiscard]] QvOTFInterfaceProtocol *plugin() const { return _plugin; }

private:
    QvOTFPluginBundle() = default;

    std::unique_ptr<QPluginLoader> _loader;
    QvOTFInterfaceProtocol *_plugin = nullptr;
};
