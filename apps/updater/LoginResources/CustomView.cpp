#include "apps/updater/LoginResources/CustomView.h"

#include "apps/updater/LoginResources/QvLoginNavigationController.h"
#include "platform/foundation/NotificationCenter.h"

#include <QMouseEvent>

namespace qv::updater {

CustomView::CustomView(const QRect &frame, QvLoginNavigationController *controller, QWidget *parent)
    : QWidget(parent)
    , _controller(controller)
{
    setGeometry(frame);
}

void CustomView::showPopupStatusWindow()
{
    if (!_controller)
        return;
    // Below the middle of the status item, a little to its right, as the
    // balloon's arrow points up at the icon.
    const QRect item = _controller->statusItemFrame();
    const QPoint point(item.x() + item.width() / 2 + 13, item.bottom() + 20);
    _controller->toggleAttachedWindowAtPoint(point);
    update();
}

void CustomView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    qv::NotificationCenter::defaultCenter().post(QLatin1String(kClickedNotification),
                                                 QVariant::fromValue<QObject *>(this));
}

} // namespace qv::updater
