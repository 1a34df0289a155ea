#include "apps/updater/Components/QvComponentGroups.h"
#include "apps/updater/Components/QvComponentVersion.h"
#include "apps/updater/Components/QvComponentsUpdateMgrDelegate.h"
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace QvComponentGroupsTests {
namespace {

using namespace qv::updater;

struct VersionCase
{
    const char *offered;
    const char *installed;
    bool newer;
};

void PrintTo(const VersionCase &c, std::ostream *out)
{
    *out << '"' << c.offered << "\" against \"" << c.installed << '"';
}

class ComponentVersionRule : public testing::TestWithParam<VersionCase>
{
};

TEST_P(ComponentVersionRule, ComparesOnlyTheInstalledParts)
{
    const VersionCase &c = GetParam();
    EXPECT_EQ(QvComponentVersion::serverShouldBeDeployed(QString::fromLatin1(c.offered),
                                                         QString::fromLatin1(c.installed)),
              c.newer)
        << c.offered << " against " << c.installed;
}

INSTANTIATE_TEST_SUITE_P(UpdaterComponents, ComponentVersionRule,
                         testing::Values(VersionCase{"1.2.3", "1.2", false}, VersionCase{"1.2", "1.2.3", false},
                                         VersionCase{"1.3", "1.2.9", true}, VersionCase{"1.10", "1.9", true},
                                         VersionCase{"01.2", "1.2", false}, VersionCase{"", "1.0", false},
                                         VersionCase{"2", "1.9.9", true}, VersionCase{"1.0.1", "0.0.0", true},
                                         VersionCase{"1.2", "1.3", false}, VersionCase{"99999999999", "1", true}));

// A delegate with fixed installed groups and connected products.
class FakeDelegate : public QvComponentsUpdateMgrDelegate
{
public:
    QVariantList installed;
    QStringList connected;
    QStringList bluetooth;
    QVariantMap addOns;
    int notified = 0;

    QVariantList getInstalledGroupVersion() override { return installed; }
    bool checkifconnected(const QString &name) override { return connected.contains(name); }
    void notifyUIForSWUpdates() override { ++notified; }
    QVariantMap supportedAddOnsBasedOnConnectedProducts() override { return addOns; }
    bool checkifconnectedUsingBluetooth(const QString &name) override { return bluetooth.contains(name); }
};

QVariantMap module(const QString &name, const QString &version, const QString &size = QStringLiteral("10"))
{
    return {{QStringLiteral("Name"), name},
            {QStringLiteral("PackageVersion"), version},
            {QStringLiteral("FileSize"), size},
            {QStringLiteral("DownloadURL"),
             QStringLiteral("https://example.invalid/") + name + QStringLiteral(".pkg")}};
}

class UpdaterComponentGroups : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QVariantMap list{
            {QStringLiteral("Core Components"),
             QVariantMap{{QStringLiteral("QuorvikVelmora"), QVariantList{dir.filePath(QStringLiteral("Velmora.app"))}},
                         {QStringLiteral("QuorvikHid"), QVariantList{dir.filePath(QStringLiteral("Hid.kext"))}}}},
            {QStringLiteral("Core Components Bundle Identifier"),
             QVariantMap{{QStringLiteral("QuorvikVelmora"), QStringLiteral("com.quorvik.velmora")},
                         {QStringLiteral("QuorvikHid"), QStringLiteral("com.quorvik.hid")}}}};
        ASSERT_TRUE(qv::PropertyList::writeFile(dir.filePath(QStringLiteral("QvComponentList")), list,
                                                qv::PlistFormat::Xml));
        groups = std::make_unique<QvComponentGroups>(
            &delegate, QvComponentGroups::Places{dir.filePath(QStringLiteral("QvComponentList")), dir.path()});
    }

    void writeBundle(const QString &path, const QVariantMap &info)
    {
        ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/Contents")));
        ASSERT_TRUE(qv::PropertyList::writeFile(path + QStringLiteral("/Contents/Info.plist"), info,
                                                qv::PlistFormat::Xml));
    }

    QVariantMap group(const QString &name) const { return groups->currentComponentGroups().value(name).toMap(); }

    QTemporaryDir dir;
    FakeDelegate delegate;
    std::unique_ptr<QvComponentGroups> groups;
};

TEST_F(UpdaterComponentGroups, ConfiguratorModulesNameTheirGroupAndTheBareWordIsIgnored)
{
    groups->groupProductGetReply({{QStringLiteral("SkarnConfigurator"), module(QStringLiteral("SkarnConfigurator"),
                                                                               QStringLiteral("2.4.1"))},
                                  {QStringLiteral("Configurator"), module(QStringLiteral("Configurator"),
                                                                          QStringLiteral("9.9"))}});
    const QVariantMap skarn = group(QStringLiteral("Quorvik Skarn"));
    EXPECT_EQ(skarn.value(QStringLiteral("Version")).toString(), QStringLiteral("2.4"));
    EXPECT_TRUE(skarn.value(QStringLiteral("component")).toMap().contains(QStringLiteral("SkarnConfigurator")));
    EXPECT_TRUE(skarn.value(QStringLiteral("PELLUX_NEW_UPDATE_FLAG")).toBool()); // offered, not installed
    EXPECT_EQ(groups->currentComponentGroups().size(), 1);
    EXPECT_EQ(delegate.notified, 1);
}

TEST_F(UpdaterComponentGroups, ASecondReplyAddsComponentsAndKeepsTheFirstVersion)
{
    groups->groupProductGetReply(
        {{QStringLiteral("SkarnConfigurator"), module(QStringLiteral("SkarnConfigurator"), QStringLiteral("2.4.1"))}});
    groups->groupProductGetReply(
        {{QStringLiteral("SkarnConfigurator"), module(QStringLiteral("SkarnConfigurator"), QStringLiteral("3.0.0"))},
         {QStringLiteral("SkarnOTFPlugin"), module(QStringLiteral("SkarnOTFPlugin"), QStringLiteral("1.0"))}});
    const QVariantMap skarn = group(QStringLiteral("Quorvik Skarn"));
    EXPECT_EQ(skarn.value(QStringLiteral("Version")).toString(), QStringLiteral("2.4"));
    const QVariantMap components = skarn.value(QStringLiteral("component")).toMap();
    EXPECT_EQ(components.size(), 2);
    EXPECT_EQ(components.value(QStringLiteral("SkarnConfigurator")).toMap().value(QStringLiteral("Version")),
              QStringLiteral("3.0.0"));
}

TEST_F(UpdaterComponentGroups, AnInstalledGroupWithNothingNewerIsNoUpdateAndKeepsOnlyWhatItLacks)
{
    delegate.installed = {QVariantMap{
        {QStringLiteral("Name"), QStringLiteral("Quorvik Skarn")},
        {QStringLiteral("Version"), QStringLiteral("2.4")},
        {QStringLiteral("component"),
         QVariantList{QVariantMap{{QStringLiteral("Name"), QStringLiteral("SkarnConfigurator")},
                                  {QStringLiteral("Version"), QStringLiteral("2.4.1")}},
                      QVariantMap{{QStringLiteral("Name"), QStringLiteral("SkarnOTFPlugin")},
                                  {QStringLiteral("Version"), QStringLiteral("1.5")}}}}}};
    groups->groupProductGetReply(
        {{QStringLiteral("SkarnConfigurator"), module(QStringLiteral("SkarnConfigurator"), QStringLiteral("2.4.1"))},
         {QStringLiteral("SkarnOTFPlugin"), module(QStringLiteral("SkarnOTFPlugin"), QStringLiteral("1.4"))},
         {QStringLiteral("SkarnResources"), module(QStringLiteral("SkarnExtra"), QStringLiteral("1.0"))},
         {QStringLiteral("ProductName"), QStringLiteral("Quorvik Skarn")}});
    const QVariantMap skarn = group(QStringLiteral("Quorvik Skarn"));
    EXPECT_FALSE(skarn.value(QStringLiteral("PELLUX_NEW_UPDATE_FLAG")).toBool());
    EXPECT_TRUE(skarn.contains(QStringLiteral("PELLUX_NEW_UPDATE_FLAG")));
    EXPECT_EQ(skarn.value(QStringLiteral("component")).toMap().keys(), QStringList{QStringLiteral("SkarnExtra")});

    // One newer component makes it an update, from the installed version to the offered one.
    groups->groupProductGetReply(
        {{QStringLiteral("SkarnConfigurator"), module(QStringLiteral("SkarnConfigurator"), QStringLiteral("2.5.0"))}});
    const QVariantMap updated = group(QStringLiteral("Quorvik Skarn"));
    EXPECT_TRUE(updated.value(QStringLiteral("PELLUX_NEW_UPDATE_FLAG")).toBool());
    EXPECT_EQ(updated.value(QStringLiteral("Version")).toString(), QStringLiteral("2.4"));
}

TEST_F(UpdaterComponentGroups, CoreScanReadsBundlesAndMissingOnesAsZero)
{
    writeBundle(dir.filePath(QStringLiteral("Velmora.app")),
                {{QStringLiteral("CFBundleVersion"), QStringLiteral("4.2.7")},
                 {QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.quorvik.velmora")}});
    const QVariantMap core = groups->registerCoreComponentsInstalled();
    EXPECT_EQ(core.value(QStringLiteral("Name")).toString(), QStringLiteral("Quorvik Velmora"));
    EXPECT_EQ(core.value(QStringLiteral("Version")).toString(), QStringLiteral("4.2"));
    QMap<QString, QString> versions;
    for (const QVariant &record : core.value(QStringLiteral("component")).toList())
        versions.insert(record.toMap().value(QStringLiteral("Name")).toString(),
                        record.toMap().value(QStringLiteral("Version")).toString());
    EXPECT_EQ(versions.value(QStringLiteral("QuorvikVelmora")), QStringLiteral("4.2.7"));
    EXPECT_EQ(versions.value(QStringLiteral("QuorvikHid")), QStringLiteral("0.0.0"));
    EXPECT_TRUE(groups->isACoreComponent(QStringLiteral("QuorvikHid")));
}

TEST_F(UpdaterComponentGroups, PlugInScanGroupsAProductFolder)
{
    writeBundle(dir.filePath(QStringLiteral("Quorvik/PlugIns/Skarn/SkarnConfigurator.bundle")),
                {{QStringLiteral("CFBundleVersion"), QStringLiteral("2.4.1")},
                 {QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.quorvik.skarn")}});
    const QVariantList found = groups->registerProductPluginGroups();
    ASSERT_EQ(found.size(), 1);
    const QVariantMap skarn = found.first().toMap();
    EXPECT_EQ(skarn.value(QStringLiteral("Name")).toString(), QStringLiteral("Quorvik Skarn"));
    EXPECT_EQ(skarn.value(QStringLiteral("Version")).toString(), QStringLiteral("2.4"));
}

TEST_F(UpdaterComponentGroups, FirmwareEntriesOnlyForDevicesConnectedByCable)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Quorvik/.Extras/QvFW"))));
    const auto entry = [](const char *name) {
        return QVariantMap{{QStringLiteral("ProductName"), QString::fromLatin1(name)},
                           {QStringLiteral("Server version"), QStringLiteral("1.3")},
                           {QStringLiteral("Device version"), QStringLiteral("1.2")}};
    };
    ASSERT_TRUE(qv::PropertyList::writeFile(dir.filePath(QStringLiteral("Quorvik/.Extras/QvFW/QvFwMgr.plist")),
                                            QVariantMap{{QStringLiteral("4660"), entry("Skarn")},
                                                        {QStringLiteral("4661"), entry("Mirrel")},
                                                        {QStringLiteral("4662"), entry("Dravecoil")}},
                                            qv::PlistFormat::Xml));
    delegate.connected = {QStringLiteral("Skarn"), QStringLiteral("Mirrel")};
    delegate.bluetooth = {QStringLiteral("Mirrel")};
    EXPECT_EQ(groups->getFWUpdates(), 0);
    const QVariantMap skarn = group(QStringLiteral("Skarn Firmware"));
    EXPECT_TRUE(skarn.value(QStringLiteral("PELLUX_NEW_UPDATE_FLAG")).toBool());
    EXPECT_EQ(skarn.value(QStringLiteral("ProductID")).toString(), QStringLiteral("4660"));
    EXPECT_FALSE(groups->currentComponentGroups().contains(QStringLiteral("Mirrel Firmware")));
    EXPECT_FALSE(groups->currentComponentGroups().contains(QStringLiteral("Dravecoil Firmware")));
    groups->removeDeviceFWInList(QStringLiteral("Skarn"));
    EXPECT_TRUE(groups->currentComponentGroups().isEmpty());
}

TEST_F(UpdaterComponentGroups, NewDeviceDownloadList)
{
    groups->set_newDeviceUpdatePending(true);
    qint32 total = 0;
    EXPECT_FALSE(groups->getDownloadablesFromGetProduct(
        {{QStringLiteral("SkarnConfigurator"), module(QStringLiteral("SkarnConfigurator"), QStringLiteral("1.0"))}},
        0x1234, total));
    EXPECT_TRUE(groups->_newDeviceUpdatePending());
    EXPECT_EQ(total, 0);

    groups->addNewDeviceUpdate(
        {{QStringLiteral("PELLUX_DEVICE_TO_UPDATE_DICT"),
          QVariantMap{{QStringLiteral("SkarnConfigurator"), module(QStringLiteral("SkarnConfigurator"), "1.0", "5")},
                      {QStringLiteral("SkarnOldDeviceUninstaller"),
                       module(QStringLiteral("SkarnOldDeviceUninstaller"), "1.0", "7")}}}},
        0x1234);
    const auto list = groups->getDownloadablesFromGetProduct(
        {{QStringLiteral("QuorvikHid"), module(QStringLiteral("QuorvikHid"), "1.0", "100")}}, 0x1234, total);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3);
    EXPECT_EQ(list->first().toMap().value(QStringLiteral("Name")), QStringLiteral("SkarnOldDeviceUninstaller"));
    EXPECT_EQ(list->at(1).toMap().value(QStringLiteral("Name")), QStringLiteral("QuorvikHid"));
    EXPECT_EQ(total, 112);
    EXPECT_FALSE(groups->_newDeviceUpdatePending());
}

} // namespace
} // namespace QvComponentGroupsTests
