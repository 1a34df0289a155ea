// The gallery program, run as a person or a script runs it: its options, and
// the grabs of the push buttons with the fixture resources and without any.
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace {

struct GalleryRun
{
    int status = -1;
    QString out;
    QString err;
};

GalleryRun gallery(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("QV_SKIN_TOOLKIT_RESOURCES_DIR");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QV_SKIN_GALLERY), arguments);
    GalleryRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

const char *const kPushButtons[] = {
    "QvButtonCell", "QvButtonWithRegularFontCell", "QvWithSystemFontButtonCell", "QvDeviceUpdateButtonCell",
    "QvSaveButtonCell", "QvButtonCellWithImage", "QvButtonCellControls", "QvButtonCellSettings",
    "QvHighlightedButtonCell", "QvManualSyncButtonCell", "QvManualSyncTriColorButtonCell",
};

bool near(const QColor &a, const QColor &b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

int count(const QImage &image, const std::function<bool(const QColor &)> &match, QRect area = {})
{
    area = area.isNull() ? image.rect() : (area & image.rect());
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            found += match(image.pixelColor(x, y)) ? 1 : 0;
    }
    return found;
}

int countNear(const QImage &image, const QColor &color, int tolerance = 8, QRect area = {})
{
    return count(image, [&](const QColor &c) { return near(c, color, tolerance); }, area);
}

// The first row of the area where a grey title over the red "button" lifts
// the green channel by more than the step above the background.
int topOfGreyTitle(const QImage &image, const QColor &background, int step, QRect area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y).green() - background.green() > step)
                return y;
        }
    }
    return -1;
}

bool greenish(const QColor &c)
{
    return c.green() > 150 && c.green() > c.red() + 80 && c.green() > c.blue() + 40;
}

// The longest horizontal run of pixels near the colour.
int longestRun(const QImage &image, const QColor &color, int tolerance)
{
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = near(image.pixelColor(x, y), color, tolerance) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

QColor fixture(const char *name)
{
    return QvSkinFixtures::colorOf(QString::fromLatin1(name));
}

const QColor kGrey(150, 150, 150);
const QColor kGreen(0, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kLightGrey(170, 170, 170);
const QColor kPanel(45, 45, 45);

TEST(QvSkinGalleryTest, HelpListsTheOptionsAndBadCommandLinesFailWithTheUsage)
{
    const GalleryRun help = gallery({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char *option : {"--list", "--grab", "--only", "--fixtures", "--resources"})
        EXPECT_TRUE(help.out.contains(option)) << option;

    const GalleryRun unknown = gallery({"--colour"});
    EXPECT_NE(unknown.status, 0);
    EXPECT_TRUE(unknown.err.contains("--colour"));
    EXPECT_TRUE(unknown.err.contains("Usage"));

    const GalleryRun unwritable = gallery({"--grab", "/proc/qv-gallery"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_TRUE(unwritable.err.split('\n').contains("QvSkinGallery: cannot write to /proc/qv-gallery"))
        << unwritable.err.toStdString();
}

TEST(QvSkinGalleryTest, ListNamesEveryEntryOnceAsClassAndLook)
{
    const GalleryRun list = gallery({"--list"});
    ASSERT_EQ(list.status, 0);
    const QStringList lines = list.out.split('\n', Qt::SkipEmptyParts);
    for (const char *name : kPushButtons) {
        for (const char *look : {"normal", "pressed", "disabled", "image", "image-pressed"})
            EXPECT_EQ(lines.count(QString("%1 %2").arg(name, look)), 1) << name << " " << look;
    }
    EXPECT_TRUE(lines.contains("QvButtonCellSettings hand"));
    EXPECT_TRUE(lines.contains("QvFont faces"));
    EXPECT_TRUE(lines.contains("QvOSVersionChecker version"));

    const GalleryRun only = gallery({"--list", "--only", "QvManualSync*-disabled"});
    EXPECT_EQ(only.out, "QvManualSyncButtonCell disabled\nQvManualSyncTriColorButtonCell disabled\n");
}

class QvSkinGalleryGrabTest : public ::testing::Test
{
protected:
    void grabAll(const QStringList &resources)
    {
        ASSERT_TRUE(dir.isValid());
        const GalleryRun run = gallery(QStringList {"--grab", dir.path(), "--only", "Qv*Button*"} + resources);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }
    QImage image(const char *className, const char *look) const
    {
        const QImage read(dir.filePath(QString("%1-%2.png").arg(className, look)));
        EXPECT_FALSE(read.isNull()) << className << "-" << look;
        return read.convertToFormat(QImage::Format_ARGB32);
    }
    QTemporaryDir dir;
};

TEST_F(QvSkinGalleryGrabTest, WithTheFixturesEachCellDrawsItsOwnImagesAndTitles)
{
    grabAll({"--fixtures"});
    for (const char *name : kPushButtons) {
        for (const char *look : {"normal", "pressed", "disabled"})
            EXPECT_TRUE(QFile::exists(dir.filePath(QString("%1-%2.png").arg(name, look)))) << name << look;
    }

    // Normal: "button" over the frame and a grey title; pressed: "button_ON" and a green title.
    const QImage normal = image("QvButtonCell", "normal");
    const QImage pressed = image("QvButtonCell", "pressed");
    EXPECT_TRUE(near(normal.pixelColor(1, 1), fixture("button")));
    EXPECT_TRUE(near(normal.pixelColor(118, 28), fixture("button")));
    EXPECT_GT(countNear(normal, kGrey, 12), 5);
    EXPECT_EQ(count(normal, greenish), 0);
    EXPECT_TRUE(near(pressed.pixelColor(1, 1), fixture("button_ON")));
    EXPECT_GT(count(pressed, greenish), 5);
    EXPECT_EQ(countNear(pressed, kGrey, 12), 0);

    // Disabled: the 5-point border keeps the colour, the inset is halved,
    // and the title comes again 2 points higher.
    const QImage disabled = image("QvButtonCell", "disabled");
    const QColor button = fixture("button");
    const QColor halved(button.red() / 2, button.green() / 2, button.blue() / 2);
    EXPECT_TRUE(near(disabled.pixelColor(2, 2), button));
    EXPECT_TRUE(near(disabled.pixelColor(2, 27), button));
    EXPECT_TRUE(near(disabled.pixelColor(7, 7), halved, 3));
    EXPECT_TRUE(near(disabled.pixelColor(112, 22), halved, 3));
    // Grey 150 over the title lifts green by 100 at full cover; the
    // translucent grey 0.4 under the shade by 15.6: both steps stand for a
    // third of a pixel's cover.
    const QRect inset(5, 5, 110, 20);
    const int normalTop = topOfGreyTitle(normal, button, 33, inset);
    ASSERT_GT(normalTop, 5);
    EXPECT_EQ(topOfGreyTitle(disabled, halved, 5, inset), normalTop - 2);

    // The controls bar button: a dark panel and text instead of "barbutton".
    const QImage controls = image("QvButtonCellControls", "disabled");
    EXPECT_LE(countNear(controls, fixture("barbutton"), 30), 4); // at most the corners
    EXPECT_TRUE(near(controls.pixelColor(5, 5), kPanel, 2));
    EXPECT_GT(count(controls, [](const QColor &c) { return !near(c, kPanel, 20); }, QRect(25, 5, 70, 20)), 10);

    // Sync cells: "SyncBtn_Disable" over the whole frame.
    for (const char *sync : {"QvManualSyncButtonCell", "QvManualSyncTriColorButtonCell"}) {
        const QImage shaded = image(sync, "disabled");
        EXPECT_EQ(countNear(shaded, fixture("SyncBtn_Disable"), 2), shaded.width() * shaded.height()) << sync;
    }

    // A cell with an image of its own shows it (its alternate while pressed) and no bezel.
    const struct
    {
        const char *name;
        const char *normalBezel;
        const char *pressedBezel;
    } withImage[] = {
        {"QvButtonCell", "button", "button_ON"},
        {"QvDeviceUpdateButtonCell", "update_btn", "update_btn_ON"},
        {"QvButtonCellSettings", "barbutton", "barbutton_selected"},
    };
    for (const auto &c : withImage) {
        SCOPED_TRACE(c.name);
        const QImage own = image(c.name, "image");
        const QImage ownPressed = image(c.name, "image-pressed");
        EXPECT_TRUE(near(own.pixelColor(1, 1), fixture("QvGalleryImage")));
        EXPECT_EQ(countNear(own, fixture(c.normalBezel), 20), 0);
        EXPECT_TRUE(near(ownPressed.pixelColor(1, 1), fixture("QvGalleryImage_ON")));
        EXPECT_EQ(countNear(ownPressed, fixture(c.pressedBezel), 20), 0);
    }

    // Settings: the title underlined for "HAND" only.
    const int underline = longestRun(image("QvButtonCellSettings", "hand"), kLightGrey, 25);
    const int plain = longestRun(image("QvButtonCellSettings", "normal"), kLightGrey, 25);
    EXPECT_GE(underline, 40);
    EXPECT_LT(plain, 15);
}

TEST_F(QvSkinGalleryGrabTest, WithoutResourcesEveryButtonIsAFlatPanelWithItsReadableTitle)
{
    QTemporaryDir empty;
    grabAll({"--resources", empty.path()});
    const struct
    {
        const char *name;
        QColor title;
        bool panel;
    } cases[] = {
        {"QvButtonCell", kGrey, true},
        {"QvButtonWithRegularFontCell", kGrey, true},
        {"QvWithSystemFontButtonCell", kGrey, true},
        {"QvDeviceUpdateButtonCell", kGrey, true},
        {"QvSaveButtonCell", kGrey, true},
        {"QvButtonCellWithImage", kWhite, true},
        {"QvButtonCellControls", kWhite, true},
        {"QvButtonCellSettings", kLightGrey, true},
        {"QvHighlightedButtonCell", kGreen, false}, // draws no bezel at all
        {"QvManualSyncButtonCell", kGrey, true},
        {"QvManualSyncTriColorButtonCell", kGrey, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage normal = image(c.name, "normal");
        const QImage pressed = image(c.name, "pressed");
        const int middle = normal.height() / 2;
        if (c.panel) {
            EXPECT_TRUE(near(normal.pixelColor(3, middle), kPanel, 2));
            EXPECT_TRUE(near(normal.pixelColor(0, middle), kGrey, 10));
            EXPECT_TRUE(near(pressed.pixelColor(0, middle), kGreen, 10));
        }
        EXPECT_GT(countNear(normal, c.title, 12), 8);
        EXPECT_NE(normal, pressed);
        const QImage disabled = image(c.name, "disabled");
        EXPECT_FALSE(disabled.isNull());
    }
}

} // namespace

namespace {

const char *const kSliders[] = {
    "QvMultipleHandleSlider", "QvSensitivityStagesSlider", "QvNewSensitivityStagesSlider", "QvNewMultipleHandleSlider",
    "QvSliderCell", "QvColorSliderCell", "QvColorRangeSliderCell", "QvFrequencySliderCell", "QvPrismelSliderCell",
    "QvCircularSlider", "QvVerticalSliderCell", "NSNoBarVerticalSliderCell", "QvTransparencySlider",
};

TEST(QvSkinGallerySliderTest, EverySliderIsListedAndDrawsWithoutAnyResourceFile)
{
    const GalleryRun list = gallery({"--list", "--only", "*Slider*"});
    ASSERT_EQ(list.status, 0);
    const QStringList lines = list.out.split('\n', Qt::SkipEmptyParts);
    for (const char *name : kSliders) {
        EXPECT_GE(lines.filter(QRegularExpression(QString("^%1 ").arg(name))).size(), 4) << name;
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QTemporaryDir empty;
    const GalleryRun run = gallery({"--grab", dir.path(), "--only", "*Slider*", "--resources", empty.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QColor backdrop(24, 24, 24);
    for (const QString &line : lines) {
        const QString file = line.section(' ', 0, 0) + '-' + line.section(' ', 1) + ".png";
        const QImage image = QImage(dir.filePath(file)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        // Knobs, bars and dials draw their flat looks: never a blank control.
        const int drawn = image.width() * image.height() - countNear(image, backdrop, 2);
        EXPECT_GT(drawn, 60) << file.toStdString();
    }
}

} // namespace
