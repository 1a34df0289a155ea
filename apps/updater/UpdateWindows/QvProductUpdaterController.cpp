#include "apps/updater/UpdateWindows/QvProductUpdaterController.h"

#include "apps/updater/UpdateWindows/QvProductUpdaterDelegate.h"
#include "apps/updater/UpdateWindows/QvUpdateSignalKeys.h"
#include "apps/updater/UpdateWindows/QvUpdateWindowStyle.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainProgressIndicator.h"
#include "platform/session/SystemReboot.h"

#include <QLabel>
#include <QWidget>

namespace qv::updater {

namespace {

using Style = QvUpdateWindowStyle;

double number(const QVariantMap &details, const char *key)
{
    return details.value(QLatin1String(key)).toDouble();
}

bool flag(const QVariantMap &details, const char *key)
{
    return details.value(QLatin1String(key)).toBool();
}

} // namespace

QvProductUpdaterController::QvProductUpdaterController(Services services)
    : _services(std::move(services))
{
    Style::Parts parts = Style::makeWindow(QStringLiteral("Quorvik Velmora Update"), false);
    _window = std::move(parts.window);
    mProgressIndicator = parts.progress;
    mPercentageUpdateLabel = parts.percentage;
    mUpdatingTitle = parts.title;
    mUpdatingMessage = parts.message;
    constexpr int buttonWidth = 130;
    constexpr int gap = 16;
    constexpr int left = (Style::kWidth - 2 * buttonWidth - gap) / 2;
    mRestartNow = Style::button(_window.get(), {left, 214, buttonWidth, 32}, QLatin1String(kOK));
    mCancelRestart = Style::button(_window.get(), {left + buttonWidth + gap, 214, buttonWidth, 32},
                                   QLatin1String(kNotNow));
    mCloseButton = Style::cornerButton(_window.get(), 0, QStringLiteral("\u00d7"));
    mMinimizeButton = Style::cornerButton(_window.get(), 1, QStringLiteral("\u2013"));
    connect(mRestartNow, &QvControl::action, this, &QvProductUpdaterController::restartNow);
    connect(mCancelRestart, &QvControl::action, this, &QvProductUpdaterController::cancelRestart);
    connect(mCloseButton, &QvControl::action, this, &QvProductUpdaterController::closeBtnClicked);
    connect(mMinimizeButton, &QvControl::action, this, [this] { minimizeBtnClicked(mMinimizeButton); });
    mUpdatingTitle->setText(QLatin1String(kUpdatingTitle));
    mUpdatingMessage->setText(QLatin1String(kUpdatingMessage));
    mRestartNow->hide();
    mCancelRestart->hide();
    awakeFromNib();
}

QvProductUpdaterController::~QvProductUpdaterController() = default;

void QvProductUpdaterController::awakeFromNib()
{
    mCloseButton->show();
    mPercentageUpdateLabel->setText(QStringLiteral("0%"));
}

void QvProductUpdaterController::showWindow()
{
    _window->show();
    _window->raise();
}

void QvProductUpdaterController::doUpdateAndAnimateProgressBarWithDetails(const QVariantMap &details)
{
    mProgressIndicator->setIndeterminate(false);
    mProgressIndicator->setDoubleValue(0);
    mProgressIndicator->setMinValue(0);
    mCloseButton->show();
    if (details.contains(QLatin1String(updatesignal::kDownloadFlag))) {
        const double total = number(details, updatesignal::kTotalBytes);
        // A report without a total has nothing downloaded yet.
        const double progress = total > 0 ? number(details, updatesignal::kDownloadedBytes) / total * 50 : 0.0;
        mProgressIndicator->setMaxValue(100);
        mPercentageUpdateLabel->setText(Style::percentageText(progress));
        mProgressIndicator->setDoubleValue(progress);
        return;
    }
    if (flag(details, updatesignal::kInstallFlag)) {
        if (flag(details, updatesignal::kRestartRequired))
            showEndState(QLatin1String(kRestartTitle), QLatin1String(kRestartMessage), QLatin1String(kRestartTitle));
        else if (flag(details, updatesignal::kFirmwareFailed) || flag(details, updatesignal::kInstallFailed))
            showEndState(QLatin1String(kFailedTitle), QLatin1String(kFailedMessage), QLatin1String(kOK));
        else
            showEndState(QLatin1String(kCompletedTitle), QLatin1String(kCompletedMessage), QLatin1String(kOK));
        return;
    }
    const double toInstall = number(details, updatesignal::kComponentsToInstall);
    const double progress =
        (toInstall > 0 ? number(details, updatesignal::kInstalledComponents) / toInstall * 50 : 0.0) + 50;
    mPercentageUpdateLabel->setText(Style::percentageText(progress));
    mProgressIndicator->setDoubleValue(progress);
}

void QvProductUpdaterController::showEndState(const QString &title, const QString &message, const QString &confirm)
{
    mPercentageUpdateLabel->hide();
    mProgressIndicator->hide();
    mRestartNow->show();
    mCancelRestart->show();
    mCloseButton->show();
    mUpdatingTitle->setText(title);
    mUpdatingMessage->setText(message);
    mRestartNow->setTitle(confirm);
}

void QvProductUpdaterController::restoreWindow()
{
    mPercentageUpdateLabel->show();
    mProgressIndicator->show();
    mRestartNow->hide();
    mCancelRestart->hide();
    mCloseButton->hide();
    mPercentageUpdateLabel->setText(QStringLiteral("0%"));
    mUpdatingTitle->setText(QLatin1String(kUpdatingTitle));
    mUpdatingMessage->setText(QLatin1String(kUpdatingMessage));
    mProgressIndicator->setDoubleValue(0);
    mProgressIndicator->setMinValue(0);
    mProgressIndicator->setMaxValue(0);
}

void QvProductUpdaterController::closeAndLaunchConfigurator()
{
    _window->hide();
    restoreWindow();
    if (_services.launchConfigurator)
        _services.launchConfigurator();
}

void QvProductUpdaterController::cancelUpdate()
{
    closeAndLaunchConfigurator();
}

void QvProductUpdaterController::cancelRestart()
{
    closeAndLaunchConfigurator();
}

void QvProductUpdaterController::closeBtnClicked()
{
    closeAndLaunchConfigurator();
}

void QvProductUpdaterController::restartNow()
{
    const bool restart = mRestartNow->title().startsWith(QLatin1String(kRestartTitle));
    _window->hide();
    restoreWindow();
    if (restart) {
        // Whether the restart was refused is not looked at: the window has
        // done its part.
        if (_services.reboot)
            (void)_services.reboot->reboot();
        return;
    }
    if (_delegate)
        _delegate->actionFromController(17, {});
}

void QvProductUpdaterController::minimizeBtnClicked(QWidget *sender)
{
    if (sender && sender->window())
        sender->window()->showMinimized();
}

} // namespace qv::updater
