// The balloons below the status item: one shows at a time, each for 5 s
// (its own wait closes only itself) before it fades; a click on the
// update-available one quits the configurator and installs all updates.
#include "apps/updater/LoginResources/QvLoginNavigationController.h"

#include "apps/updater/LoginResources/CustomView.h"
#include "apps/updater/LoginResources/QvLoginNavigationDelegate.h"
#include "apps/updater/LoginResources/QvStatusBalloon.h"
#include "apps/updater/MainClasses/QvConfiguratorControl.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

namespace qv::updater {

namespace {
constexpr int kTextWidth = 200;
}

void QvLoginNavigationController::showBalloon(const QString &text)
{
    theStatusMessage = text;
    showDownloadingInProgress();
}

void QvLoginNavigationController::showDownloadingInProgress()
{
    if (_attachedWindow) {
        _attachedWindow->orderOut();
        _attachedWindow->deleteLater();
        _attachedWindow = nullptr;
    }
    if (!_balloonAnchor)
        _balloonAnchor = std::make_unique<CustomView>(QRect(0, 0, 0, 22), this);
    static_cast<CustomView *>(_balloonAnchor.get())->showPopupStatusWindow();
    mWaitingDuration = 0;
    if (_attachedWindow)
        doLoopInBackground(_attachedWindow);
}

void QvLoginNavigationController::toggleAttachedWindowAtPoint(QPoint point)
{
    if (!theView || !theTextField)
        return;
    const QFont font = theTextField->font();
    const int height =
        QFontMetrics(font).boundingRect(QRect(0, 0, kTextWidth, 10000), Qt::TextWordWrap, theStatusMessage).height();
    theView->resize(213, 20 + height);
    QPalette palette = theTextField->palette();
    palette.setColor(QPalette::WindowText, QvStatusBalloon::borderColor());
    theTextField->setPalette(palette);
    theTextField->setText(theStatusMessage);
    theTextField->setWordWrap(true);
    theTextField->setGeometry(7, 10, kTextWidth, height);
    auto *balloon = new QvStatusBalloon(theView, point, 5);
    _balloons.removeAll(QPointer<QvStatusBalloon>());
    _balloons.append(balloon);
    _attachedWindow = balloon;
    balloon->show();
    balloon->raise();
}

void QvLoginNavigationController::doLoopInBackground(QvStatusBalloon *balloon)
{
    // One tick a second, five times; the timer lives with its balloon, so
    // a balloon that is gone ends its own wait.
    auto *tick = new QTimer(balloon);
    tick->setInterval(std::max<qint64>(1, _balloonWait.count() / 5));
    connect(tick, &QTimer::timeout, balloon, [this, tick, balloon] {
        if (balloon == _attachedWindow)
            mWaitingDuration = std::min(mWaitingDuration + 1, 5);
        if (tick->property("ticks").toInt() + 1 < 5) {
            tick->setProperty("ticks", tick->property("ticks").toInt() + 1);
            return;
        }
        tick->stop();
        balloon->fadeOut([this, balloon] {
            if (_attachedWindow == balloon)
                _attachedWindow = nullptr;
            balloon->deleteLater();
        });
    });
    tick->start();
}

void QvLoginNavigationController::ballonNotificationClicked()
{
    if (!theTextField || !theTextField->text().contains(QLatin1String("available")))
        return;
    if (_attachedWindow)
        _attachedWindow->orderOut();
    if (_services.configurator)
        (void)_services.configurator->terminate();
    if (_delegate)
        _delegate->actionFromUI(27, QVariantMap {});
}

} // namespace qv::updater
