#pragma once
// The firmware update window: one device's firmware update, with the
// device's name in its title. The flashers' reports add percentage points to
// its bar; at 100 it shows "Please wait..." until the end of the update,
// when it hides and sends the delegate's action 21 (the next selected
// update). Kept above the other windows. Built in code; main thread.
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class QLabel;
class QWidget;
class QvPlainProgressIndicator;

namespace qv::updater {

class QvFWUIUpdaterDelegate;

class QvFirmwareUpdaterUIController : public QObject
{
    Q_OBJECT

public:
    static constexpr char kUpdatingDeviceTitle[] = "UPDATING %1";
    static constexpr char kFirmwareMessage[] =
        "Updating Quorvik Device Firmware in progress.\nDo not disconnect any Quorvik devices or shut down your "
        "computer until update is finished.";
    static constexpr char kPleaseWait[] = "Please wait...";

    QvFirmwareUpdaterUIController();
    ~QvFirmwareUpdaterUIController() override;

    [[nodiscard]] QWidget *window() const { return _window.get(); }
    void showWindow();

    void updateProgressBarStatus(const QVariantMap &details);
    void setDeviceUpdatingString(const QString &deviceName);
    void restoreWindow();

    [[nodiscard]] QvFWUIUpdaterDelegate *delegate() const { return _delegate; }
    void set_delegate(QvFWUIUpdaterDelegate *delegate) { _delegate = delegate; }

    QvPlainProgressIndicator *mProgressIndicator = nullptr;
    QLabel *mPercentageUpdateLabel = nullptr;
    QLabel *mUpdatingTitle = nullptr;
    QLabel *mUpdatingMessage = nullptr;

private:
    QvFWUIUpdaterDelegate *_delegate = nullptr; // not owned
    std::unique_ptr<QWidget> _window;
};

} // namespace qv::updater
