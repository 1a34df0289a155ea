// Without resource files the hover, special-purpose, checkbox and radio
// button looks stay readable: the gallery, run without resources in a child
// process (class-wide images load once per process), grabs each look with
// its flat fallback and its title.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace QvFlatFallbackGrabTests {
namespace {

const QColor kBackdrop(24, 24, 24);

bool near(const QColor &a, const QColor &b, int tolerance)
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

int countNear(const QImage &image, const QColor &color, int tolerance = 10, QRect area = {})
{
    return count(image, [&](const QColor &c) { return near(c, color, tolerance); }, area);
}

class QvFlatFallbackGrabTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<QTemporaryDir>();
        empty = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder->isValid() && empty->isValid());
        QProcess gallery;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.remove("QV_SKIN_TOOLKIT_RESOURCES_DIR");
        gallery.setProcessEnvironment(environment);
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
    static QStringList grabs(const QString &pattern)
    {
        return QDir(folder->path()).entryList({pattern + ".png"}, QDir::Files, QDir::Name);
    }

    static std::unique_ptr<QTemporaryDir> folder;
    static std::unique_ptr<QTemporaryDir> empty;
};

std::unique_ptr<QTemporaryDir> QvFlatFallbackGrabTest::folder;
std::unique_ptr<QTemporaryDir> QvFlatFallbackGrabTest::empty;

const QColor kGreen(0, 255, 0);
const QColor kGrey(150, 150, 150);

TEST_F(QvFlatFallbackGrabTest, EveryLookOfTheNewFamiliesIsDrawn)
{
    const char *const classes[] = {
        "QvButtonCellWithHover", "QvButtonCellWithSelectionHover", "QvButtonCellTextWithHover", "QvMixedStateButtonCell",
        "QvMixedStateWithImageButtonCell", "QvButtonWithEventTracker", "QvMacroRecordButton", "QvSensitivityStageButton",
        "QvMatThumbnailButton", "QvBigButtonCell", "QvCustomButtonCell", "QvCheckboxCell", "QvMouseHoverCheckboxCell",
        "QvBigLabelCheckboxCell", "QvSmallLabelCheckboxCell", "QvCheckboxFlexibleCell",
        "QvCheckboxFlexibleWithMediumFontCell", "QvRadioButtonCell", "QvHorizontalRadioButtonCell",
        "QvCustomSIzeRadioButtonCell", "QvRadioButtonCellWithRegularFont", "QvCustomFontRadioButtonCell",
        "QvBigLabelCheckbox", "QvPlainMatrix",
    };
    for (const char *name : classes) {
        const QStringList looks = grabs(QString::fromLatin1(name) + "-*");
        EXPECT_FALSE(looks.isEmpty()) << name;
        for (const QString &file : looks) {
            SCOPED_TRACE(file.toStdString());
            const QImage shot = image(QFileInfo(file).completeBaseName());
            // Something besides the window colour: a panel, an outline or a title.
            const int drawn = count(shot, [](const QColor &c) { return !near(c, kBackdrop, 6); });
            EXPECT_GT(drawn, 30);
        }
    }
}

TEST_F(QvFlatFallbackGrabTest, TheStateImagesAndSymbolsHaveTheirFlatForms)
{
    // Checkboxes: a grey square, filled green when checked or mixed.
    for (const char *look : {"on", "mixed"})
        EXPECT_GT(countNear(image(QString("QvCheckboxCell-%1").arg(look)), kGreen, 10, QRect(0, 0, 20, 20)), 150) << look;
    const QImage unchecked = image("QvCheckboxCell-off");
    EXPECT_EQ(countNear(unchecked, kGreen, 10), 0);
    EXPECT_GT(countNear(unchecked, kGrey, 10, QRect(0, 0, 20, 20)), 30);
    EXPECT_GT(countNear(unchecked, kGrey, 30, QRect(24, 0, 130, 20)), 10); // its title

    // Radio buttons: a grey circle with a green dot when on, fainter while disabled.
    EXPECT_GT(countNear(image("QvRadioButtonCell-on"), kGreen, 10, QRect(0, 0, 20, 20)), 10);
    EXPECT_EQ(countNear(image("QvRadioButtonCell-off"), kGreen, 10), 0);
    EXPECT_GT(countNear(image("QvHorizontalRadioButtonCell-on"), kGreen, 10, QRect(0, 0, 24, 22)), 10);
    EXPECT_EQ(countNear(image("QvRadioButtonCell-disabled"), kGrey, 10, QRect(0, 0, 20, 20)), 0);

    // The record symbol is a red dot, the stop symbol a white square.
    EXPECT_GT(countNear(image("QvMacroRecordButton-record"), QColor(255, 0, 0), 10), 40);
    EXPECT_GT(countNear(image("QvMacroRecordButton-stop"), QColor(255, 255, 255), 10), 100);
    EXPECT_EQ(countNear(image("QvMacroRecordButton-stop"), QColor(255, 0, 0), 10), 0);

    // The connected mark: a green square in the far corner.
    EXPECT_EQ(countNear(image("QvButtonCellWithSelectionHover-connected"), kGreen, 10, QRect(110, 20, 10, 10)), 100);

    // Info boxes are light under their dark title, green when active;
    // thumbnails dark under their white one, dark green when active.
    EXPECT_TRUE(near(image("QvSensitivityStageButton-normal").pixelColor(3, 3), QColor(200, 200, 200), 6));
    EXPECT_TRUE(near(image("QvSensitivityStageButton-active").pixelColor(3, 3), kGreen, 6));
    EXPECT_GT(countNear(image("QvSensitivityStageButton-normal"), QColor(0, 0, 0), 40), 10);
    EXPECT_TRUE(near(image("QvMatThumbnailButton-normal").pixelColor(3, 3), QColor(45, 45, 45), 6));
    EXPECT_TRUE(near(image("QvMatThumbnailButton-active").pixelColor(3, 3), QColor(0, 100, 0), 6));
    EXPECT_GT(countNear(image("QvMatThumbnailButton-active"), QColor(255, 255, 255), 20), 10);
}

TEST_F(QvFlatFallbackGrabTest, APanelWithoutItsImageAndASpinnerWithoutFramesStayVisible)
{
    // "blackWithWhiteBorder": black with a white 1-point outline.
    const QImage panel = image("QvBlackWithWhiteBorderView-normal");
    EXPECT_TRUE(near(panel.pixelColor(0, 0), QColor(255, 255, 255), 2));
    EXPECT_TRUE(near(panel.pixelColor(panel.width() - 1, 30), QColor(255, 255, 255), 2));
    EXPECT_TRUE(near(panel.pixelColor(1, 1), QColor(0, 0, 0), 2));
    EXPECT_TRUE(near(panel.pixelColor(60, 30), QColor(0, 0, 0), 2));
    // The spinner's grey arc, in the view above its buttons.
    EXPECT_GT(countNear(image("QvCircularProgressView-running"), kGrey, 40, QRect(0, 0, 64, 64)), 20);
}

} // namespace
} // namespace QvFlatFallbackGrabTests
