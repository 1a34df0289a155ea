#include "apps/updater/tests/ImportFixture.h"

#include "apps/updater/Documents/QvTierListDocument.h"
#include "engine/storage/layerdoc/QvCoreDataFormatter.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>

namespace qv::updater::testing {

// The fixture's own helpers, named after it: the file shares a unity batch
// with test sources of this namespace.
namespace import_fixture {

QVariantMap mouse(const QString &name)
{
    return {{"name", name}};
}

bool writePlugIn(const QString &folder, int pid, const QString &version, bool underglow)
{
    const QVariantMap effects {{"Ripple", QVariantMap {{"version", version}}},
                               {"Spectrum Cycling", QVariantMap {{"version", version}}}};
    const QVariantMap list {
        {"Default Settings",
         QVariantMap {{"DeviceSettings", QVariantMap {{"DeviceType", "Mouse"}, {"PID", pid}, {"SupportsUnderglowLED", underglow}}},
                      {"Profiles", QVariantList {QVariantMap {{"ProfileName", "Default"},
                                                              {"Lighting", QVariantList {QVariantMap {{"Effect", 4}, {"LEDID", 5}}}}}}}}},
        {"Layer Settings", QVariantMap {{"Effects", effects}}}};
    const QString resources =
        QStringLiteral("%1/%2/%2Configurator.bundle/Contents/Resources").arg(QvDevicePluginsPlistUtilities::pluginsFolder(), folder);
    return QDir().mkpath(resources)
        && qv::PropertyList::writeFile(resources + "/" + folder + ".plist", list, qv::PlistFormat::Xml);
}

} // namespace import_fixture

ImportWorld::ImportWorld()
{
    if (!_tables.isValid() || !_support.isValid())
        return;
    qputenv("QV_APP_SUPPORT_DIR", _support.path().toUtf8());
    const QVariantMap devices {
        {"mouse", QVariantMap {{"2565", import_fixture::mouse("Draxen Pro")}, {"2566", QVariantMap {{"name", "Draxen Mini"}, {"bPID", 2566}}},
                               {"2567", import_fixture::mouse("Draxen Max")}, {"2568", QVariantMap {{"name", "Draxen Lite"}, {"pairedPID", 2565}}}}},
        {"Keyboard", QVariantMap {{"3000", QVariantMap {{"name", "Kestrel"}}}}}};
    const QVariantMap layers {{"LayerCompatibleList", QVariantMap {{"2565", QVariantList {"2566", "2567"}}}},
                              {"LayerCompatibleVersionCheckExceptionList", QVariantMap {{"2565", QVariantList {"2567"}}}}};
    _ok = qv::PropertyList::writeFile(_tables.filePath("devicelist.plist"), devices, qv::PlistFormat::Xml)
       && qv::PropertyList::writeFile(_tables.filePath("prismel-layer-compatibility.plist"), layers, qv::PlistFormat::Xml)
       && qv::PropertyList::writeFile(_tables.filePath("names-manipulation-excluded-devices.plist"), QVariantList {},
                                      qv::PlistFormat::Xml)
       && import_fixture::writePlugIn("DraxenPro", kPro, "3.1", true) && import_fixture::writePlugIn("DraxenMini", kMini, "3.1", false)
       && import_fixture::writePlugIn("DraxenMax", kMax, "3.1", true) && import_fixture::writePlugIn("DraxenLite", kLite, "2.0", false);
    _devices = std::make_unique<QvDeviceInfo>(_tables.path());
}

ImportWorld::~ImportWorld()
{
    qunsetenv("QV_APP_SUPPORT_DIR");
}

QString layerDocument(const QString &uuid, const QString &effect, const QVariantList &keys, bool archiveForm)
{
    const QVariantMap layer {{"uuid", uuid}, {"effect", effect}, {"enabled", 1}, {"Version", 2.0}, {"LayerKeys", keys}};
    return QString::fromUtf8(qv::QvCoreDataFormatter::createXMLDataForRGBLayerDict(
        layer, archiveForm ? qv::QvCoreDataFormatter::LayerDialect::Updater : qv::QvCoreDataFormatter::LayerDialect::Engine));
}

QString tierDocument(const QString &version, const QStringList &layers)
{
    QVariantList tiers;
    for (qsizetype level = 0; level < layers.size(); ++level)
        tiers << QVariantMap {{"level", level}, {"UUID", layers.at(level)}};
    QVariantMap list {{"tiers", tiers}, {"DeviceType", "MOUSE"}, {"PID", 2566}};
    if (!version.isEmpty())
        list.insert("Version", version);
    return QString::fromUtf8(QvTierListDocument::createXMLDataForTierList(list));
}

} // namespace qv::updater::testing
