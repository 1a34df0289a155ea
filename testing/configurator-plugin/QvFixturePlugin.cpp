#include "testing/configurator-plugin/QvFixturePlugin.h"

#include "testing/configurator-plugin/QvFixturePluginFullController.h"
#include "testing/configurator-plugin/QvFixturePluginRefreshController.h"

#include "platform/foundation/PropertyList.h"

#include <QFileInfo>

namespace {

// The product's name is the bundle's name without "Configurator.bundle".
QString productOf(const QString &bundlePath)
{
    QString name = QFileInfo(bundlePath).fileName();
    name.chop(int(qstrlen("Configurator.bundle")));
    return name;
}

} // namespace

std::unique_ptr<QvConfiguratorPluginController> QvFixturePlugin::create(const QString &nibName,
                                                                        const QString &bundlePath)
{
    const QString product = productOf(bundlePath);
    const QString list = bundlePath + QStringLiteral("/Contents/Resources/") + product + QStringLiteral(".plist");
    const QVariantMap root = qv::PropertyList::readFile(list).toMap();
    const QVariantMap info = root.value(QStringLiteral("Device Info")).toMap();
    if (info.isEmpty())
        return nullptr;
    const QVariantMap fixture = root.value(QStringLiteral("FixturePlugin")).toMap();
    const QString operations = fixture.value(QStringLiteral("Operations")).toString();
    if (operations == QLatin1String("required"))
        return std::make_unique<QvFixturePluginController>(nibName, bundlePath, info);
    if (operations == QLatin1String("lighting-refresh"))
        return std::make_unique<QvFixturePluginRefreshController>(nibName, bundlePath, info);
    return std::make_unique<QvFixturePluginFullController>(nibName, bundlePath, info);
}
