#include "tools/uninstaller/QvVelmoraUninstaller.h"

#include "platform/session/SystemReboot.h"
#include "tools/relaunch/QvCommandRunner.h"
#include "tools/uninstaller/PrivilegedRunner.h"
#include "tools/uninstaller/QvRemovalTable.h"
#include "tools/uninstaller/QvSafeRemoval.h"

#include <QAbstractButton>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace qv {

namespace {

constexpr auto kFailTitle = "Quit";
constexpr auto kFailMessage =
    "Sorry, an error occurred and the uninstallation process for Quorvik Velmora was not completed.";
constexpr auto kRestartTitle = "RESTART";
constexpr auto kRestartMessage = "The Quorvik Velmora was successfully uninstalled.";
constexpr auto kNotRemoved = "Not removed:";
constexpr auto kNoRights = "Nothing was removed: administrator rights were not given.";
constexpr auto kKeychainRefused = "the remembered account: the keyring refused access";
constexpr auto kKeychainFailed = "the remembered account: the keyring could not delete it";
constexpr auto kSystemctl = "systemctl";
constexpr int kMaxNamedFailures = 5;

QStringList preferenceFiles()
{
    const QDir folder(QvRemovalTable::preferencesFolder());
    QStringList paths;
    const QStringList names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name);
    for (const QString &name : names) {
        if (name.contains(QvRemovalTable::preferencesWord()))
            paths.append(folder.filePath(name));
    }
    return paths;
}

void appendPlan(QStringList &lines, const QList<RemovalEntry> &entries, int &number)
{
    for (const RemovalEntry &entry : entries) {
        for (const RemovalTarget &target : entry.targets) {
            lines.append(QStringLiteral("%1. %2%3")
                             .arg(++number, 3)
                             .arg(target.path, target.privileged() ? QStringLiteral("  (as root)") : QString()));
        }
    }
}

} // namespace

QvVelmoraUninstaller::QvVelmoraUninstaller(Services services, QWidget *window, QAbstractButton *uninstall,
                                           QAbstractButton *quit, QLabel *message, QLabel *detail)
    : _services(std::move(services))
    , mMainWindow(window)
    , uninstallButton(uninstall)
    , quitButton(quit)
    , messageText(message)
    , detailText(detail)
{
    connect(uninstallButton, &QAbstractButton::clicked, this, &QvVelmoraUninstaller::UninstallButtonAction);
    connect(quitButton, &QAbstractButton::clicked, this, &QvVelmoraUninstaller::QuitButtonAction);
    mMainWindow->installEventFilter(this);
}

bool QvVelmoraUninstaller::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mMainWindow && event->type() == QEvent::Close) {
        event->ignore();
        CloseButtonAction();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void QvVelmoraUninstaller::UninstallButtonAction()
{
    mMainWindow->hide();
    switch (m_Page) {
    case StartPage: {
        if (!AuthorizationRight()) {
            m_Reason = QString::fromUtf8(kNoRights);
            ShowFailPage();
            return;
        }
        const bool devices = QvRemovalTable::devicesPresent();
        stopUserUnits(devices);
        removeEntries(QvRemovalTable::mainRemoval(devices));
        const KeychainResult account = RemoveKeychainData();
        RemoveUsersPreferencesFiles();
        if (account == KeychainResult::Refused)
            m_Failures.append(QString::fromUtf8(kKeychainRefused));
        else if (account == KeychainResult::Failed)
            m_Failures.append(QString::fromUtf8(kKeychainFailed));
        if (m_Failures.isEmpty())
            ShowRestartPage();
        else
            ShowFailPage();
        return;
    }
    case RestartPage:
        // The uninstaller itself goes last; the restart only once that
        // removal has ended well.
        removeEntries(QvRemovalTable::restartRemoval());
        if (!m_Failures.isEmpty()) {
            ShowFailPage();
            return;
        }
        RebootSystem();
        return;
    case FailPage:
    default:
        quit();
        return;
    }
}

void QvVelmoraUninstaller::QuitButtonAction()
{
    quit();
}

void QvVelmoraUninstaller::CloseButtonAction()
{
    quit();
}

void QvVelmoraUninstaller::quit()
{
    if (authorizationRef) {
        _services.privileged.freeAuthorization();
        authorizationRef = false;
    }
    Q_EMIT quitRequested();
}

bool QvVelmoraUninstaller::AuthorizationRight()
{
    authorizationRef = _services.privileged.authorizationRight();
    return authorizationRef;
}

void QvVelmoraUninstaller::stopUserUnits(bool devicesPresent)
{
    // A unit that is not there or not running is no failure.
    for (const QString &unit : QvRemovalTable::userUnits(devicesPresent))
        (void)_services.commands.run(QString::fromLatin1(kSystemctl),
                                     {QStringLiteral("--user"), QStringLiteral("disable"), QStringLiteral("--now"), unit});
}

// One entry after the other, each waited for; consecutive system-wide
// targets of an entry go to the root helper in one request.
void QvVelmoraUninstaller::removeEntries(const QList<RemovalEntry> &entries)
{
    for (const RemovalEntry &entry : entries) {
        qsizetype at = 0;
        while (at < entry.targets.size()) {
            const RemovalTarget &target = entry.targets.at(at);
            if (!target.privileged()) {
                const RemovalResult result = QvSafeRemoval::remove(target.path, QvSafeRemoval::Parents::Resolve);
                if (result.ok())
                    m_Removed.append(target.path);
                else
                    m_Failures.append(result.error);
                ++at;
                continue;
            }
            QStringList keys, paths;
            for (; at < entry.targets.size() && entry.targets.at(at).privileged(); ++at) {
                keys.append(entry.targets.at(at).key);
                paths.append(entry.targets.at(at).path);
            }
            const PrivilegedResult result = _services.privileged.executeCommand(keys);
            if (result.ok)
                m_Removed.append(paths);
            else
                m_Failures.append(result.failures);
        }
    }
}

KeychainResult QvVelmoraUninstaller::RemoveKeychainData()
{
    return genericKeychainItemForService(QvKeychainServices::serviceName());
}

// The remembered account's items are deleted without reading their secret.
KeychainResult QvVelmoraUninstaller::genericKeychainItemForService(const QString &service)
{
    return _services.deleteKeychainItems ? _services.deleteKeychainItems(service) : KeychainResult::Failed;
}

void QvVelmoraUninstaller::RemoveUsersPreferencesFiles()
{
    // Listed by the user, in the user's own folder.
    for (const QString &path : preferenceFiles()) {
        const RemovalResult result = QvSafeRemoval::remove(path, QvSafeRemoval::Parents::Resolve);
        if (result.ok())
            m_Removed.append(path);
        else
            m_Failures.append(result.error);
    }
}

void QvVelmoraUninstaller::RebootSystem()
{
    (void)_services.reboot.reboot();
    quit();
}

void QvVelmoraUninstaller::showPage(Page page, const QString &title, const QString &message)
{
    uninstallButton->setText(title);
    quitButton->hide();
    messageText->setText(message);
    m_Page = page;
    mMainWindow->adjustSize();
    mMainWindow->show();
    mMainWindow->raise();
    mMainWindow->activateWindow();
}

void QvVelmoraUninstaller::ShowFailPage()
{
    QStringList named = m_Failures.mid(0, kMaxNamedFailures);
    if (m_Failures.size() > kMaxNamedFailures)
        named.append(QStringLiteral("and %1 more").arg(m_Failures.size() - kMaxNamedFailures));
    QString detail = m_Reason;
    if (detail.isEmpty() && !named.isEmpty()) {
        // One line each; long paths may wrap after a slash.
        detail = QString::fromUtf8(kNotRemoved);
        for (const QString &failure : std::as_const(named))
            detail += QStringLiteral("\n\u2022 ") + QString(failure).replace(u'/', QStringLiteral("/\u200B"));
    }
    detailText->setText(detail);
    detailText->setVisible(!detail.isEmpty());
    showPage(FailPage, QString::fromUtf8(kFailTitle), QString::fromUtf8(kFailMessage));
}

void QvVelmoraUninstaller::ShowRestartPage()
{
    detailText->clear();
    detailText->hide();
    showPage(RestartPage, QString::fromUtf8(kRestartTitle), QString::fromUtf8(kRestartMessage));
}

QStringList QvVelmoraUninstaller::dryRun()
{
    const bool devices = QvRemovalTable::devicesPresent();
    QStringList lines;
    lines.append(QStringLiteral("Quorvik Velmora uninstaller: dry run, nothing is removed."));
    lines.append(devices ? QStringLiteral(".Devices: present (%1): the driver host and the device data stay.")
                               .arg(QvRemovalTable::devicesMarker())
                         : QStringLiteral(".Devices: absent (%1): everything goes.").arg(QvRemovalTable::devicesMarker()));
    lines.append(QStringLiteral("Stop and disable the user units: %1")
                     .arg(QvRemovalTable::userUnits(devices).join(QStringLiteral(", "))));
    lines.append(QStringLiteral("Remove, in this order:"));
    int number = 0;
    appendPlan(lines, QvRemovalTable::mainRemoval(devices), number);
    lines.append(QStringLiteral("%1. the remembered account: the keyring items of the service \"%2\"")
                     .arg(++number, 3)
                     .arg(QvKeychainServices::serviceName()));
    for (const QString &path : preferenceFiles())
        lines.append(QStringLiteral("%1. %2").arg(++number, 3).arg(path));
    lines.append(QStringLiteral("On RESTART, before the restart:"));
    appendPlan(lines, QvRemovalTable::restartRemoval(), number);
    return lines;
}

} // namespace qv
