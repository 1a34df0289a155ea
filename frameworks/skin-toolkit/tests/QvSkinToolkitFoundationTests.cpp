// The library's exported symbols, fonts, resources and flat fallbacks.
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinResources.h"
#include "frameworks/skin-toolkit/QvSkinToolkitVersion.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <cstring>
#include <dlfcn.h>

namespace QvSkinToolkitFoundationTests {
namespace {

using namespace QvSkinPixels;

TEST(QvSkinToolkitVersionTest, TheVersionSymbolsAreFoundByTheirCNames)
{
    ASSERT_EQ(QvSkinToolkitVersionNumber, 1.0); // keeps the library linked
    const auto *number = static_cast<const double *>(dlsym(RTLD_DEFAULT, "QvSkinToolkitVersionNumber"));
    const auto *text = static_cast<const char *>(dlsym(RTLD_DEFAULT, "QvSkinToolkitVersionString"));
    ASSERT_NE(number, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*number, 1.0);
    static const char expected[] = "@(#)PROGRAM:QvSkinToolkit  PROJECT:QvSkinToolkit-1.00.588\n";
    EXPECT_EQ(std::memcmp(text, expected, sizeof expected), 0); // the terminating zero included
    EXPECT_EQ(std::strlen(text), sizeof expected - 1);
}

using QvFontTest = QvSkinTest;

TEST_F(QvFontTest, FacesRegisterAtTheFirstAccessorCallWithAnEmOfTheirSize)
{
    EXPECT_FALSE(QvFont::hasRegisteredFaces());
    const auto font = QvFont::getDefaultRegularFont(10.0f);
    EXPECT_TRUE(QvFont::hasRegisteredFaces());
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(QFontInfo(*font).family(), "DejaVu Sans"); // the fixture's stand-in
    EXPECT_EQ(QFontInfo(*font).pixelSize(), 10);
    EXPECT_DOUBLE_EQ(QvFont::sizeOf(*font), 10.0);

    // The em stays 10 pixels on a device of another DPI.
    QImage hiDpi(10, 10, QImage::Format_ARGB32);
    hiDpi.setDotsPerMeterX(7559); // 192 dpi
    hiDpi.setDotsPerMeterY(7559);
    QImage standard(10, 10, QImage::Format_ARGB32);
    EXPECT_DOUBLE_EQ(QFontMetricsF(*font, &hiDpi).height(), QFontMetricsF(*font, &standard).height());

    // A fractional size reads back as given.
    const auto medium = QvFont::getDefaultMediumFont(10.5f);
    ASSERT_TRUE(medium.has_value());
    EXPECT_DOUBLE_EQ(QvFont::sizeOf(*medium), 10.5);

    // Every accessor answers with the fixture fonts.
    for (const QString &face : QvFont::faceNames())
        EXPECT_TRUE(QvFont::fontWithName(face, 12).has_value()) << face.toStdString();
    EXPECT_FALSE(QvFont::fontWithName("NoSuchFace", 12).has_value());
}

TEST_F(QvFontTest, AMissingOrBrokenFileLeavesOnlyThatFaceUnavailable)
{
    ASSERT_TRUE(QFile::remove(resources() + "/DINPro-Regular.otf"));
    QFile broken(resources() + "/DINPro-Bold.otf");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a font");
    broken.close();

    EXPECT_FALSE(QvFont::getDefaultRegularFont(10.0f).has_value());
    EXPECT_FALSE(QvFont::getDefaultBoldFont(10.0f).has_value());
    EXPECT_TRUE(QvFont::getDefaultLightFont(10.0f).has_value());
}

using QvSkinResourcesTest = QvSkinTest;

TEST_F(QvSkinResourcesTest, NamesAreCaseSensitiveFileNamesThatStayInTheFolder)
{
    const QString folder = resources();
    EXPECT_EQ(QvSkinResources::resourceFolder(), folder);
    EXPECT_EQ(QvSkinResources::pathForResource("button", "png"), folder + "/button.png");
    EXPECT_EQ(QvSkinResources::pathForImageResource("button.png"), folder + "/button.png");

    const struct
    {
        const char *name;
        const char *type;
    } missing[] = {
        {"Button", "png"}, {"button", "PNG"}, {"nothing", "png"}, {"", "png"},
        {"../button", "png"}, {"sub/button", "png"}, {"..", "png"}, {"button", "../png"},
    };
    for (const auto &m : missing)
        EXPECT_TRUE(QvSkinResources::pathForResource(m.name, m.type).isEmpty()) << m.name << "." << m.type;
    for (const char *name : {"../button.png", "./button.png", "..", ".", "", "Button.png"})
        EXPECT_TRUE(QvSkinResources::pathForImageResource(name).isEmpty()) << name;

    // A refused name loads as a missing image.
    EXPECT_TRUE(QvSkinImage::imageNamed("../" + QFileInfo(folder).fileName() + "/button", QvImageRole::Panel).isNull());
    EXPECT_FALSE(QvSkinImage::imageNamed("button", QvImageRole::Panel).isNull());
}

TEST(QvFlatFallbackTest, EachRoleDrawsItsFlatLookInTheImagesPlace)
{
    const struct
    {
        QvImageRole role;
        QColor centre;
        QColor edge; // the middle of the left side
    } cases[] = {
        {QvImageRole::Panel, QvSkinColors::panelFill(), QvSkinColors::panelOutline()},
        {QvImageRole::PressedPanel, QvSkinColors::panelFill(), QvSkinColors::greenColor()},
        {QvImageRole::DisabledOverlay, QColor(0, 0, 0, 153), QColor(0, 0, 0, 153)},
        {QvImageRole::Decoration, QColor(0, 0, 0, 0), QColor(0, 0, 0, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.role));
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            QvSkinImage(QImage(), c.role, "missing").drawInRect(painter, QRectF(0, 0, 40, 20));
        }
        EXPECT_TRUE(near(image.pixelColor(20, 10), c.centre)) << image.pixelColor(20, 10).name(QColor::HexArgb).toStdString();
        EXPECT_TRUE(near(image.pixelColor(0, 10), c.edge, 40)) << image.pixelColor(0, 10).name(QColor::HexArgb).toStdString();
    }
}

} // namespace
} // namespace QvSkinToolkitFoundationTests
