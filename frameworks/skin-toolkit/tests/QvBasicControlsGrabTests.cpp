// The segmented controls, hover matrices, tab views, indicators and the
// scroller in the gallery: every class has its entries, and without resource
// files each look grabs readable with its flat fallback (the gallery runs in
// a child process, as class-wide images load once per process).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace QvBasicControlsGrabTests {
namespace {

const char *const kClasses[] = {
    "QvPlainSegmentedControl", "QvSegmentedControl", "QvPrismelSegmentedControl", "QvSettingsSegmentedControl",
    "QvToggleSegmentedControl", "QvKeypadSegmentedControl", "QvMatrixAdvanced", "QvKeypadMatrixAdvanced",
    "QvCustomizableMatrix", "QvRadioButtonAdvancedCell", "QvCustomizableRadioButtonCell", "QvPlainTabView",
    "QvTabView", "QvBorderlessTabView", "QvBorderlessTabViewCompressed", "QvThemedTabView",
    "QvBorderlessWithCustomHeightTabView", "QvTablessTabView", "QvBorderlessTabViewWithColoredBackground",
    "QvTabViewItem", "QvTabViewItemWithTitilliumFont", "QvRegularTabViewItem", "QvBorderlessTabViewItem",
    "QvBorderlessTabViewItemWithTitilliumFont", "QvBorderlessTabCompressedItem", "QvThemedTabViewItem",
    "QvPlainProgressIndicator", "QvProgressIndicator", "QvVolumeProgressIndicator", "QvBigProgressIndicator",
    "QvProgressIndicatorWithLabel", "QvOTFLevelIndicator", "QvOTFLevelIndicatorCell", "QvPlainLevelIndicator",
    "QvScroller",
};

const QColor kBackdrop(24, 24, 24);
const QColor kGreen(0, 255, 0);
const QColor kGrey(150, 150, 150);

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

int count(const QImage &image, const std::function<bool(const QColor &)> &match)
{
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            found += match(image.pixelColor(x, y)) ? 1 : 0;
    }
    return found;
}

int countNear(const QImage &image, const QColor &color, int tolerance = 12)
{
    return count(image, [&](const QColor &c) { return near(c, color, tolerance); });
}

QProcessEnvironment offscreen()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("QV_SKIN_TOOLKIT_RESOURCES_DIR");
    return environment;
}

class QvBasicControlsGrabTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<QTemporaryDir>();
        empty = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder->isValid() && empty->isValid());
        QProcess gallery;
        gallery.setProcessEnvironment(offscreen());
        gallery.start(QStringLiteral(QV_SKIN_GALLERY), {"--grab", folder->path(), "--resources", empty->path()});
        ASSERT_TRUE(gallery.waitForFinished(120000));
        ASSERT_EQ(gallery.exitCode(), 0) << gallery.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite()
    {
        folder.reset();
        empty.reset();
    }
    static QImage image(const QString &name)
    {
        const QImage read(QDir(folder->path()).filePath(name + ".png"));
        EXPECT_FALSE(read.isNull()) << name.toStdString();
        return read.convertToFormat(QImage::Format_ARGB32);
    }
    static QStringList grabs(const char *className)
    {
        return QDir(folder->path()).entryList({QString::fromLatin1(className) + "-*.png"}, QDir::Files, QDir::Name);
    }

    static std::unique_ptr<QTemporaryDir> folder;
    static std::unique_ptr<QTemporaryDir> empty;
};

std::unique_ptr<QTemporaryDir> QvBasicControlsGrabTest::folder;
std::unique_ptr<QTemporaryDir> QvBasicControlsGrabTest::empty;

TEST_F(QvBasicControlsGrabTest, EveryClassHasGalleryEntries)
{
    QProcess gallery;
    gallery.setProcessEnvironment(offscreen());
    gallery.start(QStringLiteral(QV_SKIN_GALLERY), {"--list"});
    ASSERT_TRUE(gallery.waitForFinished(60000));
    QSet<QString> listed;
    for (const QString &line : QString::fromUtf8(gallery.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        listed.insert(line.section(' ', 0, 0));
    for (const char *className : kClasses)
        EXPECT_TRUE(listed.contains(QString::fromLatin1(className))) << className;
}

TEST_F(QvBasicControlsGrabTest, WithoutResourcesEveryLookShowsMoreThanTheBackdrop)
{
    for (const char *className : kClasses) {
        const QStringList names = grabs(className);
        EXPECT_FALSE(names.isEmpty()) << className;
        for (const QString &name : names) {
            SCOPED_TRACE(name.toStdString());
            const QImage grabbed = image(name.chopped(4));
            // Something is drawn: a fair share of the grab is not the backdrop.
            const int drawn = count(grabbed, [](const QColor &c) { return !near(c, kBackdrop, 4); });
            EXPECT_GT(drawn, grabbed.width() * grabbed.height() / 50);
        }
    }
}

TEST_F(QvBasicControlsGrabTest, TheFallbacksMarkWhatIsSelectedOnAndFilled)
{
    // The selected switch segment: a green outline and a green label; the
    // other a grey outline.
    const QImage onOff = image("QvSegmentedControl-first");
    EXPECT_GT(countNear(onOff, kGreen, 60), 40);
    EXPECT_GT(countNear(onOff.copy(80, 0, 80, 20), kGrey, 20), 40);
    // The keypad: one green-edged tab among grey ones.
    const QImage keypad = image("QvKeypadSegmentedControl-four");
    EXPECT_GT(countNear(keypad.copy(60, 0, 60, 20), kGreen, 60), 40);
    EXPECT_EQ(countNear(keypad.copy(0, 0, 60, 20), kGreen, 60), 0);
    // Progress fills are plain green in dark bars.
    const QImage bar = image("QvProgressIndicator-half");
    EXPECT_GT(countNear(bar, kGreen, 10), 400);
    EXPECT_EQ(countNear(image("QvProgressIndicator-empty"), kGreen, 10), 0);
    EXPECT_EQ(countNear(image("QvProgressIndicator-no-maximum"), kGreen, 10), 0);
    // The hover matrix: green circles and boxes on the selected and hovered rows.
    EXPECT_GT(countNear(image("QvRadioButtonAdvancedCell-on"), kGreen, 60), 100);
    EXPECT_EQ(countNear(image("QvRadioButtonAdvancedCell-normal").copy(30, 0, 170, 40), kGreen, 60), 0);
    // The scroller: a grey knob on black.
    const QImage scroller = image("QvScroller-vertical");
    EXPECT_GT(countNear(scroller, kGrey, 10), 100);
    EXPECT_GT(countNear(scroller, QColor(0, 0, 0), 2), 1000);
    // The themed tab: the selected tab green-edged.
    EXPECT_GT(countNear(image("QvThemedTabView-normal"), kGreen, 60), 200);
}

} // namespace
} // namespace QvBasicControlsGrabTests
