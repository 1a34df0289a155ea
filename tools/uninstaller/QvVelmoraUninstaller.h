#pragma once
// The uninstaller: its pages (start, failure, done), the removal of the
// suite one entry after the other (the user's own files itself, system-wide
// ones through the root helper), the remembered account, and the restart.
// Main thread.

#include "Common/QvKeychainServices.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QLabel;
class QWidget;

namespace qv {

class PrivilegedRunner;
class QvCommandRunner;
class SystemReboot;
struct RemovalEntry;

class QvVelmoraUninstaller : public QObject
{
    Q_OBJECT
public:
    enum Page { StartPage = 0, FailPage = 1, RestartPage = 2 };

    struct Services
    {
        PrivilegedRunner &privileged;
        QvCommandRunner &commands;      // the user units
        SystemReboot &reboot;
        // Deletes the items of a keychain service (QvKeychainServices).
        std::function<KeychainResult(const QString &service)> deleteKeychainItems;
    };

    // The outlets: the window and its controls.
    QvVelmoraUninstaller(Services services, QWidget *window, QAbstractButton *uninstallButton,
                         QAbstractButton *quitButton, QLabel *messageText, QLabel *detailText);

    void UninstallButtonAction();
    void QuitButtonAction();
    void CloseButtonAction();
    void ShowFailPage();
    void ShowRestartPage();

    int page() const { return m_Page; }
    // Every path removed so far (or found absent), in order.
    const QStringList &removed() const { return m_Removed; }
    // What could not be removed, each with its reason.
    const QStringList &failures() const { return m_Failures; }

    // The ordered plan for this machine, as --dry-run prints it.
    static QStringList dryRun();

Q_SIGNALS:
    void quitRequested();

protected:
    // The window's close button is CloseButtonAction.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool AuthorizationRight();
    void removeEntries(const QList<RemovalEntry> &entries);
    void stopUserUnits(bool devicesPresent);
    KeychainResult RemoveKeychainData();
    KeychainResult genericKeychainItemForService(const QString &service);
    void RemoveUsersPreferencesFiles();
    void RebootSystem();
    void showPage(Page page, const QString &title, const QString &message);
    void quit();

    Services _services;
    QWidget *mMainWindow;
    QAbstractButton *uninstallButton;
    QAbstractButton *quitButton;
    QLabel *messageText;
    QLabel *detailText;
    int m_Page = StartPage;
    bool authorizationRef = false; // the rights obtained at the start
    QStringList m_Removed;
    QStringList m_Failures;
    QString m_Reason; // why nothing could be done
};

} // namespace qv
