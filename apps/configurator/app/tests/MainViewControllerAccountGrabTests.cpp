// Every account and update prompt as a person sees it: grabbed over the
// main window (saved under QV_GRAB_DIR when set), with no label's text cut.

#include "apps/configurator/app/tests/AccountTestFixture.h"

#include <QProcessEnvironment>

namespace {

// The labels of the prompt whose text does not fit their frames.
QStringList cutLabels(QWidget *prompt)
{
    QStringList cut;
    for (QLabel *label : prompt->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(prompt) || label->text().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        const bool fits = label->wordWrap()
            ? label->heightForWidth(label->width()) <= label->height()
            : metrics.horizontalAdvance(label->text()) <= label->width();
        if (!fits)
            cut.append(label->text());
    }
    return cut;
}

TEST_F(AccountTest, EveryPromptReadsWithoutCutText)
{
    signInOnline();
    const QString folder = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QV_GRAB_DIR"));
    struct Prompt
    {
        const char *name;
        std::function<void()> show;
        std::function<QWidget *()> window;
        std::function<void()> hide;
    };
    const QVariantMap conflict {{"PELLUX_UI_OPERATION", 6},
                                {"Cloud Timestamp Info", QVariantMap {{"Timestamp String Value", "12 Dec 2026 10:00AM"}}},
                                {"Local Timestamp Info", QVariantMap {{"Timestamp String Value", "15 Dec 2026 08:30PM"}}}};
    const Prompt prompts[] = {
        {"switch-user", [&] { choose(2); }, [&] { return controller->accountWindows().switchUser; },
         [&] { controller->switchUserCancelBtnClicked(); }},
        {"go-offline", [&] { choose(3); }, [&] { return controller->accountWindows().goOffline; },
         [&] { controller->cancelGoOffline(); }},
        {"offline-prompt", [&] { goOfflineByUpdater(); controller->showOfflineModePromptWindow(); },
         [&] { return controller->accountWindows().offlinePrompt; }, [&] { controller->cancelGoOnline(); }},
        {"switch-user-offline", [&] { choose(2); }, [&] { return controller->accountWindows().switchUser; },
         [&] { controller->switchUserCancelBtnClicked(); }},
        {"conflict", [&] { answer(conflict); }, [&] { return controller->accountWindows().conflict; },
         [&] { controller->cancelSyncSettingsSelection(); }},
        {"syncing", [&] { controller->showSyncingInProgressWindow(); },
         [&] { return controller->accountWindows().syncing; }, [&] { answer({{"PELLUX_UI_OPERATION", 7}}); }},
        {"up-to-date", [&] { answer({{"PELLUX_UI_OPERATION", 2}, {"PELLUX_SYNC_STATUS", 0}, {"shouldGoOffline", false}});
                             controller->showNewNotificationWindow(); },
         [&] { return controller->accountWindows().noUpdate; }, [&] { controller->clickOKNoUpdateNotification(); }},
    };
    for (const Prompt &prompt : prompts) {
        SCOPED_TRACE(prompt.name);
        prompt.show();
        settle();
        QWidget *window = prompt.window();
        ASSERT_TRUE(shown(window));
        EXPECT_EQ(cutLabels(window), QStringList {});
        const QImage grab = nib.window->grab().toImage();
        EXPECT_EQ(grab.size(), QSize(QvMainWindowNib::kWidth, QvMainWindowNib::kHeight));
        if (!folder.isEmpty())
            grab.save(folder + QStringLiteral("/prompt-%1.png").arg(QLatin1String(prompt.name)));
        prompt.hide();
        settle();
        EXPECT_FALSE(shown(window));
    }
}

} // namespace
