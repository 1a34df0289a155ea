// The plug-in host and the connected devices over the fixture plug-in
// library, loaded with QPluginLoader from a temporary plug-in folder; the
// engine's device list and notices are handed to the controller directly.
#include "apps/configurator/app/QvPluginBundleLoader.h"
#include "apps/configurator/app/tests/PluginHostTestFixture.h"
#include "apps/configurator/sdk/QvConfiguratorPluginController.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"

#include <QImage>
#include <QProcessEnvironment>

#include <unistd.h>

using namespace QvProductSelectorKeys;

namespace {

QStringList optionalCallsOf(const QString &product)
{
    QStringList calls;
    for (const QString &call : QvFixturePluginLog::callsOf(product)) {
        if (call.startsWith(QLatin1String("pluginDid")))
            calls.append(call);
    }
    return calls;
}

// The grab, kept where a grab folder is given.
void keepGrab(QWidget &window, const QString &name)
{
    const QString folder = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QV_GRAB_DIR"));
    if (!folder.isEmpty())
        window.grab().save(folder + u'/' + name);
}

class PluginHostIdsTest : public PluginHostTest
{
protected:
    void SetUp() override
    {
        QDir(QvProductTileSource::pluginFolder()).removeRecursively();
        QDir().mkpath(QvProductTileSource::pluginFolder());
    }

    static void product(const QString &name, const QVariantMap &info, const QVariantList &overrides = {})
    {
        QVariantMap full = info;
        full.insert(QStringLiteral("Product name"), name);
        const QString path = listPath(name);
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(qv::PropertyList::writeFile(path, QVariantMap {{"Device Info", full}}, qv::PlistFormat::Xml));
        if (!overrides.isEmpty()) {
            const QString list = QvProductTileSource::overrideListPath(name);
            QDir().mkpath(QFileInfo(list).path());
            ASSERT_TRUE(qv::PropertyList::writeFile(list, QVariantMap {{"Editions", overrides}}, qv::PlistFormat::Xml));
        }
    }
};

TEST_F(PluginHostIdsTest, OfTwoFoldersWithOneIdTheLaterAnswersByDecimalIdAndTheEarlierByNumber)
{
    product("Alpha", {{"Product id", "0x2000"}});
    product("Beta", {{"Product id", "0x2000"}});
    start();
    EXPECT_EQ(controller->getInstalledProductInfoList().size(), 2);
    EXPECT_EQ(controller->getInstalledProductInfoDictWithPID("8192")->value("Product name"), "Beta");
    EXPECT_EQ(controller->getDeviceInfoDictWithPID(0x2000).value("Product name"), "Alpha");
    EXPECT_FALSE(controller->getInstalledProductInfoDictWithPID("8193"));
    EXPECT_TRUE(controller->getDeviceInfoDictWithPID(0x2001).isEmpty());
}

TEST_F(PluginHostIdsTest, AnEditionsIdGivesACopyUnderThatId)
{
    const QVariantList editions {QVariantMap {{"EditionID", 1}, {"EditionProductID", "0x2101"}}};
    product("Gamma", {{"Product id", "0x2100"}, {"Editions", editions}});
    product("Delta", {{"Product id", "0x2200"}, {"Editions", editions}},
            {QVariantMap {{"EditionID", 2}, {"EditionProductID", "0x2202"}}});
    start();
    const auto gamma = controller->getInstalledProductInfoDictWithPID(QString::number(0x2101));
    ASSERT_TRUE(gamma);
    EXPECT_EQ(gamma->value("Product name"), "Gamma");
    EXPECT_EQ(gamma->value("Product id"), "0x2101");
    // With an override list, its editions are the ones searched.
    const auto delta = controller->getInstalledProductInfoDictWithPID(QString::number(0x2202));
    ASSERT_TRUE(delta);
    EXPECT_EQ(delta->value("Product name"), "Delta");
    EXPECT_EQ(delta->value("Product id"), "0x2202");
    // Under its own id Delta carries the override editions.
    EXPECT_EQ(controller->getInstalledProductInfoDictWithPID(QString::number(0x2200))->value("Editions").toList().size(), 1);
    EXPECT_EQ(controller->getInstalledProductInfoDictWithPID(QString::number(0x2101))->value("Product name"), "Gamma");
}

TEST_F(PluginHostIdsTest, AFolderWithOnlyDsStoreHasNoProducts)
{
    QFile store(QvProductTileSource::pluginFolder() + "/.DS_Store");
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.close();
    start();
    EXPECT_TRUE(controller->getInstalledProductInfoList().isEmpty());
    EXPECT_FALSE(controller->getInstalledProductInfoDictWithPID("0"));
}

TEST_F(PluginHostIdsTest, WiredAndWirelessLookUps)
{
    product("Wave", {{"Product id", "0x3000"}, {"Dock id", "0x3001"}});
    product("Rock", {{"Product id", "0x3100"}});
    start();
    EXPECT_TRUE(controller->productHasWirelessSupport(0x3000));
    EXPECT_TRUE(controller->productHasWirelessSupport(0x3001));
    EXPECT_FALSE(controller->productHasWirelessSupport(0x3100));
    EXPECT_TRUE(controller->isProductWireless(0x3001));
    EXPECT_FALSE(controller->isProductWireless(0x3000));
    EXPECT_EQ(controller->getProductWiredPIDWithWirelessPID(0x3001), "0x3000");
    EXPECT_EQ(controller->getProductWirelessPIDWithWiredPID(0x3000), "0x3001");
    // Not none: the empty string.
    const QString wired = controller->getProductWiredPIDWithWirelessPID(0x3100);
    EXPECT_TRUE(wired.isEmpty() && !wired.isNull());
    EXPECT_FALSE(controller->getProductWirelessPIDWithWiredPID(0x3100));
    EXPECT_EQ(MainViewController::getIntOfHexStr("zz"), 0u);
    EXPECT_EQ(MainViewController::sizeForWidth(100, 100, QString()), QSizeF(0, 0));
    EXPECT_GT(MainViewController::sizeForWidth(100, 100, "two words").height(), 0);
}

TEST_F(PluginHostTest, AFirstShowingCallsThePlugInInOrderAndItsViewShowsOnceItsSettingsAreLoaded)
{
    installVariant("Corvo", "0x04D5");
    start();
    engineReports({kVelox, 0x04D5});
    ASSERT_EQ(shownProduct(), "Velox");
    EXPECT_EQ(QvFixturePluginLog::callsOf("Velox"),
              (QStringList {"create ProductView", "view", "setPluginInterface", "getConfiguratorOperationDelegate",
                            "initializeProduct", "setDeviceListLightingManualSyncInfo",
                            "setDeviceListTriColorLightingManualSyncInfo", "setDeviceListDefaultSettingsInfo",
                            "setDeviceTransport", "pluginDidLoad"}));
    // Hidden until the plug-in reports its settings loaded.
    EXPECT_TRUE(controller->mainView()->isHidden());
    controller->hasLoadedDevice(true, kVelox);
    controller->hasLoadedSettings(true, kVelox);
    pump();
    EXPECT_FALSE(controller->mainView()->isHidden());
    const auto shown = controller->mainView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first(), controller->currentProductController()->view());

    // The other tile: Velox unloads before Corvo loads.
    QvFixturePluginLog::clear();
    choose("0x04D5");
    ASSERT_EQ(shownProduct(), "Corvo");
    const QStringList log = QvFixturePluginLog::entries();
    EXPECT_EQ(QvFixturePluginLog::callsOf("Corvo").mid(0, 5),
              (QStringList {"create ProductView", "view", "setPluginInterface", "getConfiguratorOperationDelegate",
                            "initializeProduct"}));
    EXPECT_LT(log.indexOf("Velox: pluginDidUnload"), log.indexOf("Corvo: pluginDidLoad"));
    EXPECT_GE(log.indexOf("Velox: pluginDidUnload"), 0);
    EXPECT_EQ(controller->cachedProductControllerCount(), 2);

    // Back to Velox: no second controller, no second initializeProduct.
    QvFixturePluginLog::clear();
    choose("0x04D2");
    EXPECT_EQ(shownProduct(), "Velox");
    EXPECT_FALSE(QvFixturePluginLog::callsOf("Velox").contains("create ProductView"));
    EXPECT_FALSE(QvFixturePluginLog::callsOf("Velox").contains("initializeProduct"));
    EXPECT_TRUE(QvFixturePluginLog::callsOf("Velox").contains("reloadProductSettings"));
    EXPECT_EQ(controller->cachedProductControllerCount(), 2);
}

TEST_F(PluginHostTest, ShowingTheShownProductSendsNeitherUnloadNorLoad)
{
    start();
    engineReports({kVelox});
    QvFixturePluginLog::clear();
    choose("0x04D2");
    EXPECT_TRUE(QvFixturePluginLog::entries().isEmpty());
    controller->loadProductBundleWithName("Velox", "0x04D2", {}, "0x04D2");
    EXPECT_TRUE(optionalCallsOf("Velox").isEmpty()) << QvFixturePluginLog::entries().join(", ").toStdString();
    EXPECT_FALSE(QvFixturePluginLog::callsOf("Velox").contains("initializeProduct"));
}

TEST_F(PluginHostTest, APlugInWithTheRequiredOperationsOnlyGetsNoOptionalOne)
{
    installVariant("Corvo", "0x04D5", {{"FixturePlugin", QVariantMap {{"Operations", "required"}}}});
    start();
    engineReports({0x04D5, kVelox});
    ASSERT_EQ(shownProduct(), "Corvo");
    choose("0x04D2");
    choose("0x04D5");
    EXPECT_EQ(QvFixturePluginLog::callsOf("Corvo").filter("create").size(), 1);
    for (const QString &call : QvFixturePluginLog::callsOf("Corvo")) {
        EXPECT_TRUE(QStringList({"create ProductView", "view", "setPluginInterface", "getConfiguratorOperationDelegate",
                                 "initializeProduct"})
                        .contains(call))
            << call.toStdString();
    }
}

TEST_F(PluginHostTest, ABrokenBundleMakesNoControllerAndKeepsTheShownProductAndItsInformation)
{
    install(QStringLiteral(QV_FIXTURE_BROKEN_CONFIGURATOR_PLUGINS));
    start();
    engineReports({kVelox});
    controller->hasLoadedSettings(true, kVelox);
    pump();
    const QVariantMap veloxInfo = controller->currentProductLoadedInfo();
    QvConfiguratorPluginController *velox = controller->currentProductController();
    ASSERT_TRUE(velox);

    for (const char *broken : {"0x04E0", "0x04E1"}) {
        SCOPED_TRACE(broken);
        testing::internal::CaptureStderr();
        choose(broken);
        choose(broken);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(controller->cachedProductController(broken));
        EXPECT_EQ(controller->currentProductController(), velox);
        EXPECT_EQ(controller->currentProductLoadedInfo(), veloxInfo);
        // Reported once.
        const std::string line = "cannot be loaded";
        EXPECT_NE(errors.find(line), std::string::npos) << errors;
        EXPECT_EQ(errors.find(line), errors.rfind(line)) << errors;
    }
    EXPECT_EQ(controller->cachedProductControllerCount(), 1);
    EXPECT_EQ(QvFixturePluginLog::callsOf("Velox").filter("create").size(), 1);
}

TEST_F(PluginHostTest, OnlyAPrivateRegularLibraryInsideItsFolderUnderTheContractLoads)
{
    // A link leading out of the product's folder.
    installVariant("Linked", "0x04F0");
    const QString linked = QvPluginBundleLoader::libraryPath("Linked");
    const QString outside = roots.filePath("outside.so");
    ASSERT_TRUE(QFile::rename(linked, outside));
    ASSERT_TRUE(QFile::link(outside, linked));
    // A library other users may write.
    installVariant("Shared", "0x04F1");
    ASSERT_TRUE(QFile::setPermissions(QvPluginBundleLoader::libraryPath("Shared"),
                                      QFile::permissions(QvPluginBundleLoader::libraryPath("Shared"))
                                          | QFileDevice::WriteGroup));
    install(QStringLiteral(QV_FIXTURE_BROKEN_CONFIGURATOR_PLUGINS));

    const struct
    {
        const char *product;
        const char *failure; // empty: loads
    } cases[] = {
        {"Velox", ""},
        {"Linked", "leads out of its product's folder"},
        {"Shared", "can be written by other users"},
        {"Nolib", "no library"},
        {"Otheriid", "is not a configurator plug-in"},
        {"../Velox", "not a plain folder name"},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.product);
        const QString failure = QvPluginBundleLoader::checkLibrary(entry.product);
        if (!*entry.failure) {
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        } else {
            EXPECT_TRUE(failure.contains(entry.failure)) << failure.toStdString();
        }
    }
    QvPluginBundleLoader loader;
    EXPECT_TRUE(loader.load("Velox").controller);
    EXPECT_FALSE(loader.load("Linked").controller);
}

TEST_F(PluginHostTest, AWirelessProductShownByItsDockMovesToItsWiredIdWhenLoadedByWire)
{
    start();
    engineReports({kVantorDock});
    ASSERT_EQ(shownProduct(), "Vantor");
    QvConfiguratorPluginController *vantor = controller->cachedProductController("0x04D4");
    ASSERT_TRUE(vantor);
    ASSERT_TRUE(strip().checkIfProductPIDHasBeenAdded("0x04D4"));

    controller->loadProductBundleWithName("Vantor", "0x04D3", "0x04D4", "0x04D3");
    EXPECT_EQ(controller->cachedProductController("0x04D3"), vantor);
    EXPECT_FALSE(controller->cachedProductController("0x04D4"));
    EXPECT_EQ(controller->cachedProductControllerCount(), 1);
    EXPECT_EQ(controller->currentProductController(), vantor);
    EXPECT_EQ(strip().productSelectorItems().first()->value(kPid), "0x04D3");
    EXPECT_EQ(QvFixturePluginLog::callsOf("Vantor").filter("initializeProduct").size(), 2);
    EXPECT_EQ(QvFixturePluginLog::callsOf("Vantor").filter("create").size(), 1);
}

TEST_F(PluginHostTest, UnpluggingTheDockWhileTheCableStaysKeepsThePlugIn)
{
    start();
    engineReports({kVelox});
    attach(kVantorDock);
    choose("0x04D4");
    ASSERT_EQ(shownProduct(), "Vantor");
    QvConfiguratorPluginController *vantor = controller->currentProductController();

    // The cable: controller and tile move to the wired id.
    attach(kVantor);
    EXPECT_EQ(controller->cachedProductController("0x04D3"), vantor);
    EXPECT_TRUE(strip().checkIfProductPIDHasBeenAdded("0x04D3"));
    EXPECT_FALSE(strip().checkIfProductPIDHasBeenAdded("0x04D4"));

    QvFixturePluginLog::clear();
    remove(kVantorDock);
    EXPECT_EQ(controller->currentProductController(), vantor);
    EXPECT_EQ(shownProduct(), "Vantor");
    EXPECT_TRUE(strip().checkIfProductPIDHasBeenAdded("0x04D3"));
    EXPECT_FALSE(controller->isDeviceConnectedWithPID(kVantorDock));
    EXPECT_TRUE(controller->isDeviceConnectedWithPID(kVantor));
    EXPECT_FALSE(QvFixturePluginLog::entries().join(' ').contains("reloadInterdeviceSupportList"))
        << QvFixturePluginLog::entries().join(", ").toStdString();
    EXPECT_EQ(controller->cachedProductControllerCount(), 2);
}

TEST_F(PluginHostTest, AnAttachNoticeTwiceGivesOneTileAndOneEntry)
{
    start();
    engineReports({kVelox});
    attach(kVantor);
    attach(kVantor);
    EXPECT_EQ(strip().productSelectorItems().size(), 2);
    EXPECT_EQ(controller->connectedDeviceIds().count(kVantor), 1);
    remove(kVelox);
    EXPECT_EQ(shownProduct(), "Vantor");
    remove(kVantor);
    EXPECT_FALSE(controller->currentProductController());
    EXPECT_TRUE(controller->connectedDeviceIds().isEmpty());
}

TEST_F(PluginHostTest, AFirstAttachWaitsForItsTileThenLoads)
{
    start();
    engineReports({});
    EXPECT_FALSE(controller->currentProductController());
    attach(kVelox);
    ASSERT_TRUE(waitFor([&] { pump(); return controller->currentProductController() != nullptr; }));
    EXPECT_TRUE(strip().checkIfProductPIDHasBeenAdded("0x04D2"));
    EXPECT_EQ(shownProduct(), "Velox");
    // Cached under the tile id form.
    EXPECT_TRUE(controller->cachedProductController("0x04D2"));
}

TEST_F(PluginHostTest, ThePlugInsSkinBecomesTheWindowBackgroundAndGoesWithIt)
{
    start();
    engineReports({kVelox, kVantor});
    controller->hasLoadedDevice(true, kVelox);
    controller->hasLoadedSettings(true, kVelox);
    pump();
    QvBigWindow &window = *nib.window;
    window.resize(QvMainWindowNib::kWidth, QvMainWindowNib::kHeight);
    EXPECT_FALSE(window.backgroundImage().isNull());
    const QImage skinned = window.grab().toImage();
    keepGrab(window, "plugin-host-skin.png");

    choose("0x04D3");
    controller->hasLoadedDevice(true, kVantor);
    controller->hasLoadedSettings(true, kVantor);
    pump();
    EXPECT_TRUE(window.backgroundImage().isNull());
    const QImage plain = window.grab().toImage();
    keepGrab(window, "plugin-host-no-skin.png");
    // The skin's green is in the corner of the first grab only.
    EXPECT_GT(skinned.pixelColor(5, 60).green(), skinned.pixelColor(5, 60).red() + 10);
    EXPECT_NE(skinned.pixelColor(5, 60), plain.pixelColor(5, 60));
}

TEST_F(PluginHostTest, TheFirmwareReplyIsKeptByItsProductId)
{
    start();
    controller->replyForFirmwareVersion({{"ProductID", kVelox}, {"FirmwareVersion", "1.02"}});
    controller->replyForFirmwareVersion({{"FirmwareVersion", "9.99"}});
    pump();
    EXPECT_EQ(controller->connectedDevicesFWVersionInfo().keys(), QStringList {"1234"});
    EXPECT_EQ(controller->connectedDevicesFWVersionInfo().value("1234").toMap().value("FirmwareVersion"), "1.02");
}

} // namespace

namespace {

TEST_F(PluginHostTest, AnOutsideRequestOpensThatProductsPlugIn)
{
    start();
    engineReports({kVelox, kVantor});
    ASSERT_EQ(shownProduct(), "Velox");
    controller->openSpecificPlugin({{"Product id", "1235"}});
    ASSERT_TRUE(waitFor([&] { pump(); return shownProduct() == "Vantor"; }));
    EXPECT_TRUE(controller->cachedProductController("0x04D3"));
    // Unknown products and empty requests change nothing.
    controller->openSpecificPlugin({{"Product id", "4660"}});
    controller->openSpecificPlugin({});
    pump();
    EXPECT_EQ(shownProduct(), "Vantor");
}

} // namespace
