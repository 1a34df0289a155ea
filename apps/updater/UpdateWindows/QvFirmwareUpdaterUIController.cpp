#include "apps/updater/UpdateWindows/QvFirmwareUpdaterUIController.h"

#include "apps/updater/UpdateWindows/QvFWUIUpdaterDelegate.h"
#include "apps/updater/UpdateWindows/QvProductUpdaterController.h"
#include "apps/updater/UpdateWindows/QvUpdateSignalKeys.h"
#include "apps/updater/UpdateWindows/QvUpdateWindowStyle.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainProgressIndicator.h"

#include <QLabel>
#include <QWidget>

namespace qv::updater {

namespace {
using Style = QvUpdateWindowStyle;
} // namespace

QvFirmwareUpdaterUIController::QvFirmwareUpdaterUIController()
{
    Style::Parts parts = Style::makeWindow(QStringLiteral("Quorvik Firmware Update"), true);
    _window = std::move(parts.window);
    mProgressIndicator = parts.progress;
    mPercentageUpdateLabel = parts.percentage;
    mUpdatingTitle = parts.title;
    mUpdatingMessage = parts.message;
}

QvFirmwareUpdaterUIController::~QvFirmwareUpdaterUIController() = default;

void QvFirmwareUpdaterUIController::showWindow()
{
    _window->show();
    _window->raise();
}

void QvFirmwareUpdaterUIController::updateProgressBarStatus(const QVariantMap &details)
{
    mProgressIndicator->setIndeterminate(false);
    mProgressIndicator->setMaxValue(100);
    mProgressIndicator->setMinValue(0);
    _window->raise();
    _window->activateWindow();
    if (const QString key = QLatin1String(updatesignal::kFirmwareValue); details.contains(key)) {
        const double sum = mProgressIndicator->doubleValue() + details.value(key).toDouble();
        // The shares of a run add up to 100 but for rounding.
        if (sum >= 100 - 1e-6) {
            mProgressIndicator->setIndeterminate(true);
            mPercentageUpdateLabel->setText(QLatin1String(kPleaseWait));
        } else {
            mProgressIndicator->setDoubleValue(sum);
            mPercentageUpdateLabel->setText(Style::percentageText(sum));
        }
        mProgressIndicator->update();
        _window->update();
    }
    if (const QString key = QLatin1String(updatesignal::kFirmwareProductName); details.contains(key)) {
        setDeviceUpdatingString(details.value(key).toString());
        _window->update();
    }
    if (details.value(QLatin1String(updatesignal::kFirmwareFlag)).toBool()) {
        mProgressIndicator->setDoubleValue(0);
        _window->hide();
        restoreWindow();
        if (_delegate)
            _delegate->actionFromController(21, {});
    }
}

void QvFirmwareUpdaterUIController::setDeviceUpdatingString(const QString &deviceName)
{
    mUpdatingTitle->setText(QLatin1String(kUpdatingDeviceTitle).arg(deviceName));
    mUpdatingMessage->setText(QLatin1String(kFirmwareMessage));
}

void QvFirmwareUpdaterUIController::restoreWindow()
{
    mPercentageUpdateLabel->show();
    mProgressIndicator->show();
    mPercentageUpdateLabel->setText(QStringLiteral("0%"));
    mUpdatingTitle->setText(QLatin1String(QvProductUpdaterController::kUpdatingTitle));
    mUpdatingMessage->setText(QLatin1String(QvProductUpdaterController::kUpdatingMessage));
    mProgressIndicator->setIndeterminate(false);
    mProgressIndicator->setDoubleValue(0);
    mProgressIndicator->setMinValue(0);
}

} // namespace qv::updater
