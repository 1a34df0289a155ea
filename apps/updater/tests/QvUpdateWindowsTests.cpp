// The product and firmware update windows offscreen: their percentages and
// bar, their end states as grabs, their buttons, and the login window
// controller handing them signals 10, 16 and 20.
#include "apps/updater/tests/LoginWindowRig.h"

#include "apps/updater/UpdateWindows/QvFWUIUpdaterDelegate.h"
#include "apps/updater/UpdateWindows/QvFirmwareUpdaterUIController.h"
#include "apps/updater/UpdateWindows/QvProductUpdaterController.h"
#include "apps/updater/UpdateWindows/QvProductUpdaterDelegate.h"
#include "apps/updater/UpdateWindows/QvUpdateSignalKeys.h"
#include "apps/updater/UpdateWindows/QvUpdateWindowStyle.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainProgressIndicator.h"
#include "platform/session/FakeSystemReboot.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace QvUpdateWindowsTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;
namespace keys = qv::updater::updatesignal;

struct RecordingUpdateDelegate final : QvProductUpdaterDelegate, QvFWUIUpdaterDelegate
{
    void switchView(int) override {}
    void actionFromController(int action, const QVariantMap &) override { actions.append(action); }
    QList<int> actions;
};

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QVariantMap download(qint64 done, qint64 total, bool finished = false)
{
    return {{QLatin1String(keys::kTotalBytes), total},
            {QLatin1String(keys::kDownloadedBytes), done},
            {QLatin1String(keys::kDownloadFlag), finished}};
}

QVariantMap install(int done, int total, bool finished, bool restart = false, bool firmwareFailed = false,
                    bool installFailed = false)
{
    return {{QLatin1String(keys::kComponentsToInstall), total},
            {QLatin1String(keys::kInstalledComponents), done},
            {QLatin1String(keys::kInstallFlag), finished},
            {QLatin1String(keys::kRestartRequired), restart},
            {QLatin1String(keys::kFirmwareFailed), firmwareFailed},
            {QLatin1String(keys::kInstallFailed), installFailed}};
}

// The grabs go to QV_GRAB_DIR when it is set (for a look by eye), else to a
// folder of the test.
QString grabFolder()
{
    static QTemporaryDir own;
    const QString chosen = qEnvironmentVariable("QV_GRAB_DIR");
    return chosen.isEmpty() ? own.path() : chosen;
}

// Saves the grab and checks that every shown control lies inside the window
// and apart from the others, and that the title and message fit their labels.
void checkGrab(QWidget *window, const QString &name)
{
    const QImage image = window->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QDir(grabFolder()).filePath(name + QStringLiteral(".png"))));
    QList<QWidget *> shown;
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            shown.append(child);
    for (const QWidget *control : shown) {
        EXPECT_TRUE(window->rect().contains(control->geometry())) << control->metaObject()->className();
        for (const QWidget *other : shown) {
            if (other != control) {
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << name.toStdString() << ": " << control->metaObject()->className() << " and "
                    << other->metaObject()->className();
            }
        }
        if (const auto *label = qobject_cast<const QLabel *>(control)) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
        }
    }
}

class QvProductUpdaterWindowTests : public ::testing::Test
{
protected:
    QvProductUpdaterWindowTests()
        : window({[this] { ++launches; }, &reboot})
    {
        window.set_delegate(&delegate);
        window.showWindow();
    }

    qv::FakeSystemReboot reboot;
    int launches = 0;
    RecordingUpdateDelegate delegate;
    QvProductUpdaterController window;
};

TEST(QvUpdateWindowStyleTests, PercentagesRoundHalvesAwayFromZero)
{
    const std::pair<double, const char *> cases[] = {{0, "0%"},     {12.5, "13%"}, {62.5, "63%"}, {12.49, "12%"},
                                                     {99.5, "100%"}, {50, "50%"},   {-0.4, "0%"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(QvUpdateWindowStyle::percentageText(value), QLatin1String(text)) << value;
}

TEST_F(QvProductUpdaterWindowTests, DownloadsFillTheFirstHalfAndInstallationTheSecond)
{
    struct Case
    {
        const char *name;
        QVariantMap report;
        const char *percentage;
        double bar;
    };
    const Case cases[] = {
        {"a quarter of the bytes", download(512, 2048), "13%", 12.5},
        {"a finished download counts as a download", download(2048, 2048, true), "50%", 50},
        {"an unfinished flag is still a download report", download(1024, 2048, false), "25%", 25},
        {"a total of 0 bytes", download(0, 0), "0%", 0},
        {"a total of 0 bytes with bytes reported", download(300, 0), "0%", 0},
        {"one of four components", install(1, 4, false), "63%", 62.5},
        {"nothing to install yet", install(0, 0, false), "50%", 50},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        window.doUpdateAndAnimateProgressBarWithDetails(download(0, 1)); // the bar's maximum
        window.doUpdateAndAnimateProgressBarWithDetails(row.report);
        EXPECT_EQ(window.mPercentageUpdateLabel->text(), QLatin1String(row.percentage));
        EXPECT_DOUBLE_EQ(window.mProgressIndicator->doubleValue(), row.bar);
        EXPECT_DOUBLE_EQ(window.mProgressIndicator->maxValue(), 100);
        EXPECT_FALSE(window.mProgressIndicator->isIndeterminate());
        EXPECT_FALSE(window.mCloseButton->isHidden());
        EXPECT_TRUE(window.mRestartNow->isHidden());
    }
    window.doUpdateAndAnimateProgressBarWithDetails(download(512, 2048));
    checkGrab(window.window(), QStringLiteral("product-update-downloading"));
}

TEST_F(QvProductUpdaterWindowTests, TheEndStatesAsAPersonSeesThem)
{
    struct Case
    {
        const char *grab;
        QVariantMap report;
        const char *title;
        const char *message;
        const char *confirm;
    };
    using W = QvProductUpdaterController;
    const Case cases[] = {
        {"product-update-restart", install(0, 0, true, true, false), W::kRestartTitle, W::kRestartMessage,
         W::kRestartTitle},
        {"product-update-restart-before-failure", install(0, 0, true, true, true), W::kRestartTitle,
         W::kRestartMessage, W::kRestartTitle},
        {"product-update-failed", install(0, 0, true, false, false, true), W::kFailedTitle, W::kFailedMessage,
         W::kOK},
        {"product-update-firmware-failed", install(0, 0, true, false, true), W::kFailedTitle, W::kFailedMessage,
         W::kOK},
        {"product-update-completed", install(0, 0, true), W::kCompletedTitle, W::kCompletedMessage, W::kOK},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.grab);
        window.restoreWindow();
        window.doUpdateAndAnimateProgressBarWithDetails(install(2, 4, false));
        window.doUpdateAndAnimateProgressBarWithDetails(row.report);
        EXPECT_EQ(window.mUpdatingTitle->text(), QLatin1String(row.title));
        EXPECT_EQ(window.mUpdatingMessage->text(), QLatin1String(row.message));
        EXPECT_EQ(window.mRestartNow->title(), QLatin1String(row.confirm));
        EXPECT_TRUE(window.mPercentageUpdateLabel->isHidden());
        EXPECT_TRUE(window.mProgressIndicator->isHidden());
        for (QWidget *button : {window.mRestartNow, window.mCancelRestart, window.mCloseButton})
            EXPECT_FALSE(button->isHidden());
        checkGrab(window.window(), QLatin1String(row.grab));
    }
}

TEST_F(QvProductUpdaterWindowTests, TheConfirmButtonRestartsOrRelaunchesTheUpdater)
{
    window.doUpdateAndAnimateProgressBarWithDetails(install(0, 0, true, true));
    click(window.mRestartNow);
    EXPECT_EQ(reboot.requests, 1);
    EXPECT_TRUE(delegate.actions.isEmpty());
    EXPECT_FALSE(window.window()->isVisible());

    window.showWindow();
    window.doUpdateAndAnimateProgressBarWithDetails(install(0, 0, true));
    click(window.mRestartNow);
    EXPECT_EQ(reboot.requests, 1);
    EXPECT_EQ(delegate.actions, QList<int> {17});
    EXPECT_EQ(launches, 0);
}

TEST_F(QvProductUpdaterWindowTests, NotNowCloseAndCancelHideRestoreAndLaunchTheConfigurator)
{
    const std::function<void()> ways[] = {[this] { click(window.mCancelRestart); },
                                          [this] { click(window.mCloseButton); },
                                          [this] { window.cancelUpdate(); }};
    int expected = 0;
    for (const auto &way : ways) {
        window.showWindow();
        window.doUpdateAndAnimateProgressBarWithDetails(install(0, 0, true, true));
        way();
        EXPECT_EQ(launches, ++expected);
        EXPECT_FALSE(window.window()->isVisible());
        EXPECT_EQ(window.mUpdatingTitle->text(), QLatin1String(QvProductUpdaterController::kUpdatingTitle));
        EXPECT_EQ(window.mPercentageUpdateLabel->text(), QStringLiteral("0%"));
        EXPECT_TRUE(window.mRestartNow->isHidden());
        EXPECT_FALSE(window.mProgressIndicator->isHidden());
    }
    EXPECT_EQ(reboot.requests, 0);
    EXPECT_TRUE(delegate.actions.isEmpty());
}

TEST(QvFirmwareUpdaterWindowTests, ReportsAddUpToPleaseWaitAndTheEndSendsAction21)
{
    RecordingUpdateDelegate delegate;
    QvFirmwareUpdaterUIController window;
    window.set_delegate(&delegate);
    window.restoreWindow();
    window.showWindow();
    window.updateProgressBarStatus({{QLatin1String(keys::kFirmwareProductName), QStringLiteral("Quorvik Tolvane")}});
    EXPECT_EQ(window.mUpdatingTitle->text(), QStringLiteral("UPDATING Quorvik Tolvane"));
    EXPECT_EQ(window.mUpdatingMessage->text(), QLatin1String(QvFirmwareUpdaterUIController::kFirmwareMessage));
    const std::pair<double, const char *> steps[] = {{20, "20%"}, {75, "95%"}, {5, "Please wait..."}};
    for (const auto &[points, text] : steps) {
        window.updateProgressBarStatus({{QLatin1String(keys::kFirmwareValue), points}});
        EXPECT_EQ(window.mPercentageUpdateLabel->text(), QLatin1String(text)) << points;
        if (points == 75)
            checkGrab(window.window(), QStringLiteral("firmware-update-95"));
    }
    EXPECT_TRUE(window.mProgressIndicator->isIndeterminate());
    checkGrab(window.window(), QStringLiteral("firmware-update-please-wait"));
    EXPECT_TRUE(delegate.actions.isEmpty());

    // The end closes the window even below 100.
    window.showWindow();
    window.updateProgressBarStatus({{QLatin1String(keys::kFirmwareValue), 30.0}});
    window.updateProgressBarStatus({{QLatin1String(keys::kFirmwareFlag), true}});
    EXPECT_EQ(delegate.actions, QList<int> {21});
    EXPECT_FALSE(window.window()->isVisible());
    EXPECT_EQ(window.mPercentageUpdateLabel->text(), QStringLiteral("0%"));
    EXPECT_EQ(window.mUpdatingTitle->text(), QLatin1String(QvProductUpdaterController::kUpdatingTitle));
    EXPECT_DOUBLE_EQ(window.mProgressIndicator->doubleValue(), 0);
    EXPECT_FALSE(window.mProgressIndicator->isIndeterminate());
}

TEST(QvUpdateWindowSignalTests, TheLoginWindowControllerHandsSignalsToTheWindows)
{
    LoginWindowRig rig;
    QvProductUpdaterController *product = rig.navigation->productUpdaterController();
    QvFirmwareUpdaterUIController *firmware = rig.navigation->firmwareUpdaterController();
    ASSERT_NE(product, nullptr);
    ASSERT_NE(firmware, nullptr);

    QVariantMap report = download(512, 2048);
    report.insert(QLatin1String(constants::kCommandKey), 10);
    rig.command(report);
    EXPECT_TRUE(product->window()->isVisible());
    EXPECT_FALSE(rig.window.isVisible());
    EXPECT_EQ(product->mPercentageUpdateLabel->text(), QStringLiteral("13%"));

    const qsizetype started = rig.started.size();
    rig.command(16);
    EXPECT_FALSE(product->window()->isVisible());
    EXPECT_EQ(rig.started.size(), started + 1); // the configurator

    rig.command(20, {{QLatin1String(keys::kFirmwareValue), 20.0}});
    EXPECT_TRUE(firmware->window()->isVisible());
    EXPECT_TRUE(firmware->window()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(firmware->mPercentageUpdateLabel->text(), QStringLiteral("20%"));
    rig.command(20, {{QLatin1String(keys::kFirmwareFlag), true}});
    EXPECT_FALSE(firmware->window()->isVisible());
    EXPECT_EQ(rig.actionNumbers(), QList<int> {21});

    // The end state's OK relaunches the updater through the delegate.
    rig.command(10, install(0, 0, true));
    click(product->mRestartNow);
    EXPECT_EQ(rig.actionNumbers(), (QList<int> {21, 17}));
    EXPECT_EQ(rig.reboot.requests, 0);
}

} // namespace
} // namespace QvUpdateWindowsTests
