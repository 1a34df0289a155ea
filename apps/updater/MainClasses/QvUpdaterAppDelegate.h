#pragma once
// The updater application's delegate: the launch sequence, the shared
// login-status file, the engine restart and watchdog, the login window and
// the relaunch. Lives for the whole process on the main thread.
#include "apps/updater/LoginResources/QvLoginNavigationDelegate.h"
#include "apps/updater/MainClasses/QvDeviceEngineControl.h"
#include "platform/session/SystemReboot.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class QWidget;
class QPushButton;

namespace qv::updater {

class QvConfiguratorControl;
class QvLoginNavigationController;
class QvUpdaterMainController;

class QvUpdaterAppDelegate : public QvLoginNavigationDelegate
{
public:
    struct Services
    {
        std::unique_ptr<QvDeviceEngineControl> engineControl;
        // {major, minor} of the running system.
        std::function<std::pair<int, int>()> operatingSystemVersion;
        // Starts a program detached with its arguments; false when it did not start.
        std::function<bool(const QString &, const QStringList &, qint64 *)> startProgram;
        std::function<std::unique_ptr<QvUpdaterMainController>(QvUpdaterAppDelegate &)> makeMainController;
        // Starts the engine watchdog.
        std::function<void()> startEngineMonitoring;
        std::function<void()> quit;
        // The computer's restart that the update window asks for; none: not asked.
        std::unique_ptr<qv::SystemReboot> reboot;
        // The updater program's own path and process id (relaunch).
        QString programPath;
        qint64 processId = 0;
        static Services production();
    };

    explicit QvUpdaterAppDelegate(Services services);
    ~QvUpdaterAppDelegate() override;
    QvUpdaterAppDelegate(const QvUpdaterAppDelegate &) = delete;
    QvUpdaterAppDelegate &operator=(const QvUpdaterAppDelegate &) = delete;

    void applicationDidFinishLaunching();
    void applicationWillTerminate();

    void saveLoginStatusInSharedFile(bool loggedIn);
    [[nodiscard]] bool isSavedLoginStatusInfoAvailable() const;
    [[nodiscard]] QVariantMap getOperatingSystemVersion() const;
    // The OS gate of the engine restart and watchdog: 10.12 or later.
    [[nodiscard]] static bool qualifiesForEngineWatchdog(int major, int minor);

    void showLoginUI() override;
    void hideWindow();
    void showHideCloseButton(bool hidden) override;
    void closeWindow();
    void responseFromMainController(const QVariantMap &command);
    [[nodiscard]] bool isProfilesHavingForDevice(int productId) const;
    // A numbered action of the updater's own windows and status menu, mapped
    // to a main-controller operation (QvUpdaterAppDelegate+Actions.cpp).
    void actionFromUI(int action, const QVariant &data) override;
    // Clears the login window's fields; nothing while there is no login window.
    void resetLoginData();
    // Starts the relaunch tool with the program path and the process id,
    // then quits; when the tool cannot start, says so and keeps running.
    bool relaunch();

    void terminateQvDeviceEngine();
    void performWorkaroundForSierraOS();
    void performDeviceEngineProcessMonitoringForSierraOS();
    void checkForFirstInstallFlag();

    [[nodiscard]] static QString loginStatusFilePath();
    [[nodiscard]] QvUpdaterMainController *mainController() const { return _mainController.get(); }
    [[nodiscard]] QWidget *window() const { return _window.get(); }
    [[nodiscard]] QvDeviceEngineControl &engineControl() const { return *_services.engineControl; }
    // Opening and quitting the configurator, through the delegate's program start.
    [[nodiscard]] QvConfiguratorControl &configuratorControl() const { return *_configuratorControl; }
    // The login window's controller, made at launch with the main controller.
    [[nodiscard]] QvLoginNavigationController *navigationController() const { return _myNavigationController.get(); }

private:
    Services _services;
    std::unique_ptr<QWidget> _window;
    QPushButton *_btnClose = nullptr; // owned by the window
    std::unique_ptr<QvConfiguratorControl> _configuratorControl;
    std::unique_ptr<QvUpdaterMainController> _mainController;
    // After the window: it goes first and takes its views out of the window.
    std::unique_ptr<QvLoginNavigationController> _myNavigationController;
};

} // namespace qv::updater
