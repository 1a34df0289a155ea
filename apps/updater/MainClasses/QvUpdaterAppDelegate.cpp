#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"

#include "Common/QvCoreUtility.h"
#include "apps/updater/LoginResources/QvAccountViewStyle.h"
#include "apps/updater/LoginResources/QvLoginNavigationController.h"
#include "apps/updater/MainClasses/QvConfiguratorControl.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvDeviceEngineMonitor.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/UtilityClasses/QvUpdaterResources.h"
#include "platform/foundation/ChildProcess.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/session/LogindReboot.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <cstdio>

namespace qv::updater {

namespace {
const QString kLoginKey = QLatin1String(constants::kLoginStatusKey);
}

QvUpdaterAppDelegate::Services QvUpdaterAppDelegate::Services::production()
{
    Services services;
    services.reboot = std::make_unique<qv::LogindReboot>();
    services.engineControl = std::make_unique<QvDeviceEngineControl>();
    services.operatingSystemVersion = [] {
        const auto version = QvCoreUtility::getOSVersion();
        return std::pair {version.major, version.minor};
    };
    services.startProgram = [](const QString &program, const QStringList &arguments, qint64 *pid) {
        return qv::ChildProcess::startDetached(program, arguments, pid);
    };
    services.makeMainController = [](QvUpdaterAppDelegate &delegate) {
        return std::make_unique<QvUpdaterMainController>(&delegate, QvUpdaterMainController::Services::standIns());
    };
    services.startEngineMonitoring = [] {
        QvDeviceEngineMonitor::sharedInstance().startDeviceEngineProcessMonitoring();
    };
    services.quit = [] { QCoreApplication::quit(); };
    services.programPath = QCoreApplication::applicationFilePath();
    services.processId = QCoreApplication::applicationPid();
    return services;
}

QvUpdaterAppDelegate::QvUpdaterAppDelegate(Services services)
    : _services(std::move(services))
{
    _configuratorControl = std::make_unique<QvConfiguratorControl>(_services.startProgram);
    _window = std::make_unique<QWidget>();
    _window->setWindowTitle(QStringLiteral("Quorvik Velmora"));
    _window->setFixedSize(QvAccountViewStyle::kWidth, QvAccountViewStyle::kHeight);
    _btnClose = new QPushButton(QStringLiteral("\u2715"), _window.get());
    _btnClose->setObjectName(QStringLiteral("closeButton"));
    _btnClose->setFlat(true);
    _btnClose->setToolTip(QStringLiteral("Close"));
    _btnClose->setGeometry(QvAccountViewStyle::kWidth - 34, 8, 26, 26);
    _btnClose->setStyleSheet(QStringLiteral("QPushButton { color: rgb(200, 200, 200); border: none; font-size: 15px; }"
                                            "QPushButton:hover { color: rgb(68, 214, 44); }"));
    QObject::connect(_btnClose, &QPushButton::clicked, _window.get(), [this] { closeWindow(); });
}

QvUpdaterAppDelegate::~QvUpdaterAppDelegate()
{
    // The controller's views leave the window before it goes.
    _myNavigationController.reset();
}

QString QvUpdaterAppDelegate::loginStatusFilePath()
{
    return qv::Paths::map(QLatin1String(constants::kLoginStatusFile));
}

void QvUpdaterAppDelegate::applicationDidFinishLaunching()
{
    if (!isSavedLoginStatusInfoAvailable())
        saveLoginStatusInSharedFile(false);

    const QVariantMap version = getOperatingSystemVersion();
    if (qualifiesForEngineWatchdog(version.value(QStringLiteral("MajorVer")).toInt(),
                                   version.value(QStringLiteral("MinorVer")).toInt())) {
        terminateQvDeviceEngine();
        performWorkaroundForSierraOS();
        performDeviceEngineProcessMonitoringForSierraOS();
    }

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = _window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        _window->move(frame.topLeft());
    }
    checkForFirstInstallFlag();

    if (!_mainController && _services.makeMainController)
        _mainController = _services.makeMainController(*this);
    if (_mainController) {
        if (!_myNavigationController) {
            _myNavigationController = std::make_unique<QvLoginNavigationController>(
                _window.get(), this,
                QvLoginNavigationController::Services {.configurator = _configuratorControl.get(),
                                                       .reboot = _services.reboot.get()});
            _myNavigationController->view()->setParent(_window.get());
            _myNavigationController->view()->move(0, 0);
            _myNavigationController->view()->show();
            _btnClose->raise();
        }
        _mainController->checkForNetworkReachability();
        _mainController->launchLoginScreens();
        _window->setWindowOpacity(0.0);
        _window->setVisible(false);
    }
    showHideCloseButton(false);
}

void QvUpdaterAppDelegate::applicationWillTerminate()
{
    if (_mainController)
        _mainController->deleteUser();
}

bool QvUpdaterAppDelegate::qualifiesForEngineWatchdog(int major, int minor)
{
    return std::pair {major, minor} >= std::pair {constants::kWatchdogMajorVersion, constants::kWatchdogMinorVersion};
}

QVariantMap QvUpdaterAppDelegate::getOperatingSystemVersion() const
{
    auto [major, minor] = _services.operatingSystemVersion ? _services.operatingSystemVersion() : std::pair {0, 0};
    if (major <= 0) {
        major = 10;
        minor = 8;
    }
    return {{QStringLiteral("MajorVer"), major}, {QStringLiteral("MinorVer"), minor}};
}

void QvUpdaterAppDelegate::saveLoginStatusInSharedFile(bool loggedIn)
{
    const QVariantMap status {{kLoginKey, loggedIn}};
    const QString path = loginStatusFilePath();
    if (!qv::Paths::ensureFolder(QFileInfo(path).path())
        || !qv::PropertyList::writeFile(path, status, qv::PlistFormat::Xml))
        std::fprintf(stderr, "QvUpdater: cannot write the login status file %s\n", qPrintable(path));
    if (loggedIn)
        qv::DistributedNotificationCenter::defaultCenter().post(QLatin1String(constants::kLoggedInNotification), {},
                                                                status);
}

bool QvUpdaterAppDelegate::isSavedLoginStatusInfoAvailable() const
{
    const QString path = loginStatusFilePath();
    if (!QFileInfo::exists(path))
        return false;
    const QVariant value = qv::PropertyList::readFile(path);
    return value.typeId() == QMetaType::QVariantMap && value.toMap().contains(kLoginKey);
}

void QvUpdaterAppDelegate::terminateQvDeviceEngine()
{
    _services.engineControl->terminateQvDeviceEngine();
}

void QvUpdaterAppDelegate::performWorkaroundForSierraOS()
{
    _services.engineControl->stopEngineUnit();
    _services.engineControl->openEngine();
}

void QvUpdaterAppDelegate::performDeviceEngineProcessMonitoringForSierraOS()
{
    if (_services.startEngineMonitoring)
        _services.startEngineMonitoring();
}

void QvUpdaterAppDelegate::checkForFirstInstallFlag()
{
    const QString path = QvUpdaterResources::path(QLatin1String(constants::kComponentListResource));
    if (!QFileInfo::exists(path))
        return;
    QVariantMap list = qv::PropertyList::readFile(path).toMap();
    if (!list.value(QLatin1String(constants::kFirstInstallKey)).toBool())
        return;
    const QString configurator = qv::Paths::map(QLatin1String(constants::kConfiguratorApplication));
    if (_services.startProgram)
        _services.startProgram(configurator, {}, nullptr);
    list.insert(QLatin1String(constants::kFirstInstallKey), false);
    (void)qv::PropertyList::writeFile(path, list, qv::PlistFormat::Xml);
}

void QvUpdaterAppDelegate::showLoginUI()
{
    _window->setWindowOpacity(1.0);
    _window->setVisible(true);
    _window->raise();
    // The window may be gone by the time the queued activation runs.
    QPointer<QWidget> window = _window.get();
    qv::MainQueue::async([window] {
        if (window)
            window->activateWindow();
    });
}

void QvUpdaterAppDelegate::hideWindow()
{
    _window->setVisible(false);
    _window->setWindowOpacity(0.0);
}

void QvUpdaterAppDelegate::showHideCloseButton(bool hidden)
{
    _btnClose->setHidden(hidden);
}

void QvUpdaterAppDelegate::closeWindow()
{
    responseFromMainController({{QLatin1String(constants::kCommandKey), 15}});
    (void)_configuratorControl->terminateOlder();
    _window->close();
}

void QvUpdaterAppDelegate::responseFromMainController(const QVariantMap &command)
{
    qv::NotificationCenter::defaultCenter().post(QLatin1String(constants::kSignalsFromMainDelegate),
                                                 QStringLiteral("QvUpdaterAppDelegate"), command);
}

bool QvUpdaterAppDelegate::isProfilesHavingForDevice(int productId) const
{
    const QString path = QvUpdaterResources::path(QLatin1String(constants::kMenuResource));
    if (!QFileInfo::exists(path))
        return false;
    const QVariantMap menu = qv::PropertyList::readFile(path).toMap();
    const QVariantMap lut = menu.value(QStringLiteral("lut")).toMap();
    const QVariantList having = lut.value(QStringLiteral("having profiles")).toList();
    return having.contains(QString::number(productId));
}

bool QvUpdaterAppDelegate::relaunch()
{
    const QString tool = qv::Paths::map(QLatin1String(constants::kRelaunchTool));
    const QStringList arguments {_services.programPath, QString::number(_services.processId)};
    if (!_services.startProgram || !_services.startProgram(tool, arguments, nullptr)) {
        std::fprintf(stderr, "QvUpdater: cannot start the relaunch tool %s; the updater keeps running\n",
                     qPrintable(tool));
        return false;
    }
    if (_services.quit)
        _services.quit();
    return true;
}

} // namespace qv::updater
