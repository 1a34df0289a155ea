#pragma once
// The product update window: the downloads of a software update fill the
// first half of its bar and the installation the second; its end state asks
// for a restart, or reports the update completed or failed. Its outputs are
// the restart request, the delegate's action 17 (relaunch the updater) and
// the configurator's launch. Built in code; main thread.
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QLabel;
class QWidget;
class QvPlainButton;
class QvPlainProgressIndicator;

namespace qv {
class SystemReboot;
}

namespace qv::updater {

class QvProductUpdaterDelegate;

class QvProductUpdaterController : public QObject
{
    Q_OBJECT

public:
    static constexpr char kUpdatingTitle[] = "UPDATING";
    static constexpr char kUpdatingMessage[] =
        "Updating Quorvik Software in progress.\nDo not disconnect any Quorvik devices or shut down your computer "
        "until update is finished.";
    static constexpr char kRestartTitle[] = "RESTART";
    static constexpr char kRestartMessage[] =
        "A restart is required to finish applying the updates.\nDo you want to proceed?";
    static constexpr char kFailedTitle[] = "UPDATE FAILED";
    static constexpr char kFailedMessage[] = "Click OK to continue and relaunch your Quorvik Velmora.";
    static constexpr char kCompletedTitle[] = "UPDATE COMPLETED";
    static constexpr char kCompletedMessage[] =
        "Update has been completed and applied to your system.\nClick OK to continue and relaunch your Quorvik "
        "Velmora.";
    static constexpr char kOK[] = "OK";
    static constexpr char kNotNow[] = "NOT NOW";

    struct Services
    {
        std::function<void()> launchConfigurator; // none: nothing is launched
        qv::SystemReboot *reboot = nullptr;       // not owned; none: no restart is asked for
    };

    explicit QvProductUpdaterController(Services services);
    ~QvProductUpdaterController() override;

    [[nodiscard]] QWidget *window() const { return _window.get(); }
    void showWindow();

    void doUpdateAndAnimateProgressBarWithDetails(const QVariantMap &details);
    void restoreWindow();
    // Signal 16: the update was abandoned before it started.
    void cancelUpdate();
    void cancelRestart();
    void closeBtnClicked();
    void restartNow();
    void minimizeBtnClicked(QWidget *sender);

    [[nodiscard]] QvProductUpdaterDelegate *delegate() const { return _delegate; }
    void set_delegate(QvProductUpdaterDelegate *delegate) { _delegate = delegate; }

    QvPlainProgressIndicator *mProgressIndicator = nullptr;
    QLabel *mPercentageUpdateLabel = nullptr;
    QLabel *mUpdatingTitle = nullptr;
    QLabel *mUpdatingMessage = nullptr;
    QvPlainButton *mRestartNow = nullptr;
    QvPlainButton *mCancelRestart = nullptr;
    QvPlainButton *mCloseButton = nullptr;
    QvPlainButton *mMinimizeButton = nullptr;

private:
    void awakeFromNib();
    void showEndState(const QString &title, const QString &message, const QString &confirm);
    // Hides the window, restores it and launches the configurator.
    void closeAndLaunchConfigurator();

    Services _services;
    QvProductUpdaterDelegate *_delegate = nullptr; // not owned
    std::unique_ptr<QWidget> _window;
};

} // namespace qv::updater
