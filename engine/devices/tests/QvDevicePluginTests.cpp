// The on-the-fly plug-in (loaded only from a trusted file) and the calls
// that go to it, and the battery warning through the notification presenter.
#include "engine/devices/QvOTFInterfaceProtocol.h"
#include "engine/devices/QvOTFPluginBundle.h"
#include "engine/devices/tests/DeviceTestSupport.h"

#include "platform/foundation/DistributedNotificationCenter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class QvDevicePluginTest : public DeviceTest
{
protected:
    QTemporaryDir root;
    QByteArray savedRoot = qgetenv("QV_APP_SUPPORT_DIR");

    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        qputenv("QV_APP_SUPPORT_DIR", QFile::encodeName(root.path()));
    }
    void TearDown() override
    {
        if (savedRoot.isNull())
            qunsetenv("QV_APP_SUPPORT_DIR");
        else
            qputenv("QV_APP_SUPPORT_DIR", savedRoot);
    }

    // Installs the test plug-in as the product's bundle with the given mode.
    QString install(const QString &name, mode_t mode)
    {
        const QString path = QvOTFPluginBundle::bundlePath(name);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QStringLiteral(QV_TEST_OTF_PLUGIN), path));
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return path;
    }

    std::shared_ptr<QvDevice> deviceNamed(const QString &name)
    {
        std::shared_ptr<QvDevice> device =
            QvDevice::initWithPID(freshProductID(), name, "Mouse", QVariantMap(), &delegate, links.services());
        device->setParent(&manager);
        return device;
    }

    static QStringList pluginCalls(const QvDevice &device)
    {
        const QObject *object = dynamic_cast<const QObject *>(device.otfPlugin());
        return object ? object->property("calls").toStringList() : QStringList();
    }
};

TEST_F(QvDevicePluginTest, BundleLivesUnderTheProductNameWithoutBlanks)
{
    const QString path = install("OrrinPro", 0755);
    EXPECT_EQ(path, root.path() + "/Quorvik/PlugIns/OrrinPro/OrrinProOTFPlugin.bundle");
    std::shared_ptr<QvDevice> device = deviceNamed("Orrin Pro");
    ASSERT_NE(device->otfPlugin(), nullptr);

    device->stageUP(true);
    device->setDPIX(1600);
    device->sensitivityUP(false);
    EXPECT_EQ(device->currentDPIX(), 800);
    EXPECT_EQ(delegate.events(), QStringList {"sensitivityUp(false, 800, 400)"});

    attach(*device);
    device->deviceRemovedWithPID(device->productID());
    EXPECT_EQ(pluginCalls(*device), QStringList({"stageUP(1)", "setDPIX(1600)", "sensitivityUP(0)", "restoreDPI"}));
}

struct TrustCase
{
    friend void PrintTo(const TrustCase &row, std::ostream *os) { *os << row.name; }
    const char *name;
    mode_t mode;
    bool loaded;
};

class QvDevicePluginTrustTest : public QvDevicePluginTest, public ::testing::WithParamInterface<TrustCase>
{
};

TEST_P(QvDevicePluginTrustTest, LoadsOnlyFilesOthersCannotWrite)
{
    const TrustCase &row = GetParam();
    const QString name = QStringLiteral("Trust%1").arg(row.name);
    install(name, row.mode);
    EXPECT_EQ(QvOTFPluginBundle::isTrustedFile(QvOTFPluginBundle::bundlePath(name)), row.loaded);
    EXPECT_EQ(deviceNamed(name)->otfPlugin() != nullptr, row.loaded);
}

INSTANTIATE_TEST_SUITE_P(Rows, QvDevicePluginTrustTest,
                         ::testing::Values(TrustCase {"OwnerOnly", 0700, true}, TrustCase {"Readable", 0755, true},
                                           TrustCase {"GroupWritable", 0775, false},
                                           TrustCase {"WorldWritable", 0757, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(QvDevicePluginTest, NoPluginForMissingFilesOddNamesOrOtherLibraries)
{
    EXPECT_EQ(deviceNamed("Nobody")->otfPlugin(), nullptr);
    EXPECT_TRUE(QvOTFPluginBundle::bundlePath("../Escape").isEmpty());
    EXPECT_TRUE(QvOTFPluginBundle::bundlePath("..").isEmpty());
    EXPECT_TRUE(QvOTFPluginBundle::bundlePath("").isEmpty());

    const QString path = QvOTFPluginBundle::bundlePath("NotAPlugin");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    EXPECT_EQ(deviceNamed("NotAPlugin")->otfPlugin(), nullptr);

    // Without a plug-in every call does nothing and the getters answer 0.
    std::shared_ptr<QvDevice> device = deviceNamed("Nobody");
    device->sensitivityUP(true);
    device->showDPI();
    EXPECT_EQ(device->currentDPIY(), 0);
    EXPECT_TRUE(device->getUpdatedProfile().isEmpty());
    EXPECT_TRUE(delegate.events().isEmpty());
}

TEST_F(QvDevicePluginTest, PluginMinimumBoundsTheBrightness)
{
    install("Dimmable", 0755);
    std::shared_ptr<QvDevice> device = deviceNamed("Dimmable");
    QObject *plugin = dynamic_cast<QObject *>(device->otfPlugin());
    ASSERT_NE(plugin, nullptr);
    plugin->setProperty("minBrightness", 10);

    device->setLogoBrightness(12);
    device->deviceBrightnessUp(false);
    EXPECT_EQ(device->logoBrightness(), 10);
    EXPECT_EQ(delegate.events().size(), 1);
    device->deviceBrightnessUp(false);
    EXPECT_EQ(device->logoBrightness(), 10);
    EXPECT_EQ(delegate.events().size(), 1);
}

TEST_F(QvDevicePluginTest, GameLogoChangeComparesWithThePluginProfile)
{
    install("Logo", 0755);
    std::shared_ptr<QvDevice> device = deviceNamed("Logo");
    const auto lighting = [](bool enabled) {
        return QVariantList {QVariantMap {{"LEDID", 1}, {"Enabled", true}},
                             QVariantMap {{"LEDID", 18}, {"Enabled", enabled}}};
    };
    device->setCurrentProfile({{"Lighting", lighting(true)}});
    const auto requestWith = [](const QVariantList &l) {
        return QVariantMap {{"DeviceSettingsDictionary", QVariantMap {{"Lighting", l}}}};
    };
    EXPECT_FALSE(device->hasGameLogoChanged(requestWith(lighting(true)))); // equal: no change
    EXPECT_TRUE(device->hasGameLogoChanged(requestWith(lighting(false))));
    EXPECT_FALSE(device->hasGameLogoChanged(requestWith({QVariantMap {{"LEDID", 1}, {"Enabled", false}}})));
}

struct WarningCase
{
    friend void PrintTo(const WarningCase &row, std::ostream *os) { *os << row.name; }
    const char *name;
    int type;
    QString title;
    QString text;
};

class QvDeviceBatteryWarningTest : public DeviceTest, public ::testing::WithParamInterface<WarningCase>
{
};

TEST_P(QvDeviceBatteryWarningTest, PostsTheWarningForThePresenter)
{
    const WarningCase &row = GetParam();
    QTemporaryDir folder;
    const QString marker = folder.filePath("launched");
    const QString presenter = folder.filePath("presenter");
    QFile script(presenter);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    links.notificationPresenterPath = presenter;
    std::shared_ptr<QvDevice> device = makeDevice(freshProductID());

    qv::DistributedNotificationCenter &center = qv::DistributedNotificationCenter::defaultCenter();
    ASSERT_TRUE(center.isConnected());
    QList<QVariantMap> received;
    const qv::ObserverId id = center.addObserver(
        "QvVelmoraNotification", [&](const qv::Notification &n) {
            if (n.sender == center.uniqueName()) // tests in other processes post too
                received.append(n.userInfo);
        });

    device->showMicNotification(row.type, "Orrin Pro");
    const QDeadlineTimer deadline(5000);
    while (received.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    center.removeObserver(id);

    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first(), (QVariantMap {{"QvVelmoraNotificationTitle", row.title},
                                              {"QvVelmoraNotificationText", row.text}}));
    while (!QFile::exists(marker) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(QFile::exists(marker));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QvDeviceBatteryWarningTest,
    ::testing::Values(WarningCase {"Low", 1, "Low Battery", "Please charge your Orrin Pro"},
                      WarningCase {"Critical", 2, "Critical Battery", "Your Orrin Pro will power off unless recharged soon"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DeviceTest, BatteryWarningOfOtherTypesOrWithoutPresenterProgram)
{
    links.notificationPresenterPath = "/nonexistent/presenter";
    std::shared_ptr<QvDevice> device = makeDevice(freshProductID());
    qv::DistributedNotificationCenter &center = qv::DistributedNotificationCenter::defaultCenter();
    QStringList texts;
    const qv::ObserverId id = center.addObserver("QvVelmoraNotification", [&](const qv::Notification &n) {
        if (n.sender == center.uniqueName())
            texts.append(n.userInfo.value("QvVelmoraNotificationText").toString());
    });
    device->showMicNotification(3, "Mouse");
    device->showMicNotification(1, "Mouse"); // posted although the presenter is missing
    const QDeadlineTimer deadline(5000);
    while (texts.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    center.removeObserver(id);
    EXPECT_EQ(texts, QStringList {"Please charge your Mouse"});
}

} // namespace
