// The main window controller's warranty side over the fixture plug-ins: the
// serial numbers from the engine, the status queries it posts, the notice
// and the "Unregistered" record, and the warranty window.

#include "apps/configurator/app/Warranty/QvWarrantyNib.h"
#include "apps/configurator/app/Warranty/QvWarrantyViewController.h"
#include "apps/configurator/app/tests/PluginHostTestFixture.h"
#include "apps/configurator/app/tests/WarrantyNoticePoints.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvWarrantyTableView.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

namespace {

class WarrantyStatusTest : public PluginHostTest
{
protected:
    QList<QVariantMap> records(int operation) const
    {
        QList<QVariantMap> found;
        for (const QVariantMap &message : poster->posted()) {
            if (message.value(QStringLiteral("PELLUX_UI_OPERATION")).toInt() == operation)
                found.append(message.value(QStringLiteral("userInfo")).toMap());
        }
        return found;
    }
    int count(int operation) const { return int(postedOperations().count(operation)); }

    void serialNumber(int pid, const QString &serial)
    {
        controller->replyForWarrantySerialNumber({{"ProductID", pid}, {"SerialNumber", serial}});
        pump();
    }

    // Operation 17 while the warranty window is hidden, one device entry.
    void statusReply(const QString &code, int pid, const QString &serial, const QString &name = "Velox Mouse")
    {
        QVariantMap entry {{"ResultCode", code}, {"SN", serial}, {"ProdName", name}};
        if (pid)
            entry.insert("PID", QString::number(pid));
        controller->rcvOperationFromUpdaterNotification(
            {{"PELLUX_UI_OPERATION", 17},
             {"GetWarrantyRegistration-Data", QVariantMap {{"DeviceContents", QVariantMap {{serial, entry}}}}}},
            {});
        pump();
    }

    bool noticeShown() const
    {
        QWidget *notice = controller->warrantyInfoTextView();
        return notice && !notice->isHidden();
    }
    QVariantMap unregistered() { return controller->userDefaults().dictionaryValue(QStringLiteral("Unregistered")); }
};

TEST_F(WarrantyStatusTest, WarrantyStatusOfTwoDevicesWithOneSerialNumber)
{
    start();
    engineReports({kVelox, kVantor});
    // The engine's reply is handed to the main thread and queried alone.
    serialNumber(kVelox, QStringLiteral("VX00000001"));
    EXPECT_EQ(controller->connectedDevicesSerialNumberInfo().keys(), QStringList {QString::number(kVelox)});

    ASSERT_EQ(records(28).size(), 1);
    EXPECT_EQ(records(28).first(),
              (QVariantMap {{"VX00000001", QVariantMap {{"Product name", "VX00000001"},
                                                        {"Product id", QString::number(kVelox)},
                                                        {"DeviceSerialNumber", "VX00000001"}}}}));
    // A reply without a product id, or without a serial number, asks nothing.
    controller->replyForWarrantySerialNumber({{"SerialNumber", "X"}});
    serialNumber(0x04D5, QString());
    EXPECT_EQ(records(28).size(), 1);

    controller->showWarrantyInfoWindow(nullptr);
    pump();
    EXPECT_EQ(count(25), 1);
    ASSERT_EQ(records(28).size(), 2);
    const QVariantMap rows = records(28).last();
    ASSERT_EQ(rows.keys(), QStringList {"VELOX MOUSE"});
    const QVariantMap row = rows.value("VELOX MOUSE").toMap();
    EXPECT_EQ(row.value("DeviceSerialNumber"), "VX00000001");
    EXPECT_EQ(row.value("Product id"), QString::number(kVelox));
    EXPECT_EQ(row.value("DeviceRegistrationStatus"), "Not Registered");
    EXPECT_EQ(row.value("Product name"), "VELOX MOUSE");
    EXPECT_EQ(count(27), 0);
    // The list shows that row, on the loading page until the reply.
    QvWarrantyViewController *warranty = controller->warrantyViewController();
    EXPECT_EQ(warranty->contentDictionary().keys(), QStringList {"VELOX MOUSE"});
    EXPECT_EQ(warranty->currentTab(), int(QvWarrantyNib::kLoadingTab));
    ASSERT_TRUE(controller->warrantyInfoWindow());
    EXPECT_TRUE(controller->warrantyInfoWindow()->isShowing());

    // With the window open the list reply goes to the list.
    controller->rcvOperationFromUpdaterNotification(
        {{"PELLUX_UI_OPERATION", 17},
         {"GetWarrantyRegistration-Data",
          QVariantMap {{"SendWarranty-Status", 0},
                       {"DeviceContents", QVariantMap {{"a", QVariantMap {{"SN", "VX00000001"}, {"ResultCode", "0"},
                                                                         {"ProdName", "Velox"}}}}}}}},
        {});
    pump();
    EXPECT_EQ(warranty->currentTab(), int(QvWarrantyNib::kListTab));
    EXPECT_EQ(warranty->contentDictionary().keys(), QStringList {"VX00000001"});
    EXPECT_TRUE(unregistered().isEmpty());
    // The user's details reach the form while it shows, a registration result too.
    controller->rcvOperationFromUpdaterNotification(
        {{"PELLUX_UI_OPERATION", 15},
         {"GetUserInfo-Data", QVariantMap {{"Contents", QVariantMap {{"FirstName", "Ada"}}}}}},
        {});
    controller->rcvOperationFromUpdaterNotification(
        {{"PELLUX_UI_OPERATION", 14},
         {"WarrantyRegistration-Data", QVariantMap {{"Message", "Timed out"}}}},
        {});
    pump();
    EXPECT_EQ(warranty->nib().mFirstNameTxt->text(), "Ada");
    EXPECT_EQ(warranty->currentTab(), int(QvWarrantyNib::kResultTab));
    // A device attached while the window is open: the rows are built and
    // queried again.
    serialNumber(kVantor, QStringLiteral("VN00000001"));
    const int queries = int(records(28).size());
    controller->showWarrantyInfoWindow(nullptr);
    pump();
    ASSERT_EQ(int(records(28).size()), queries + 1);
    remove(kVantor);
    ASSERT_EQ(int(records(28).size()), queries + 2);
    EXPECT_EQ(records(28).last().keys(), QStringList {"VELOX MOUSE"});
    controller->clickCloseWarrantyWindow(nullptr);
    EXPECT_FALSE(controller->warrantyInfoWindow()->isShowing());
    remove(kVelox);
    EXPECT_EQ(int(records(28).size()), queries + 2);
}

TEST_F(WarrantyStatusTest, WarrantyStatusWithoutDevicesOrOffline)
{
    start();
    controller->showWarrantyInfoWindow(nullptr);
    pump();
    EXPECT_EQ(count(25), 1);
    EXPECT_EQ(count(27), 1);
    EXPECT_EQ(count(28), 0);
    controller->clickCloseWarrantyWindow(nullptr);

    // Offline: nothing is asked and the window stays closed.
    controller->rcvOperationFromUpdaterNotification({{"PELLUX_UI_OPERATION", 2}, {"PELLUX_SYNC_STATUS", 1}}, {});
    pump();
    ASSERT_FALSE(controller->networkStatusIsOnline());
    const int before = int(poster->posted().size());
    controller->showWarrantyInfoWindow(nullptr);
    controller->getAllRegisteredAndConnectedDvicesFromTheServer();
    pump();
    EXPECT_EQ(int(poster->posted().size()), before);
    EXPECT_FALSE(controller->warrantyInfoWindow()->isShowing());
    // The go-online prompt instead.
    ASSERT_TRUE(controller->accountWindows().offlinePrompt);
    EXPECT_TRUE(controller->accountWindows().offlinePrompt->isShowing());
}

TEST_F(WarrantyStatusTest, WarrantyStatusOfAShownProductFromTheSerialNumberTheEngineToldBefore)
{
    start();
    // Told at the engine's device list refresh, before any product shows.
    serialNumber(kVelox, QStringLiteral("VX00000001"));
    ASSERT_EQ(records(28).size(), 1);
    engineReports({kVelox});
    ASSERT_EQ(shownProduct(), "Velox");
    ASSERT_EQ(records(28).size(), 2);
    EXPECT_EQ(records(28).last().keys(), QStringList {"VX00000001"});
    EXPECT_EQ(records(28).last().value("VX00000001").toMap().value("Product id"), QString::number(kVelox));
    // Its plug-in (no promotion) is not asked for the serial number.
    EXPECT_FALSE(QvFixturePluginLog::callsOf("Velox").contains("queryDeviceSerialNumber"));
    statusReply("2", kVelox, "VX00000001");
    EXPECT_TRUE(noticeShown());

    // A product whose serial number is not known yet asks nothing when
    // shown; its serial number, when it comes, is queried.
    attach(kVantor);
    choose(QStringLiteral("0x04D3"));
    ASSERT_EQ(shownProduct(), "Vantor");
    EXPECT_EQ(records(28).size(), 2);
    serialNumber(kVantor, QStringLiteral("VN00000001"));
    ASSERT_EQ(records(28).size(), 3);
    EXPECT_EQ(records(28).last().keys(), QStringList {"VN00000001"});
    // Shown again: asked again.
    choose(QStringLiteral("0x04D2"));
    ASSERT_EQ(records(28).size(), 4);
    EXPECT_EQ(records(28).last().keys(), QStringList {"VX00000001"});
}

TEST_F(WarrantyStatusTest, WarrantyListHiddenProductStaysHiddenAfterARestartByQuit)
{
    const QVariantMap reply {
        {"SendWarranty-Status", 0},
        {"DeviceContents", QVariantMap {{"VN00000001", QVariantMap {{"SN", "VN00000001"}, {"ResultCode", "2"},
                                                                    {"ProdName", "Vantor"}}},
                                        {"VX00000001", QVariantMap {{"SN", "VX00000001"}, {"ResultCode", "0"},
                                                                    {"ProdName", "Velox"}}}}}};
    auto listReply = [&] {
        controller->rcvOperationFromUpdaterNotification(
            {{"PELLUX_UI_OPERATION", 17}, {"GetWarrantyRegistration-Data", reply}}, {});
        pump();
        return controller->warrantyViewController()->contentDictionary().keys();
    };
    start();
    controller->showWarrantyInfoWindow(nullptr);
    pump();
    ASSERT_EQ(listReply(), (QStringList {"VN00000001", "VX00000001"}));
    // The one that is not registered is deleted: hidden, nothing posted.
    QvWarrantyViewController *warranty = controller->warrantyViewController();
    warranty->nib().tableView->selectRow(0);
    warranty->clickProceedRemoveRegistration(nullptr);
    EXPECT_EQ(count(29), 0);
    EXPECT_EQ(listReply(), QStringList {"VX00000001"});

    ASSERT_TRUE(nib.quitMenuItem);
    nib.quitMenuItem->trigger();
    EXPECT_EQ(terminated, 1);
    controller.reset();
    pump();
    start();
    controller->showWarrantyInfoWindow(nullptr);
    pump();
    EXPECT_EQ(listReply(), QStringList {"VX00000001"});
}

TEST_F(WarrantyStatusTest, WarrantyStatusRepliesShowAndHideTheNotice)
{
    start();
    engineReports({kVelox});
    ASSERT_EQ(shownProduct(), "Velox");
    ASSERT_FALSE(noticeShown());
    statusReply("2", kVelox, "VX00000001");
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(unregistered(), (QVariantMap {{"VX00000001", "Velox Mouse"}}));
    // Where the notice stands: inside the window, clear of its buttons.
    QWidget *notice = controller->warrantyInfoTextView();
    ASSERT_TRUE(notice->parentWidget());
    EXPECT_TRUE(notice->parentWidget()->rect().contains(notice->geometry()));
    for (QWidget *button : {static_cast<QWidget *>(nib.updateButton.data()),
                            static_cast<QWidget *>(nib.pulsatingRedemptionButton.data()),
                            static_cast<QWidget *>(nib.productSelectorHolderView.data()),
                            static_cast<QWidget *>(nib.preferencesButton.data()),
                            static_cast<QWidget *>(nib.feedbackButton.data()),
                            static_cast<QWidget *>(nib.fbButton.data()), static_cast<QWidget *>(nib.twitterButton.data()),
                            static_cast<QWidget *>(nib.storeButton.data()),
                            static_cast<QWidget *>(nib.homePageButton.data())}) {
        if (button && button->parentWidget() == notice->parentWidget())
            EXPECT_FALSE(button->geometry().intersects(notice->geometry())) << button->objectName().toStdString();
    }
    if (const QString folder = qEnvironmentVariable("QV_GRAB_DIR"); !folder.isEmpty())
        nib.window->grab().save(folder + QStringLiteral("/configurator-warranty-notice.png"));
    statusReply("-4", kVelox, "VX00000001");
    EXPECT_FALSE(noticeShown());
    statusReply("2", kVelox, "VX00000001", "Velox Mouse II");
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(unregistered(), (QVariantMap {{"VX00000001", "Velox Mouse II"}}));
    statusReply("0", kVelox, "VX00000001");
    EXPECT_FALSE(noticeShown());
    // Another device: recorded, the notice left alone.
    statusReply("2", kVantor, "VN00000001", "Vantor");
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(unregistered().size(), 2);
    // A failure shows the notice for the loaded device but records nothing;
    // without a product id it matches nothing.
    statusReply("-1", 0, "VX00000002");
    EXPECT_FALSE(noticeShown());
    statusReply("-1", kVelox, "VX00000003");
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(unregistered().size(), 2);
}

TEST_F(WarrantyStatusTest, WarrantyStatusNoticeLinkOpensTheWindowAndClosingRefreshes)
{
    start();
    engineReports({kVelox});
    statusReply("2", kVelox, "VX00000001");
    auto *notice = qobject_cast<QLabel *>(controller->warrantyInfoTextView());
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->text().contains(QLatin1String("Warranty: ")));
    EXPECT_TRUE(notice->text().contains(QLatin1String("Register Now")));
    // A click on "Warranty: " opens nothing; one anywhere on "Register Now"
    // opens the window on its loading page.
    QTest::mouseClick(notice, Qt::LeftButton, {}, WarrantyNoticePoints::at(*notice, 0.5, false));
    pump();
    EXPECT_FALSE(controller->warrantyInfoWindow() && controller->warrantyInfoWindow()->isShowing());
    for (const double fraction : {0.05, 0.5, 0.95}) {
        SCOPED_TRACE(fraction);
        if (controller->warrantyInfoWindow())
            controller->clickCloseWarrantyWindow(nullptr);
        QTest::mouseClick(notice, Qt::LeftButton, {}, WarrantyNoticePoints::at(*notice, fraction));
        pump();
        ASSERT_TRUE(controller->warrantyInfoWindow());
        EXPECT_TRUE(controller->warrantyInfoWindow()->isShowing());
        EXPECT_EQ(controller->warrantyViewController()->currentTab(), int(QvWarrantyNib::kLoadingTab));
    }
    // Closing the form closes its overlay, not the main window, and asks
    // the loaded plug-in for its serial number again.
    nib.window->show();
    QvFixturePluginLog::clear();
    controller->warrantyViewController()->closeWarrantyInfoWindow(nullptr);
    EXPECT_FALSE(controller->warrantyInfoWindow()->isShowing());
    EXPECT_TRUE(controller->warrantyInfoWindow()->isHidden());
    EXPECT_TRUE(nib.window->isVisible());
    EXPECT_TRUE(QvFixturePluginLog::callsOf("Velox").contains("queryDeviceSerialNumber"))
        << QvFixturePluginLog::entries().join(", ").toStdString();
    // The status reply then goes to the notice.
    statusReply("0", kVelox, "VX00000001");
    EXPECT_FALSE(noticeShown());
    // Closed already: no second refresh.
    QvFixturePluginLog::clear();
    controller->warrantyViewController()->closeWarrantyInfoWindow(nullptr);
    EXPECT_TRUE(QvFixturePluginLog::entries().isEmpty());
}

} // namespace
