#pragma once
// A login window controller in a window of its own, with a delegate that
// records the UI actions and a configurator control that records the
// programs it starts.
#include "apps/updater/LoginResources/QvLoginNavigationController.h"
#include "apps/updater/LoginResources/QvLoginNavigationDelegate.h"
#include "apps/updater/MainClasses/QvConfiguratorControl.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/session/FakeSystemReboot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace qv::updater::testing {

class RecordingLoginDelegate final : public QvLoginNavigationDelegate
{
public:
    void actionFromUI(int action, const QVariant &data) override { actions.append({action, data.toMap()}); }
    void showHideCloseButton(bool hidden) override { closeButtonHidden = hidden; }
    void showLoginUI() override { ++loginUIs; }

    QList<std::pair<int, QVariantMap>> actions;
    bool closeButtonHidden = false;
    int loginUIs = 0;
};

inline bool waitUntil(const std::function<bool()> &condition, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Runs the event loop for the time.
inline void spin(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

struct LoginWindowRig
{
    LoginWindowRig()
        : configurator([this](const QString &program, const QStringList &arguments, qint64 *) {
            started.append({program, arguments});
            return true;
        })
    {
        window.resize(420, 520);
        navigation = std::make_unique<QvLoginNavigationController>(
            &window, &delegate, QvLoginNavigationController::Services {.configurator = &configurator, .reboot = &reboot});
        navigation->view()->setParent(&window);
        navigation->view()->show();
        window.show();
        settle();
    }
    ~LoginWindowRig() { navigation.reset(); }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    static void command(const QVariantMap &userInfo)
    {
        qv::NotificationCenter::defaultCenter().post(QLatin1String(constants::kSignalsFromMainDelegate), {}, userInfo);
    }
    static void command(int number, QVariantMap keys = {})
    {
        keys.insert(QLatin1String(constants::kCommandKey), number);
        command(keys);
    }
    [[nodiscard]] QList<int> actionNumbers() const
    {
        QList<int> numbers;
        for (const auto &[number, data] : delegate.actions)
            numbers.append(number);
        return numbers;
    }

    QWidget window;
    RecordingLoginDelegate delegate;
    QList<std::pair<QString, QStringList>> started;
    QvConfiguratorControl configurator;
    qv::FakeSystemReboot reboot; // never the real restart in tests
    std::unique_ptr<QvLoginNavigationController> navigation;
};

} // namespace qv::updater::testing
