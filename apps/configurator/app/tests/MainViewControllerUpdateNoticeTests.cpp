// The software update notice: the breathing button, the update list (its
// check boxes, selection and change-log balloon), the two windows, starting
// the installation, and grabs of the windows with and without the images.

#include "apps/configurator/app/tests/AccountTestFixture.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvBigButtonCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableView.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvNotificationChangeLogWindow.h"
#include "platform/foundation/MainQueueTimer.h"

#include <QPainter>
#include <QProcessEnvironment>
#include <QTest>

using namespace std::chrono_literals;

namespace {

QVariantMap entry(const QString &name, const QString &current, const QString &latest, const QString &log)
{
    return {{"PELLUX_NEW_UPDATE_PRODUCT_NAME", name},
            {"PELLUX_NEW_UPDATE_CURRENT_VERSION", current},
            {"PELLUX_NEW_UPDATE_LATEST_VERSION", latest},
            {"PELLUX_NEW_UPDATE_CHANGE_LOG", log},
            {"PELLUX_NEW_UPDATE_PRODUCT_FLAG", 0}};
}

QVariantMap updatesFound(const QVariantList &rows)
{
    return {{"PELLUX_UI_OPERATION", 3}, {"PELLUX_NEW_UPDATE_FLAG", true}, {"PELLUX_NEW_UPDATE_ARRAY", rows}};
}

const QVariantList kThreeRows {
    entry("Quorvik Velmora", "2.1.0", "2.2.0", "Faster start; the tile strip keeps its order."),
    entry("Corvane Wireless Keyboard", "1.04", "1.07", "Lighting effects run smoother on battery."),
    entry("Skarn Mouse", "0.9.2", "1.0.0", "New sensor tuning; fixes the lift-off distance setting."),
};

class UpdateNoticeTest : public AccountTest
{
protected:
    QvNotificationViewController &list() const { return *controller->notificationViewController(); }
    QvNotificationTableView &table() const { return *list().tableView(); }
    // The middle of a cell of the table.
    QPoint cellCentre(int column, int row) const
    {
        return table().frameOfCellAtColumn(column, row).center().toPoint();
    }
    void showList(const QVariantList &rows)
    {
        signInOnline();
        answer(updatesFound(rows));
        controller->clickUpdateButton(nib.updateButton);
        settle();
        nib.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(nib.window));
    }
};

TEST_F(UpdateNoticeTest, FoundUpdatesMakeTheButtonBreatheAndFillTheList)
{
    signInOnline();
    EXPECT_EQ(poster->posted().last().value("PELLUX_UI_OPERATION"), QVariant(6));
    EXPECT_FALSE(nib.updateButton->isEnabled());
    answer(updatesFound(kThreeRows));
    EXPECT_TRUE(controller->deviceHasSWUpdates());
    EXPECT_TRUE(nib.updateButton->isEnabled());
    EXPECT_TRUE(nib.updateButton->isBreathing());
    EXPECT_EQ(table().numberOfRows(), 3);
    EXPECT_EQ(list().tableViewObjectValueForTableColumnRow(&table(), table().tableColumnAt(1), 2),
              QVariant("0.9.2"));

    // A later report of none keeps the enabled button breathing and the rows.
    answer({{"PELLUX_UI_OPERATION", 3}, {"PELLUX_NEW_UPDATE_FLAG", false}});
    EXPECT_FALSE(controller->deviceHasSWUpdates());
    EXPECT_TRUE(nib.updateButton->isBreathing());
    EXPECT_EQ(table().numberOfRows(), 3);
}

TEST_F(UpdateNoticeTest, NoUpdatesEnableAStillButtonAndAFullUpdateKeepsTheNotesWithoutANote)
{
    signInOnline();
    answer({{"PELLUX_UI_OPERATION", 10}, {"PELLUX_NEEDS_FULL_UPDATE_FLAG", false}});
    answer({{"PELLUX_UI_OPERATION", 3}, {"PELLUX_NEW_UPDATE_FLAG", false}, {"PELLUX_NEW_UPDATE_ARRAY", QVariantList {}}});
    EXPECT_TRUE(nib.updateButton->isEnabled());
    EXPECT_FALSE(nib.updateButton->isBreathing());
    EXPECT_FALSE(controller->deviceHasSWUpdates());
    controller->clickUpdateButton(nib.updateButton);
    EXPECT_TRUE(shown(controller->accountWindows().noUpdate));
    EXPECT_FALSE(shown(controller->accountWindows().newNotification));
    controller->clickOKNoUpdateNotification();
    EXPECT_FALSE(shown(controller->accountWindows().noUpdate));

    answer({{"PELLUX_UI_OPERATION", 10}, {"PELLUX_NEEDS_FULL_UPDATE_FLAG", true},
            {"PELLUX_FULL_UPDATE_PATCH_NOTE", "Version 3 of the suite."}});
    answer({{"PELLUX_UI_OPERATION", 10}, {"PELLUX_NEEDS_FULL_UPDATE_FLAG", true}});
    EXPECT_TRUE(controller->deviceHasSWUpdates());
    EXPECT_TRUE(nib.updateButton->isBreathing());
    controller->clickUpdateButton(nib.updateButton);
    QvPopupWindowWithTBG *window = controller->accountWindows().newNotification;
    ASSERT_TRUE(shown(window));
    bool notes = false;
    for (QLabel *label : window->findChildren<QLabel *>())
        notes = notes || label->text() == QStringLiteral("Version 3 of the suite.");
    EXPECT_TRUE(notes);
}

TEST_F(UpdateNoticeTest, OnlyTheUpdateColumnSelectsAndTicksAndTheButtonFollowsTheTicks)
{
    showList(kThreeRows);
    ASSERT_TRUE(shown(controller->accountWindows().newNotification));
    QvPlainButton *updateSelected = list().updateSelectedButton();
    EXPECT_FALSE(updateSelected->isEnabled());

    QTest::mouseClick(&table(), Qt::LeftButton, {}, cellCentre(0, 1));
    settle();
    EXPECT_EQ(table().selectedRow(), -1);
    EXPECT_FALSE(list().tableViewShouldSelectRow(&table(), 1));
    EXPECT_EQ(list().contentArray()[1].toMap().value("PELLUX_NEW_UPDATE_PRODUCT_FLAG").toInt(), 0);

    QTest::mouseClick(&table(), Qt::LeftButton, {}, cellCentre(3, 1));
    settle();
    // The check box ticks (a check box cell takes the click, the row is not selected).
    EXPECT_TRUE(list().tableViewShouldSelectRow(&table(), 1));
    EXPECT_EQ(list().contentArray()[1].toMap().value("PELLUX_NEW_UPDATE_PRODUCT_FLAG").toInt(), 1);
    EXPECT_TRUE(updateSelected->isEnabled());

    // Unticking the only ticked row disables the button again.
    QTest::mouseClick(&table(), Qt::LeftButton, {}, cellCentre(3, 1));
    settle();
    EXPECT_EQ(list().contentArray()[1].toMap().value("PELLUX_NEW_UPDATE_PRODUCT_FLAG").toInt(), 0);
    EXPECT_FALSE(updateSelected->isEnabled());
}

TEST_F(UpdateNoticeTest, RestingOnARowShowsItsChangeLogBesideTheLatestColumnAndLeavingHidesIt)
{
    showList(kThreeRows);
    QTest::mouseMove(&table(), cellCentre(0, 2));
    clock.advance(2s);
    settle();
    QvNotificationChangeLogWindow *balloon = list().changeLogWindow();
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isShown());
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(list().changeLogTextLabel()->text(),
              QStringLiteral("New sensor tuning; fixes the lift-off distance setting."));
    const QPoint corner = table().mapToGlobal(table().frameOfCellAtColumn(2, 2).topLeft().toPoint());
    EXPECT_EQ(balloon->mapToGlobal(QPoint(0, 0)), corner);
    QTest::mouseMove(nib.window, QPoint(5, 5));
    settle();
    EXPECT_FALSE(balloon->isShown());
}

TEST_F(UpdateNoticeTest, StartingTheUpdateNeedsTheNetworkThenInstallsEverythingAndEnds)
{
    struct Case
    {
        int syncStatus;
        bool offlineMode;
        bool posted, ended, prompt;
    };
    const Case cases[] = {
        {1, false, false, false, false}, // network down: nothing
        {1, true, false, false, true},   // offline mode: asks to go online first
        {0, false, true, true, false},   // online: op 7 and the end
    };
    for (const Case &start : cases) {
        SCOPED_TRACE(start.syncStatus * 10 + start.offlineMode);
        controller.reset();
        poster = std::make_shared<QvRecordingUpdaterPoster>();
        terminated = 0;
        signInOnline();
        answer(updatesFound(kThreeRows));
        answer({{"PELLUX_UI_OPERATION", 2}, {"PELLUX_SYNC_STATUS", start.syncStatus},
                {"shouldGoOffline", start.offlineMode}});
        const qsizetype before = mark();
        list().updateNow();
        settle();
        EXPECT_EQ(!postedSince(before).isEmpty(), start.posted);
        if (start.posted) {
            EXPECT_EQ(postedSince(before), (QList<QVariantMap> {{{"PELLUX_UI_OPERATION", 7}}}));
        }
        EXPECT_EQ(terminated, start.ended ? 1 : 0);
        EXPECT_EQ(shown(controller->accountWindows().offlinePrompt), start.prompt);
    }
}

TEST_F(UpdateNoticeTest, RemindMeLaterClosesTheWindowAndStopsTheBreathing)
{
    showList(kThreeRows);
    ASSERT_TRUE(nib.updateButton->isBreathing());
    list().remindMeLater();
    EXPECT_FALSE(shown(controller->accountWindows().newNotification));
    EXPECT_FALSE(nib.updateButton->isBreathing());
    EXPECT_TRUE(controller->deviceHasSWUpdates());
}

// Pixels of the grab near the colour.
int pixelsNear(const QImage &image, const QRect &box, const QColor &colour, int tolerance)
{
    int count = 0;
    const QRect area = box.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) <= tolerance && std::abs(pixel.green() - colour.green()) <= tolerance
                && std::abs(pixel.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

// Writes PNG backdrops of one dull colour under the configurator's resources.
void writeBackdrops(const QString &folder)
{
    QDir().mkpath(folder);
    for (const char *name : {"Patch_Notes_bgd", "Up_to_date_software_background", "NotificationConflictBackgroundImage",
                             "Offline_Prompt_background"}) {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(QColor(20, 40, 70, 220));
        ASSERT_TRUE(image.save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")));
    }
}

void saveGrab(const QImage &grab, const QString &name)
{
    const QString folder = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QV_GRAB_DIR"));
    if (!folder.isEmpty())
        grab.save(folder + QLatin1Char('/') + name);
}

TEST_F(UpdateNoticeTest, TheUpdateWindowAndThePasswordAlertReadWithAndWithoutTheImages)
{
    for (const bool withImages : {false, true}) {
        SCOPED_TRACE(withImages);
        const QString resources = roots.filePath(withImages ? "images" : "none");
        qputenv("QV_CONFIGURATOR_RESOURCES_DIR", QFile::encodeName(resources));
        if (withImages)
            writeBackdrops(resources);
        controller.reset();
        showList(QVariantList {kThreeRows[0], kThreeRows[1]});
        const QString suffix = withImages ? QStringLiteral("-images.png") : QStringLiteral(".png");

        QImage window = nib.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        saveGrab(window, QStringLiteral("update-window") + suffix);
        // The product names in the list's grey text, in both rows.
        for (int row : {0, 1}) {
            const QRect cell = table().frameOfCellAtColumn(0, row).toRect();
            const QRect onWindow(table().mapTo(nib.window, cell.topLeft()), cell.size());
            EXPECT_GT(pixelsNear(window, onWindow, QColor(150, 150, 150), 40), 40) << row;
        }
        list().closeNotificationWindow();

        choose(1);
        typePasswords("old", "abc", "abd");
        controller->changePasswordOKBtnClicked();
        settle();
        QImage alert = nib.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        saveGrab(alert, QStringLiteral("change-password") + suffix);
        QLabel *message = passwordMessages()[1];
        ASSERT_EQ(message->text(), QStringLiteral("PASSWORDS DO NOT MATCH"));
        const QRect text(message->mapTo(nib.window, QPoint(0, 0)), message->size());
        EXPECT_GT(pixelsNear(alert, text, QvPromptParts::messageColor(), 60), 30);
        EXPECT_LE(QFontMetrics(message->font()).horizontalAdvance(message->text()), message->width());
        controller->changePasswordCancelBtnClicked();
    }
    qunsetenv("QV_CONFIGURATOR_RESOURCES_DIR");
}

} // namespace
