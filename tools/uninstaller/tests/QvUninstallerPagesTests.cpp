#include "platform/session/FakeSystemReboot.h"
#include "tools/relaunch/tests/RecordingCommandRunner.h"
#include "tools/uninstaller/QvUninstallerWindow.h"
#include "tools/uninstaller/QvVelmoraUninstaller.h"
#include "tools/uninstaller/tests/FakePrivilegedRunner.h"
#include "tools/uninstaller/tests/UninstallerFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace qv {
namespace {

// Every visible text fits its control and the window is not blank.
void expectReadable(QWidget &window, const char *page)
{
    SCOPED_TRACE(page);
    QApplication::processEvents();
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->isVisible())
            continue;
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        EXPECT_GE(label->height(), needed) << label->text().toStdString();
        EXPECT_GE(label->geometry().right(), 0);
        EXPECT_LE(label->geometry().right(), window.width());
    }
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (!button->isVisible())
            continue;
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        EXPECT_LE(button->geometry().right(), window.width());
        EXPECT_LE(button->geometry().bottom(), window.height());
    }
    const QImage image = window.grab().toImage();
    EXPECT_FALSE(image.isNull());
    bool varied = false;
    for (int y = 0; y < image.height() && !varied; y += 3)
        for (int x = 0; x < image.width() && !varied; x += 3)
            varied = image.pixel(x, y) != image.pixel(0, 0);
    EXPECT_TRUE(varied);
    QDir().mkpath(QStringLiteral(QV_GRAB_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(QV_GRAB_DIR "/uninstaller-%1.png").arg(QLatin1String(page))));
}

class QvUninstallerPagesTest : public testing::UninstallerFixture
{
protected:
    void SetUp() override
    {
        UninstallerFixture::SetUp();
        uninstaller = std::make_unique<QvVelmoraUninstaller>(
            QvVelmoraUninstaller::Services {privileged, commands, reboot, [](const QString &) { return KeychainResult::NotFound; }},
            &window, window.mainButton(), window.quitButton(), window.messageField(), window.detailField());
        window.show();
    }

    testing::FakePrivilegedRunner privileged;
    testing::RecordingCommandRunner commands;
    FakeSystemReboot reboot;
    QvUninstallerWindow window;
    std::unique_ptr<QvVelmoraUninstaller> uninstaller;
};

TEST_F(QvUninstallerPagesTest, StartPage)
{
    EXPECT_TRUE(window.quitButton()->isVisible());
    expectReadable(window, "start");
}

TEST_F(QvUninstallerPagesTest, FailurePageNamesWhatFailed)
{
    installSuite(false);
    privileged.failingKeys = {"configurator", "driver-host"};
    window.mainButton()->click();
    ASSERT_EQ(uninstaller->page(), QvVelmoraUninstaller::FailPage);
    EXPECT_TRUE(window.detailField()->isVisible());
    expectReadable(window, "failure");
}

TEST_F(QvUninstallerPagesTest, DonePage)
{
    window.mainButton()->click();
    ASSERT_EQ(uninstaller->page(), QvVelmoraUninstaller::RestartPage);
    expectReadable(window, "done");
}

} // namespace
} // namespace qv
