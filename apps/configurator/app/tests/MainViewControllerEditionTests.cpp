// Device editions, the device tables pushed to the shown plug-in and the
// plug-ins' queries, over the fixture plug-in folder; the edition waits
// against a scripted engine port that answers late.
#include "apps/configurator/app/tests/PluginHostTestFixture.h"

#include "Common/QvCoreUtility.h"
#include "apps/configurator/QvPluginInterface.h"
#include "engine/core/EngineMessageChunk.h"
#include "engine/core/EnginePortNames.h"
#include "platform/messageport/MessagePortClient.h"
#include "platform/messageport/MessagePortServer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <thread>

namespace {

using namespace QvProductSelectorKeys;
using namespace std::chrono_literals;

class EditionTest : public PluginHostTest
{
protected:
    // A copy of the Velox plug-in as another product, with keys of its
    // product information and of its product list changed.
    void product(const QString &name, const QString &pid, const QVariantMap &info, const QVariantMap &list = {})
    {
        installVariant(name, pid, list);
        QVariantMap root = qv::PropertyList::readFile(listPath(name)).toMap();
        QVariantMap deviceInfo = root.value("Device Info").toMap();
        for (auto it = info.begin(); it != info.end(); ++it)
            deviceInfo.insert(it.key(), it.value());
        root.insert("Device Info", deviceInfo);
        ASSERT_TRUE(qv::PropertyList::writeFile(listPath(name), root, qv::PlistFormat::Xml));
    }
    static QString resources(const QString &name)
    {
        return QvProductTileSource::pluginFolder() + u'/' + name + QStringLiteral("/Resources");
    }
    QVariantMap tileOf(const QString &pid)
    {
        for (const QvTileInfo &tile : strip().productSelectorItems()) {
            if (tile->value(kPid).toString() == pid)
                return *tile;
        }
        return {};
    }
};

TEST_F(EditionTest, TheLastListedProductDecidesEditionSupport)
{
    start();
    const QVariantMap no {{"Product id", "0x2100"}, {"EditionSupport", false}};
    const QVariantMap yes {{"Product id", "0x2100"}, {"EditionSupport", true}};
    const QVariantMap silent {{"Product id", "0x2100"}};
    const QVariantMap dockNo {{"Product id", "0x2200"}, {"Dock id", "0x2100"}, {"EditionSupport", false}};
    const struct
    {
        const char *name;
        QVariantList products;
        bool expected;
    } cases[] = {
        {"NO then YES", {no, yes}, true},
        {"YES then NO", {yes, no}, false},
        {"NO, then one without the key", {no, silent}, false},
        {"by its dock id", {yes, dockNo}, false},
        {"no such product is asked", {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        controller->setProductInstalledList(c.products);
        EXPECT_EQ(controller->hasDeviceEditionSupport(0x2100), c.expected);
    }
}

TEST_F(EditionTest, TheDefaultEditionComesFromTheFirstEditionListingTheId)
{
    const QVariantList editions {
        QVariantMap {{"EditionID", 0}, {"EditionProductID", "0x2100"}},
        QVariantMap {{"EditionID", 4}, {"EditionProductID", "0x2101"}, {"EditionLayout", 2}},
    };
    product("Alpha", "0x2100", {{"Editions", editions}, {"MinorVersion", 3}, {"MajorVersion", 1}});
    product("Beta", "0x2200",
            {{"Editions", QVariantList {QVariantMap {{"EditionID", 9}, {"EditionProductID", "0x2101"}}}},
             {"MinorVersion", 5}});
    start();
    EXPECT_EQ(controller->getDefaultDeviceEdition(0x2101),
              (QVariantMap {{"DeviceEdition", 4}, {"DeviceLayout", 2}, {"MinorVersion", 3}, {"MajorVersion", 1},
                            {"defaultDeviceEditionQueryReply", true}}));
    EXPECT_EQ(controller->getDefaultDeviceEdition(0x9999), (QVariantMap {{"defaultDeviceEditionQueryReply", true}}));
}

TEST_F(EditionTest, AnEditionFromTheOverrideListGivesTheTileItsFolderPicturesAndHelp)
{
    product("Alpha", "0x2100",
            {{"Editions", QVariantList {QVariantMap {{"EditionID", 1}, {"EditionProductID", "0x2100"}}}}});
    const QVariantList overrides {
        QVariantMap {{"EditionID", 1}, {"EditionName", "ALPHA"}, {"EditionProductID", "0x2100"},
                     {"EditionImageName", "Alpha"}},
        QVariantMap {{"EditionID", 2}, {"EditionName", "ALPHA ARCTIC"}, {"EditionProductID", "0x2100"},
                     {"EditionImageName", "AlphaArctic"}, {"EditionHelpFile", "AlphaArcticGuide.html"}},
    };
    ASSERT_TRUE(QDir().mkpath(resources("Alpha") + "/2"));
    ASSERT_TRUE(qv::PropertyList::writeFile(resources("Alpha") + "/Devices.plist", QVariantMap {{"Editions", overrides}},
                                            qv::PlistFormat::Xml));
    for (const char *image : {"AlphaArctic.png", "AlphaArctic_ON.png"}) {
        QImage picture(20, 20, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(resources("Alpha") + "/2/" + image));
    }
    start();
    strip().addProduct(std::make_shared<QVariantMap>(
        QvProductTileSource::tileInfo("ALPHA", {}, "0x2100")));
    pump();

    controller->updateProductSelectorPID(0x2100, 2);
    pump();
    const QVariantMap tile = tileOf("0x2100");
    EXPECT_EQ(tile.value(kItemName).toString(), "ALPHA ARCTIC");
    EXPECT_EQ(tile.value(kImageOn).toString(), resources("Alpha") + "/2/AlphaArctic_ON.png");
    EXPECT_EQ(tile.value(kImageOff).toString(), resources("Alpha") + "/2/AlphaArctic.png");
    const QVariantMap kept = controller->connectedDevicesWithEdition().value(QString::number(0x2100)).toMap();
    EXPECT_EQ(kept.value(kHelpFile).toString(), "AlphaArcticGuide.html");
    EXPECT_EQ(kept.value(kItemName).toString(), "ALPHA ARCTIC");
    EXPECT_EQ(controller->connectedDevicesEditionDict().value(QString::number(0x2100)).toMap(),
              (QVariantMap {{"DeviceEdition", "2"}}));
    // The installed product took the override list's editions.
    for (const QVariant &entry : controller->productInstalledList()) {
        if (entry.toMap().value("Product name").toString() == u"Alpha") {
            EXPECT_EQ(entry.toMap().value("Editions").toList(), overrides);
        }
    }
}

TEST_F(EditionTest, APlugInWithRefreshesAloneStillGetsThem)
{
    product("Rivet", "0x2300", {},
            {{"FixturePlugin", QVariantMap {{"Operations", "lighting-refresh"}}},
             {"LightingSyncingSettings", QVariantMap {{"Zones", 3}}}});
    start();
    engineReports({0x2300});
    ASSERT_EQ(shownProduct(), "Rivet");
    EXPECT_EQ(controller->connectedDevicesLightingSyncInfo(),
              (QVariantMap {{QString::number(0x2300), QVariantMap {{"Zones", 3}}}}));
    EXPECT_EQ(controller->connectedDeviceDefaultSettingsInfo().keys(), QStringList {QString::number(0x2300)});
    QvFixturePluginLog::clear();
    attach(kVelox);
    EXPECT_EQ(QvFixturePluginLog::callsOf("Rivet"),
              QStringList {"refreshManualSyncDeviceListWithList " + QString::number(0x2300)});
    EXPECT_EQ(controller->connectedDeviceDefaultSettingsInfo().keys(),
              (QStringList {QString::number(kVelox), QString::number(0x2300)}));
}

TEST_F(EditionTest, TheInterDeviceListLeavesOutTheAskingProductAndNamesDocksById)
{
    const QVariantMap settings {{"InterDevice Settings", QVariantMap {{"Buttons", 2}}}};
    product("Alpha", "0x2100", {{"MaxDPI", 16000}, {"DPISteps", 50}}, settings);
    product("Wisp", "0x2200", {{"Dock id", "0x2201"}}, settings);
    start();
    controller->setConnectedDevices({qint64(0x2100), qint64(0x2201), qint64(kVelox)});
    const QVariantMap alpha {{"InterDevice Settings", QVariantMap {{"Buttons", 2}}}, {"PID", qint64(0x2100)},
                             {"Interdevice Product Name", "ALPHA"}, {"MaxDPI", 16000}, {"DPISteps", 50}};
    const QVariantMap wispDock {{"InterDevice Settings", QVariantMap {{"Buttons", 2}}}, {"PID", qint64(0x2201)},
                                {"Interdevice Product Name", "WISP"}};
    EXPECT_EQ(controller->interDeviceSupportListOfAllPlugins(0x2100), QVariantList {wispDock});
    EXPECT_EQ(controller->interDeviceSupportListOfAllPlugins(0x2201), QVariantList {alpha});
    EXPECT_EQ(controller->interDeviceSupportListOfAllPlugins(0x2200), QVariantList {alpha});

    // From the reply queue's side, with the preferences' name of the dock.
    controller->setConnectedDevicesInfo(
        {{"0", QVariantMap {{"Product id", "0x2201"}, {"Product name", "Wisp Receiver"}}}});
    QVariantList fromThread;
    std::thread asking([&] { fromThread = controller->interDeviceSupportListOfAllPlugins(0x2100); });
    waitFor([&] { return !fromThread.isEmpty(); }, 3000);
    asking.join();
    QVariantMap named = wispDock;
    named.insert("Interdevice Product Name", "Wisp Receiver");
    EXPECT_EQ(fromThread, QVariantList {named});
}

TEST_F(EditionTest, TheWiredCheckNeedsTheWiredIdConnected)
{
    product("Wisp", "0x2200", {{"Dock id", "0x2201"}});
    start();
    EXPECT_FALSE(controller->checkIfWiredDeviceIsConnectedWithWirelessPID(0x2201));
    controller->setConnectedDevices({qint64(0x2201)});
    EXPECT_FALSE(controller->checkIfWiredDeviceIsConnectedWithWirelessPID(0x2201));
    controller->setConnectedDevices({qint64(0x2201), qint64(0x2200)});
    EXPECT_TRUE(controller->checkIfWiredDeviceIsConnectedWithWirelessPID(0x2201));
    EXPECT_FALSE(controller->checkIfWiredDeviceIsConnectedWithWirelessPID(0x7777));
}

// The engine's port, scripted: each request 68 is answered after a delay
// with an edition of its own, on the configurator's reply port.
class LateEngine
{
public:
    explicit LateEngine(std::chrono::milliseconds delay) : m_delay(delay)
    {
        m_server = qv::MessagePortServer::create(
            QLatin1String(EnginePortNames::kEngine),
            [this](qint32 messageId, const QByteArray &bytes) { received(messageId, bytes); }, &m_error);
    }
    [[nodiscard]] bool isOpen() const { return m_server && m_server->isOpen(); }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] QList<qint64> asked() const { return m_asked; }
    static int editionOf(qint64 pid) { return int(pid & 0xFF) + 1; }

private:
    void received(qint32 messageId, const QByteArray &bytes)
    {
        if (messageId != 68)
            return;
        const QVariantMap request =
            QvCoreUtility::convertDataToDictionary(EngineMessageChunk::decode(bytes).data).toMap();
        const qint64 pid = request.value("ProductID").toLongLong();
        m_asked.append(pid);
        QTimer::singleShot(m_delay, [pid] {
            const QVariantMap reply {{"ProductID", pid}, {"ReturnStatus", true}, {"DeviceLayout", 1},
                                     {"DeviceEdition", editionOf(pid)}};
            qv::MessagePortClient port{QLatin1String(EnginePortNames::kConfiguratorReply)};
            (void)port.send(68, EngineMessageChunk::encode(QvCoreUtility::convertDictionaryToData(reply),
                                                           EngineMessageChunk::Last),
                            5s);
        });
    }

    std::chrono::milliseconds m_delay;
    std::unique_ptr<qv::MessagePortServer> m_server;
    QString m_error;
    QList<qint64> m_asked;
};

TEST_F(EditionTest, LateAnswersAreStoredAndEndOnlyTheirOwnQuerysWait)
{
    product("Alpha", "0x2100", {{"EditionSupport", true}});
    product("Beta", "0x2200", {{"EditionSupport", true}});
    LateEngine engine(std::chrono::milliseconds(MainViewController::kEditionWaitMs + 500));
    ASSERT_TRUE(engine.isOpen()) << engine.error().toStdString();
    MainViewController::Services services;
    services.poster = poster;
    services.terminate = [this] { ++terminated; };
    controller = std::make_unique<MainViewController>(nib, std::move(services));
    controller->awakeFromNib();
    ASSERT_TRUE(controller->pluginInterface() && controller->pluginInterface()->isMessagePortRunning());

    std::atomic<bool> done {false};
    qint64 firstMs = 0, secondMs = 0;
    std::thread queries([&] {
        QElapsedTimer timer;
        timer.start();
        controller->getDeviceEditionAndLayoutWithDevicePID(0x2100);
        firstMs = timer.restart();
        controller->getDeviceEditionAndLayoutWithDevicePID(0x2200);
        secondMs = timer.elapsed();
        done = true;
    });
    const bool ended = waitFor([&] { return done.load(); }, 4 * MainViewController::kEditionWaitMs);
    queries.join();
    ASSERT_TRUE(ended);
    EXPECT_EQ(engine.asked(), (QList<qint64> {0x2100, 0x2200}));
    EXPECT_GE(firstMs, MainViewController::kEditionWaitMs - 100);
    // The first answer came half a second into the second wait.
    EXPECT_GE(secondMs, MainViewController::kEditionWaitMs - 100);

    const QString alpha = QString::number(0x2100), beta = QString::number(0x2200);
    ASSERT_TRUE(waitFor([&] { return controller->connectedDevicesEditionDict().contains(beta); }, 3000));
    const QVariantMap editions = controller->connectedDevicesEditionDict();
    EXPECT_EQ(editions.value(alpha).toMap().value("DeviceEdition").toInt(), LateEngine::editionOf(0x2100));
    EXPECT_EQ(editions.value(beta).toMap().value("DeviceEdition").toInt(), LateEngine::editionOf(0x2200));
    EXPECT_FALSE(controller->isQueryingDeviceEdition());
}

TEST_F(EditionTest, AnAnswerInTimeEndsItsWait)
{
    product("Alpha", "0x2100", {{"EditionSupport", true}});
    LateEngine engine(200ms);
    ASSERT_TRUE(engine.isOpen()) << engine.error().toStdString();
    MainViewController::Services services;
    services.poster = poster;
    services.terminate = [this] { ++terminated; };
    controller = std::make_unique<MainViewController>(nib, std::move(services));
    controller->awakeFromNib();

    std::atomic<bool> done {false};
    qint64 elapsed = 0;
    std::thread query([&] {
        QElapsedTimer timer;
        timer.start();
        controller->getDeviceEditionAndLayoutWithDevicePID(0x2100);
        elapsed = timer.elapsed();
        done = true;
    });
    waitFor([&] { return done.load(); }, 2 * MainViewController::kEditionWaitMs);
    query.join();
    EXPECT_LT(elapsed, MainViewController::kEditionWaitMs - 500);
    EXPECT_EQ(controller->connectedDevicesEditionDict().value(QString::number(0x2100)).toMap().value("DeviceEdition"),
              LateEngine::editionOf(0x2100));
    EXPECT_FALSE(controller->isQueryingDeviceEdition());
}

} // namespace

namespace {

TEST_F(EditionTest, ClosingDuringAnEditionWaitDoesNotWaitItOut)
{
    product("Alpha", "0x2100", {{"EditionSupport", true}});
    MainViewController::Services services;
    services.poster = poster;
    services.terminate = [this] { ++terminated; };
    controller = std::make_unique<MainViewController>(nib, std::move(services));
    controller->awakeFromNib();
    // No engine answers: the tile queue's query waits.
    controller->connectedDevices({{"AttachedDevices", QVariantList {0x2100}}});
    ASSERT_TRUE(waitFor([&] { return controller->isQueryingDeviceEdition(); }, 1000));
    QElapsedTimer timer;
    timer.start();
    controller.reset();
    EXPECT_LT(timer.elapsed(), MainViewController::kEditionWaitMs / 2);
}

} // namespace
