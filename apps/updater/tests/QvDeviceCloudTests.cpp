// Device arrival and removal against the test cloud service: a device the
// detector finds over the simulated HID backend is queried and reported
// plugged in, and its removal is reported as a plug-out.
#include "apps/updater/MainClasses/QvHidDeviceConnect.h"
#include "apps/updater/tests/UpdaterControllerRig.h"

#include "Common/QvVendorID.h"
#include "Common/tests/QvKeychainTestSupport.h"
#include "platform/hid/SimulatedHidBackend.h"
#include "testing/cloud-server/CloudClientSettings.h"
#include "testing/cloud-server/CloudServerProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace QvDeviceCloudTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

const QString kUser = QStringLiteral("dee@example.com");
const QString kPassword = QStringLiteral("pässword 9");
constexpr quint16 kOrrin = 5; // a mouse of the fixture table

bool waitFor(const std::function<bool()> &condition, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

class UpdaterDeviceCloud : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qv::testing::secretServiceRuns())
            GTEST_SKIP() << "no Secret Service on the session bus";
        ASSERT_TRUE(preferences.isValid());
        qputenv("QV_PREFERENCES_DIR", preferences.path().toLocal8Bit());
        const QString vid = QString::number(QvVendorID::value());
        const QByteArray seed = R"({"accounts": [{"ID": ")" + kUser.toUtf8() + R"(", "Password": ")"
                                + kPassword.toUtf8() + R"("}], "products": [{"PID": "5", "VID": ")" + vid.toUtf8()
                                + R"(", "Name": "Quorvik Orrin RGB", "components": ["OrrinPlugIn"]}],
            "components": [{"Name": "OrrinPlugIn", "PackageVersion": "1.0", "file": "plug-in bytes"}]})";
        ASSERT_EQ(server.start(seed), std::nullopt);
        ASSERT_TRUE(qv::cloudserver::pointCloudClientAt(server));
        UpdaterControllerRig::Options options = UpdaterControllerRig::plain();
        options.storageClient = true;
        rig = std::make_unique<UpdaterControllerRig>(options);
        rig->device->serialNumber = QStringLiteral("ORRIN-0005");
        rig->delegate->applicationDidFinishLaunching();
        rig->core->managePelluxServices({QVariantMap {{QStringLiteral("ID"), kUser},
                                                      {QStringLiteral("Password"), kPassword}},
                                         1});
        ASSERT_TRUE(waitFor([this] { return rig->core->_isLogin && !rig->core->_loginToken.isEmpty(); }));
    }
    void TearDown() override
    {
        detector.reset();
        rig.reset();
        qunsetenv("QV_PREFERENCES_DIR");
    }
    [[nodiscard]] QStringList bodiesTo(const QString &path) const
    {
        QStringList bodies;
        for (const QJsonObject &entry : server.logEntries())
            if (entry.value(QStringLiteral("path")).toString() == path)
                bodies << entry.value(QStringLiteral("body")).toString();
        return bodies;
    }

    QTemporaryDir preferences;
    qv::cloudserver::CloudServerProcess server;
    std::unique_ptr<UpdaterControllerRig> rig;
    std::shared_ptr<qv::hid::SimulatedHidBackend> backend = std::make_shared<qv::hid::SimulatedHidBackend>();
    std::unique_ptr<QvHidDeviceConnect> detector;
};

TEST_F(UpdaterDeviceCloud, AnArrivingDeviceIsQueriedAndReportedAndItsRemovalReportedAsPlugOut)
{
    detector = std::make_unique<QvHidDeviceConnect>(
        QvHidDeviceConnect::Access {backend, nullptr, &rig->tables, QvVendorID::value(), false});
    detector->startListen(rig->core);
    qv::hid::HidDeviceInfo entry;
    entry.vendorID = QvVendorID::value();
    entry.productID = kOrrin;
    entry.product = QStringLiteral("Quorvik Orrin RGB");
    entry.transport = QLatin1String(qv::hid::kTransportUSB);
    const quint64 id = backend->attach(entry, nullptr);

    ASSERT_TRUE(waitFor([this] { return !bodiesTo(QStringLiteral("/1/deviceplugin/get")).isEmpty(); }));
    // The device query.
    ASSERT_EQ(bodiesTo(QStringLiteral("/1/sync/get")).size(), 1);
    EXPECT_TRUE(bodiesTo(QStringLiteral("/1/sync/get")).front().contains(QStringLiteral("<PID>5</PID>")));
    const QString vid = QString::number(QvVendorID::value());
    const QString plugIn = bodiesTo(QStringLiteral("/1/deviceplugin/get")).front();
    EXPECT_TRUE(plugIn.contains(QStringLiteral("<PID>5</PID>"))) << plugIn.toStdString();
    EXPECT_TRUE(plugIn.contains(QStringLiteral("<VID>%1</VID>").arg(vid))) << plugIn.toStdString();
    EXPECT_TRUE(plugIn.contains(QStringLiteral("<SN>ORRIN-0005</SN>"))) << plugIn.toStdString();

    backend->remove(id);
    ASSERT_TRUE(waitFor([this] { return !bodiesTo(QStringLiteral("/1/deviceplugin/delete")).isEmpty(); }));
    const QString plugOut = bodiesTo(QStringLiteral("/1/deviceplugin/delete")).front();
    EXPECT_TRUE(plugOut.contains(QStringLiteral("<PID>5</PID>"))) << plugOut.toStdString();
    EXPECT_TRUE(plugOut.contains(QStringLiteral("<SN>PM0000000000000</SN>"))) << plugOut.toStdString();
}

} // namespace
} // namespace QvDeviceCloudTests
