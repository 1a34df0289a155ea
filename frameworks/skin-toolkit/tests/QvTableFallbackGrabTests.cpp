// Without resource files the tables stay readable: the gallery, run without
// resources in a child process (class-wide images load once per process),
// grabs its tables page with the flat fallbacks of the buttons, check boxes
// and icons.
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace QvTableFallbackGrabTests {
namespace {

class QvTableFallbackGrabTest : public ::testing::Test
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
        gallery.start(QStringLiteral(QV_SKIN_GALLERY),
                      {"--grab", folder->path(), "--resources", empty->path(), "--only", "*Table*"});
        ASSERT_TRUE(gallery.waitForFinished(120000));
        ASSERT_EQ(gallery.exitCode(), 0) << gallery.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite()
    {
        folder.reset();
        empty.reset();
    }
    static QImage image(const QString &name) { return QImage(QDir(folder->path()).filePath(name + ".png")); }

    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline std::unique_ptr<QTemporaryDir> empty;
};

TEST_F(QvTableFallbackGrabTest, TheWarrantyButtonsShowTheFlatPanel)
{
    const QImage grab = image("QvWarrantyTableView-normal");
    ASSERT_FALSE(grab.isNull());
    // The "ACTION" column (the last 90 points) and the status buttons.
    EXPECT_GT(QvSkinPixels::count(grab, QvSkinColors::panelFill(), QRect(420, 40, 90, 120), 2), 600);
    EXPECT_GT(QvSkinPixels::count(grab, QvSkinColors::panelOutline(), QRect(420, 40, 90, 120), 10), 200);
    EXPECT_GT(QvSkinPixels::count(grab, QvSkinColors::panelFill(), QRect(290, 40, 120, 24), 2), 600);
}

TEST_F(QvTableFallbackGrabTest, TheMacroIconsAndTheCheckBoxesShowTheirOutlines)
{
    const QImage macro = image("QvMacroTableView-normal");
    ASSERT_FALSE(macro.isNull());
    // Left of the titles only the icons stand.
    EXPECT_GT(QvSkinPixels::count(macro, QvSkinColors::panelOutline(), QRect(0, 20, 36, 150), 10), 100);
    const QImage list = image("QvImportExportTableView-normal");
    ASSERT_FALSE(list.isNull());
    EXPECT_GT(QvSkinPixels::count(list, QvSkinColors::greenColor(), QRect(260, 20, 100, 150), 10), 100);
    EXPECT_GT(QvSkinPixels::count(list, QvSkinColors::panelOutline(), QRect(260, 20, 100, 150), 10), 100);
}

} // namespace
} // namespace QvTableFallbackGrabTests
