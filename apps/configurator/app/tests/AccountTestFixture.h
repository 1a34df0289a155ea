#pragma once
// A signed-in main window controller (over the code-built nib, a recording
// poster and a manual clock) with helpers that find the prompts' controls,
// choose pull-down items and answer as the updater.

#include "apps/configurator/app/tests/ShellTestFixture.h"

#include "apps/configurator/app/QvNotificationViewController.h"
#include "apps/configurator/app/QvPromptParts.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvSecureTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvSkinnedTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigAlertWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"

#include <QAction>
#include <QLabel>

#include <algorithm>

class AccountTest : public ShellTest
{
protected:
    void signInOnline()
    {
        make();
        controller->awakeFromNib();
        controller->rcvOperationFromUpdaterNotification(signIn(true), {});
        answer({{"PELLUX_UI_OPERATION", 2}, {"PELLUX_SYNC_STATUS", 0}, {"shouldGoOffline", false}});
    }

    // One message of the updater, and the main-queue work it queued.
    void answer(const QVariantMap &message)
    {
        controller->rcvOperationFromUpdaterNotification(message, {});
        settle();
    }

    void goOfflineByUpdater(bool networkUp = true)
    {
        answer({{"PELLUX_UI_OPERATION", 2}, {"PELLUX_SYNC_STATUS", networkUp ? 0 : 1}, {"shouldGoOffline", true}});
    }

    // Chooses the pull-down's item as a click on its row does.
    void choose(int index)
    {
        nib.loginPopUpButton->menu()->performActionForItemAtIndex(index);
        settle();
    }

    // The messages posted from the mark on.
    [[nodiscard]] QList<QVariantMap> postedSince(qsizetype mark) const { return poster->posted().mid(mark); }
    [[nodiscard]] qsizetype mark() const { return poster->posted().size(); }

    [[nodiscard]] static bool shown(QWidget *window) { return window && window->isVisible(); }

    [[nodiscard]] QList<QvSecureTextField *> passwordFields() const
    {
        QvBigAlertWindow *alert = controller->accountWindows().changePassword;
        return alert ? alert->findChildren<QvSecureTextField *>() : QList<QvSecureTextField *> {};
    }
    // The old and the new password's messages (the labels in the message colour, top first).
    [[nodiscard]] QList<QLabel *> passwordMessages() const
    {
        QList<QLabel *> messages;
        if (QvBigAlertWindow *alert = controller->accountWindows().changePassword) {
            for (QLabel *label : alert->findChildren<QLabel *>()) {
                if (label->palette().color(QPalette::WindowText) == QvPromptParts::messageColor())
                    messages.append(label);
            }
        }
        std::sort(messages.begin(), messages.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
        return messages;
    }
    [[nodiscard]] static bool hasErrorBackground(QvSecureTextField *field)
    {
        auto *cell = dynamic_cast<QvSkinnedTextFieldCell *>(field->cell());
        return cell && cell->isError();
    }
    void typePasswords(const QString &old, const QString &fresh, const QString &confirmation)
    {
        const QList<QvSecureTextField *> fields = passwordFields();
        fields[0]->setStringValue(old);
        fields[1]->setStringValue(fresh);
        fields[2]->setStringValue(confirmation);
        controller->controlTextDidChange();
    }
    [[nodiscard]] QAction *quitItem() const { return nib.quitMenuItem; }
};
