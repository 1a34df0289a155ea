// The windows page of the gallery, grabbed in a child process with the
// fixture resources and without any: class images are loaded once per
// process, so a missing image can only be seen in a process of its own.
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace QvWindowGalleryTests {
namespace {

// The sample parent's fill (testing/skin-gallery/families/QvGalleryWindows.cpp).
const QColor kParentFill(70, 90, 110);
const QColor kPanel(45, 45, 45);

bool grabWindows(const QString &folder, const QStringList &resources)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("QV_SKIN_TOOLKIT_RESOURCES_DIR");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QV_SKIN_GALLERY), QStringList {"--grab", folder, "--only", "Qv*Window*"} + resources);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

QColor pixel(const QString &folder, const QString &entry, QPoint point)
{
    const QImage image(QDir(folder).filePath(entry + ".png"));
    EXPECT_FALSE(image.isNull()) << entry.toStdString();
    return image.isNull() ? QColor() : image.pixelColor(point);
}

// The translucent shade, black at 0.6, over the colour.
QColor shaded(const QColor &under)
{
    return QColor(qRound(under.red() * 0.4), qRound(under.green() * 0.4), qRound(under.blue() * 0.4));
}

const struct
{
    const char *entry;
    const char *image; // null: the top-level flat panel
} kBackdrops[] = {
    {"QvPopUpWindow-shown", "PopUpWindowWholeImageBackground"},
    {"QvBigPopUpWindow-shown", "BigPopUpWindowWholeImageBackground"},
    {"QvAlertWindow-shown", "alert_window_background"},
    {"QvBigAlertWindow-shown", "big_alert_window_background"},
    {"QvNotificationWindow-shown", "Notification_With_Transparent_bg"},
    {"QvAddOnWindow-shown", "AddOnBackgroundWindow"},
    {"QvSensitivityStagesWindow-shown", "Sensitivity_bgd_with_transparent_bg"},
    {"QvMouseMatWindow-shown", "MouseMatBackgroundWindow"},
    {"QvManualCalibrationWindow-shown", "ManualCalibrationBackgroundWindow"},
    {"QvMacroPopUpWindow-visible-frame", "Macro_insertion_window_with_transparent_bg"},
    {"QvBigWindow-normal", "BigWindowBackground"},
    {"QvSmallWindow-normal", "SmallWindowBackground"},
    {"QvUpdatingRestartWindow-normal", "updating_restart_bg"},
    {"QvOTFWindow-normal", "OTFBackgroundImage"},
};

TEST(QvWindowGalleryTest, EachWindowShowsItsImageAndWithoutResourcesItsFlatFallback)
{
    QTemporaryDir fixtures;
    QTemporaryDir bare;
    QTemporaryDir empty;
    ASSERT_TRUE(grabWindows(fixtures.path(), {"--fixtures"}));
    ASSERT_TRUE(grabWindows(bare.path(), {"--resources", empty.path()}));
    for (const auto &c : kBackdrops) {
        SCOPED_TRACE(c.entry);
        const bool overlay = QString(c.entry).endsWith("-shown") || QString(c.entry).startsWith("QvMacro");
        EXPECT_TRUE(near(pixel(fixtures.path(), c.entry, {3, 3}), QvSkinFixtures::colorOf(c.image)));
        EXPECT_TRUE(near(pixel(bare.path(), c.entry, {3, 3}), overlay ? shaded(kParentFill) : kPanel));
    }
}

} // namespace
} // namespace QvWindowGalleryTests
