#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "apps/configurator/app/QvProductSelectorView.h"
#include "apps/configurator/app/QvProductSelectorViewController.h"
#include "apps/configurator/app/QvProductTileSource.h"
#include "apps/configurator/app/QvTileAnimation.h"
#include "apps/configurator/app/tests/ShellTestFixture.h"
#include "platform/foundation/PropertyList.h"

using namespace QvProductSelectorKeys;

namespace {

// The main window controller with plug-in bundles of its own: each product
// has its "<name>_ON.png" and "<name>.png" in its bundle.
class DeviceTilesTest : public ShellTest
{
protected:
    DeviceTilesTest()
    {
        savedSupport = qgetenv("QV_APP_SUPPORT_DIR");
        qputenv("QV_APP_SUPPORT_DIR", QFile::encodeName(roots.filePath(QStringLiteral("support"))));
        QvTileAnimation::setEnabled(false);
        make();
        controller->awakeFromNib();
    }

    ~DeviceTilesTest() override
    {
        QvTileAnimation::setEnabled(true);
        if (savedSupport.isNull())
            qunsetenv("QV_APP_SUPPORT_DIR");
        else
            qputenv("QV_APP_SUPPORT_DIR", savedSupport);
    }

    static void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Bundle pictures for each image name.
    static void bundleImages(const QString &product, const QStringList &images)
    {
        for (const QString &image : images) {
            for (const char *suffix : {"_ON.png", ".png"})
                touch(QvProductTileSource::bundlePath(product) + "/Contents/Resources/" + image + suffix);
        }
    }

    static void writePlist(const QString &path, const QVariantMap &value)
    {
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(qv::PropertyList::writeFile(path, value, qv::PlistFormat::Xml));
    }

    static QString bundleImage(const QString &product, const QString &image)
    {
        return QvProductTileSource::bundlePath(product) + "/Contents/Resources/" + image;
    }

    QvProductSelectorViewController &strip() { return *controller->productSelectorViewController(); }

    QList<QPair<QString, QString>> tiles()
    {
        QList<QPair<QString, QString>> result;
        for (const QvTileInfo &info : strip().productSelectorItems())
            result.append({info->value(kItemName).toString(), info->value(kPid).toString()});
        return result;
    }

    QByteArray savedSupport;
};

const QVariantMap kWireless {{"Product name", "Skarn"},
                             {"Product id", "0x1010"},
                             {"Dock id", "0x1011"},
                             {"Production identification", "SKARN WIRELESS"},
                             {"Editions", QVariantList {QVariantMap {{"EditionID", 0},
                                                                     {"EditionName", "SKARN BASE"},
                                                                     {"EditionProductID", "0x1010"},
                                                                     {"EditionImageName", "Skarn"}},
                                                        QVariantMap {{"EditionID", 1},
                                                                     {"EditionName", "SKARN ARCTIC"},
                                                                     {"EditionProductID", "0x1012"},
                                                                     {"EditionImageName", "SkarnArctic"}}}}};

TEST_F(DeviceTilesTest, TheStripSitsInItsHolderViewWithTheMainControllerAsDelegate)
{
    ASSERT_NE(controller->productSelectorViewController(), nullptr);
    QWidget *view = strip().view();
    EXPECT_EQ(view->parentWidget(), nib.productSelectorHolderView.data());
    EXPECT_EQ(view->pos(), QPoint(0, 0));
    EXPECT_LE(view->width(), nib.productSelectorHolderView->width());
    EXPECT_LE(view->height(), nib.productSelectorHolderView->height());
    EXPECT_EQ(strip().productSelectorViewControllerDelegate(), controller.get());
}

TEST_F(DeviceTilesTest, AWirelessProductGetsOneTileUnderTheIdItIsConnectedBy)
{
    bundleImages("Skarn", {"Skarn", "SkarnArctic"});
    controller->setProductInstalledList({kWireless});
    struct Case
    {
        const char *name;
        QVariantList ids;
        QString tileId;
    };
    const Case cases[] = {
        {"dock only", {0x1011}, "0x1011"},
        {"both ways", {0x1011, 0x1010}, "0x1010"},
        {"wired only", {0x1010}, "0x1010"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        strip().removeAllProducts();
        controller->setupProductSelectorView(c.ids);
        EXPECT_EQ(tiles(), (QList<QPair<QString, QString>> {{"SKARN WIRELESS", c.tileId}}));
        const QVariantMap stored =
            controller->connectedDevicesWithEdition().value(QString::number(c.tileId.toUInt(nullptr, 16))).toMap();
        EXPECT_EQ(stored.value(kImageOn), bundleImage("Skarn", "Skarn_ON.png"));
        EXPECT_EQ(stored.value(kImageOff), bundleImage("Skarn", "Skarn.png"));
        EXPECT_EQ(stored.value(kHelpFile), QString(""));
        EXPECT_EQ(stored.value(kIsEnabled), true);
    }
    // Not connected: no tile.
    strip().removeAllProducts();
    controller->setupProductSelectorView({0x2000});
    EXPECT_TRUE(tiles().isEmpty());
}

TEST_F(DeviceTilesTest, AConnectedEditionOfAShownProductGetsATileOfItsOwn)
{
    bundleImages("Skarn", {"Skarn", "SkarnArctic"});
    controller->setProductInstalledList({kWireless});
    controller->setupProductSelectorView({0x1010});
    controller->setupProductSelectorView({0x1010});
    EXPECT_EQ(tiles().size(), 1);
    // With tiles for both of its ids shown, a connected edition id adds the
    // edition's tile with the bundle's pictures.
    strip().addProduct(std::make_shared<QVariantMap>(QVariantMap {{kItemName, "DOCK"}, {kPid, "0x1011"}}));
    controller->setupProductSelectorView({0x1012});
    ASSERT_EQ(tiles().size(), 3);
    EXPECT_EQ(tiles()[2], (QPair<QString, QString> {"SKARN ARCTIC", "0x1012"}));
    const QVariantMap stored = controller->connectedDevicesWithEdition().value("4114").toMap();
    EXPECT_EQ(stored.value(kImageOn), bundleImage("Skarn", "SkarnArctic_ON.png"));
    EXPECT_EQ(stored.value(kImageOff), bundleImage("Skarn", "SkarnArctic.png"));
}

TEST_F(DeviceTilesTest, ASecondTileWithTheSameIdIsRefusedButItsDictionaryIsKept)
{
    const QVariantMap first {{"Product name", "Vane"}, {"Product id", "0x20"}, {"Production identification", "VANE"}};
    const QVariantMap second {{"Product name", "Vane2"},
                              {"Product id", "0x0020"},
                              {"Dock id", "0x21"},
                              {"Production identification", "VANE TWO"}};
    controller->setProductInstalledList({first, second});
    controller->setupProductSelectorView({0x20});
    EXPECT_EQ(tiles(), (QList<QPair<QString, QString>> {{"VANE", "0x20"}}));
    EXPECT_EQ(controller->connectedDevicesWithEdition().value("32").toMap().value(kItemName), "VANE TWO");
    // Without pictures the keys are left out.
    EXPECT_FALSE(strip().productSelectorItems()[0]->contains(kImageOn));
}

TEST_F(DeviceTilesTest, TheConnectedEditionNamesTheTileAndFindsItsPictures)
{
    bundleImages("Skarn", {"Skarn", "SkarnArctic"});
    const QString folder = QvProductTileSource::editionFolder("Skarn", 1);
    touch(folder + "/SkarnArctic.png"); // the folder has the "off" picture only
    QVariantMap product = kWireless;
    QVariantList editions = product.value("Editions").toList();
    QVariantMap base = editions[0].toMap();
    base.insert("EditionHelpFile", "https://help.example.com/skarn");
    editions[0] = base;
    product.insert("Editions", editions);
    writePlist(QvProductTileSource::overrideListPath("Skarn"),
               {{"Editions", QVariantList {QVariantMap {{"EditionID", 1},
                                                        {"EditionName", "SKARN ARCTIC (NEW)"},
                                                        {"EditionImageName", "SkarnArctic"}}}}});
    controller->setProductInstalledList({product});
    struct Case
    {
        const char *name;
        QVariantMap editions;
        QString tileName, on, off, help;
    };
    const Case cases[] = {
        {"base edition", {{"4112", QVariantMap {{"DeviceEdition", 0}}}}, "SKARN BASE",
         bundleImage("Skarn", "Skarn_ON.png"), bundleImage("Skarn", "Skarn.png"), "https://help.example.com/skarn"},
        {"edition folder and override list", {{"4112", QVariantMap {{"DeviceEdition", "1"}}}}, "SKARN ARCTIC (NEW)",
         bundleImage("Skarn", "SkarnArctic_ON.png"), folder + "/SkarnArctic.png", ""},
        {"under the dock id", {{"4113", QVariantMap {{"DeviceEdition", 0}}}}, "SKARN BASE",
         bundleImage("Skarn", "Skarn_ON.png"), bundleImage("Skarn", "Skarn.png"), "https://help.example.com/skarn"},
        {"no such edition", {{"4112", QVariantMap {{"DeviceEdition", 7}}}}, "SKARN WIRELESS",
         bundleImage("Skarn", "Skarn_ON.png"), bundleImage("Skarn", "Skarn.png"), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        strip().removeAllProducts();
        controller->setConnectedDevicesEditionDict(c.editions);
        controller->setupProductSelectorView({0x1010});
        ASSERT_EQ(strip().productSelectorItems().size(), 1);
        const QVariantMap &info = *strip().productSelectorItems()[0];
        EXPECT_EQ(info.value(kItemName), c.tileName);
        EXPECT_EQ(info.value(kImageOn), c.on);
        EXPECT_EQ(info.value(kImageOff), c.off);
        EXPECT_EQ(info.value(kHelpFile), c.help);
    }
}

TEST_F(DeviceTilesTest, AnAttachedDeviceGetsItsTileUnlessItHasGoneMeanwhile)
{
    bundleImages("Skarn", {"Skarn", "SkarnArctic"});
    touch(QvProductTileSource::editionFolder("Skarn", 1) + "/SkarnArctic_ON.png");
    writePlist(QvProductTileSource::bundlePath("Skarn") + "/Contents/Resources/Skarn.plist", {{"Device Info", kWireless}});
    controller->setConnectedDevices({0x1010});
    controller->setConnectedDevicesEditionDict({{"4112", QVariantMap {{"DeviceEdition", 1}}}});
    controller->addDeviceToProductSelectorWithBundleName("Skarn", "SKARN", "0x1010");
    EXPECT_FALSE(controller->hasFinishedAddingDeviceToProductSelector());
    ASSERT_TRUE(waitFor([&] { return controller->hasFinishedAddingDeviceToProductSelector(); }));
    ASSERT_EQ(strip().productSelectorItems().size(), 1);
    const QVariantMap &info = *strip().productSelectorItems()[0];
    EXPECT_EQ(info.value(kItemName), "SKARN ARCTIC");
    EXPECT_EQ(info.value(kPid), "0x1010");
    EXPECT_EQ(info.value(kImageOn), QvProductTileSource::editionFolder("Skarn", 1) + "/SkarnArctic_ON.png");
    EXPECT_EQ(info.value(kImageOff), bundleImage("Skarn", "SkarnArctic.png"));
    EXPECT_FALSE(info.contains(kHelpFile));

    // Gone before its tile is in place: no tile, and the flag is set again.
    controller->setConnectedDevices({});
    controller->addDeviceToProductSelectorWithBundleName("Skarn", "SKARN DOCK", "0x1011");
    ASSERT_TRUE(waitFor([&] { return controller->hasFinishedAddingDeviceToProductSelector(); }));
    settle();
    EXPECT_EQ(strip().productSelectorItems().size(), 1);
}

TEST_F(DeviceTilesTest, TheMainWindowShowsTheTilesBetweenTheScrollButtons)
{
    QVariantList products;
    QVariantList ids;
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("Product%1").arg(i);
        products.append(QVariantMap {{"Product name", name},
                                     {"Product id", QString::number(0x3000 + i, 16)},
                                     {"Production identification", QStringLiteral("DEVICE %1").arg(i + 1)}});
        ids.append(0x3000 + i);
    }
    controller->setProductInstalledList(products);
    controller->setupProductSelectorView(ids);
    controller->rcvOperationFromUpdaterNotification(signIn(true), {});
    settle();
    strip().productSelectorView()->layoutIfNeeded();
    ASSERT_TRUE(nib.window->isVisible());
    EXPECT_TRUE(strip().leftScrollButton()->isVisible());
    EXPECT_TRUE(strip().rightScrollButton()->isEnabled());
    const QImage grab = nib.window->grab().toImage();
    const QString folder = qEnvironmentVariable("QV_GRAB_DIR");
    if (!folder.isEmpty())
        grab.save(folder + QStringLiteral("/main-window-tiles.png"));
    // The first tile lies inside the window, above its bottom edge.
    const QRect first(strip().productSelectorView()->holders()[0]->mapTo(nib.window.data(), QPoint(0, 0)),
                      QSize(113, 115));
    EXPECT_TRUE(grab.rect().contains(first));
}

} // namespace
