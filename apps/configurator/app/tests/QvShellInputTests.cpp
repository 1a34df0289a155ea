// The edit keys, the URL rules, the single instance and the condition lock.

#include "apps/configurator/app/QvConditionLock.h"
#include "apps/configurator/app/QvConfiguratorUrl.h"
#include "apps/configurator/app/QvEditShortcuts.h"
#include "apps/configurator/app/QvHelpLink.h"
#include "apps/configurator/app/QvSingleInstance.h"
#include "apps/configurator/app/tests/ShellTestFixture.h"
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <thread>

using namespace std::chrono_literals;

namespace {

class EditShortcutsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qApp->installEventFilter(&shortcuts);
        field.setText(QStringLiteral("hello world"));
        field.show();
        field.activateWindow();
        field.setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), &field);
    }
    void TearDown() override { qApp->removeEventFilter(&shortcuts); }

    // Sends the key as the window system would (through the application).
    bool press(int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return shortcuts.eventFilter(&field, &event);
    }

    struct Filter : QvEditShortcuts
    {
        using QvEditShortcuts::eventFilter;
    } shortcuts;
    QLineEdit field;
};

TEST_F(EditShortcutsTest, CtrlXCutsTheSelectionOfTheFocusedField)
{
    field.setSelection(0, 5);
    EXPECT_TRUE(press(Qt::Key_X, Qt::ControlModifier));
    EXPECT_EQ(field.text(), QStringLiteral(" world"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("hello"));
}

TEST_F(EditShortcutsTest, OtherModifiersGoToNormalDispatch)
{
    field.setSelection(0, 5);
    EXPECT_FALSE(press(Qt::Key_X, Qt::ControlModifier | Qt::AltModifier));
    EXPECT_FALSE(press(Qt::Key_X, Qt::NoModifier));
    EXPECT_FALSE(press(Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(press(Qt::Key_Z, Qt::ControlModifier | Qt::MetaModifier));
    EXPECT_FALSE(press(Qt::Key_Q, Qt::ControlModifier)); // the menu's Quit
    EXPECT_EQ(field.text(), QStringLiteral("hello world"));
}

TEST_F(EditShortcutsTest, UndoRedoAndSelectAll)
{
    field.selectAll();
    field.insert(QStringLiteral("typed"));
    EXPECT_TRUE(press(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(field.text(), QStringLiteral("hello world"));
    EXPECT_TRUE(press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(field.text(), QStringLiteral("typed"));
    field.deselect();
    EXPECT_TRUE(press(Qt::Key_A, Qt::ControlModifier));
    EXPECT_EQ(field.selectedText(), QStringLiteral("typed"));
    EXPECT_TRUE(press(Qt::Key_C, Qt::ControlModifier));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("typed"));
    field.setCursorPosition(field.text().size());
    EXPECT_TRUE(press(Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(field.text(), QStringLiteral("typedtyped"));
}

TEST_F(EditShortcutsTest, AWidgetWithoutTheActionGoesToNormalDispatch)
{
    QWidget plain;
    plain.setFocusPolicy(Qt::StrongFocus);
    plain.show();
    plain.activateWindow();
    plain.setFocus();
    QApplication::processEvents();
    QKeyEvent event(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(QvEditShortcuts::sendEditAction(event));
}

// What each address posts.
TEST(ConfiguratorUrlTest, TheSchemesRules)
{
    struct Case
    {
        const char *url;
        const char *posted; // null: nothing
        const char *productId;
    };
    const Case cases[] = {
        {"QuorvikVelmora://OpenVelmora=1234", "PELLUX_UI_OPEN_SPECIFIC_PLUGIN", "1234"},
        {"quorvikvelmora://OpenVelmora=1234", "PELLUX_UI_OPEN_SPECIFIC_PLUGIN", "1234"},
        {"QuorvikVelmora://a=b=c", "PELLUX_UI_OPEN_SPECIFIC_PLUGIN", "b=c"},
        {"QuorvikVelmora://Anything=", "PELLUX_UI_OPEN_SPECIFIC_PLUGIN", ""},
        {"QuorvikVelmora://OpenVelmora", nullptr, nullptr},
        {"QuorvikVelmora://SendFeedback", "SendFeedbackNotification", nullptr},
        {"QUORVIKVELMORA://SendFeedback", "SendFeedbackNotification", nullptr},
        {"QuorvikVelmora://SendFeedback=1", "PELLUX_UI_OPEN_SPECIFIC_PLUGIN", "1"},
        {"", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        qv::NotificationCenter center;
        QList<qv::Notification> seen;
        center.addObserver({}, [&](const qv::Notification &n) { seen.append(n); });
        EXPECT_EQ(QvConfiguratorUrl::handle(QString::fromUtf8(c.url), center), c.posted != nullptr);
        if (!c.posted) {
            EXPECT_TRUE(seen.isEmpty());
            continue;
        }
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].name, QString::fromUtf8(c.posted));
        if (c.productId)
            EXPECT_EQ(seen[0].userInfo, (QVariantMap {{"Product id", QString::fromUtf8(c.productId)}}));
        else
            EXPECT_TRUE(seen[0].userInfo.isEmpty());
    }
}

TEST(SingleInstanceTest, ASecondStartHandsItsUrlToTheRunningOne)
{
    QDBusConnection first = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("first"));
    QDBusConnection second = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("second"));
    if (!first.isConnected())
        GTEST_SKIP() << "no session bus";
    QStringList received;
    {
        QvSingleInstance running(first);
        running.setUrlHandler([&](const QString &url) { received.append(url); });
        ASSERT_TRUE(running.claim());
        QvSingleInstance later(second);
        EXPECT_FALSE(later.claim());

        // The call blocks this thread, so the running side answers from another.
        bool handed = false;
        std::thread caller([&] { handed = QvSingleInstance::handOver(QStringLiteral("QuorvikVelmora://x=1"), second); });
        waitFor([&] { return !received.isEmpty(); }, 5000);
        caller.join();
        EXPECT_TRUE(handed);
        EXPECT_EQ(received, QStringList {QStringLiteral("QuorvikVelmora://x=1")});
    }
    // Given back at the end: nobody takes the address now.
    EXPECT_FALSE(QvSingleInstance::handOver(QStringLiteral("QuorvikVelmora://x=2"), second));
    QDBusConnection::disconnectFromBus(QStringLiteral("first"));
    QDBusConnection::disconnectFromBus(QStringLiteral("second"));
}

TEST(ConditionLockTest, WaitsForTheConditionOrTheTimeOut)
{
    QvConditionLock lock(0);
    EXPECT_FALSE(lock.lockWhenCondition(1, 20ms));
    std::thread setter([&] {
        lock.lock();
        lock.unlockWithCondition(1);
    });
    EXPECT_TRUE(lock.lockWhenCondition(1, 5s));
    setter.join();
    lock.unlockWithCondition(1);
    EXPECT_EQ(lock.condition(), 1);
    EXPECT_TRUE(lock.lockWhenCondition(1, 0ms));
    lock.unlock();
}

TEST(HelpLinkTest, OnlyWebAddressesAndThePluginsOwnPdfFiles)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString plugin = root.filePath(QStringLiteral("Plugin.bundle"));
    ASSERT_TRUE(QDir().mkpath(plugin + QStringLiteral("/Resources")));
    const QString pdf = plugin + QStringLiteral("/Resources/Guide.pdf");
    const QString outside = root.filePath(QStringLiteral("Other.pdf"));
    const QString script = plugin + QStringLiteral("/Resources/run.sh");
    for (const QString &path : {pdf, outside, script}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(QvHelpLink::openableTarget(QStringLiteral("https://quorvikhub.com/help"), plugin),
              QUrl(QStringLiteral("https://quorvikhub.com/help")));
    EXPECT_FALSE(QvHelpLink::openableTarget(QStringLiteral("http://host/x"), QString()).isEmpty());
    EXPECT_TRUE(QvHelpLink::openableTarget(QStringLiteral("ftp://host/x"), plugin).isEmpty());
    EXPECT_TRUE(QvHelpLink::openableTarget(QStringLiteral("smb://host/share"), plugin).isEmpty());
    EXPECT_TRUE(QvHelpLink::openableTarget(QStringLiteral("file:///etc/passwd"), plugin).isEmpty());
    EXPECT_EQ(QvHelpLink::openableTarget(pdf, plugin), QUrl::fromLocalFile(QFileInfo(pdf).canonicalFilePath()));
    EXPECT_TRUE(QvHelpLink::openableTarget(outside, plugin).isEmpty());
    EXPECT_TRUE(QvHelpLink::openableTarget(plugin + QStringLiteral("/Resources/../../Other.pdf"), plugin).isEmpty());
    EXPECT_TRUE(QvHelpLink::openableTarget(script, plugin).isEmpty());
    EXPECT_TRUE(QvHelpLink::openableTarget(plugin + QStringLiteral("/Resources/Missing.pdf"), plugin).isEmpty());
}

} // namespace
