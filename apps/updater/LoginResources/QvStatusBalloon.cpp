#include "apps/updater/LoginResources/QvStatusBalloon.h"

#include <QGuiApplication>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>

namespace qv::updater {

QvStatusBalloon::QvStatusBalloon(QWidget *view, QPoint anchor, int distance)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , _view(view)
    , _anchor(anchor)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    const QSize content = view ? view->size() : QSize(213, 40);
    resize(content.width(), content.height() + kArrowHeight);
    if (view) {
        view->setParent(this);
        view->move(0, kArrowHeight);
        view->show();
    }
    QPoint topLeft(anchor.x() - width() / 2, anchor.y() + distance);
    // Kept on the screen: the status item sits in a corner.
    if (const QScreen *screen = QGuiApplication::screenAt(anchor) ? QGuiApplication::screenAt(anchor)
                                                                   : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - width())));
        topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(topLeft);
}

QvStatusBalloon::~QvStatusBalloon()
{
    releaseView();
}

QColor QvStatusBalloon::borderColor()
{
    return {68, 214, 44};
}

void QvStatusBalloon::releaseView()
{
    if (_view && _view->parent() == this) {
        _view->hide();
        _view->setParent(nullptr);
    }
}

void QvStatusBalloon::orderOut()
{
    releaseView();
    hide();
}

void QvStatusBalloon::fadeOut(std::function<void()> done)
{
    if (_fade)
        return;
    _fade = new QPropertyAnimation(this, "windowOpacity", this);
    _fade->setDuration(kFadeMilliseconds);
    _fade->setStartValue(windowOpacity());
    _fade->setEndValue(0.0);
    connect(_fade, &QPropertyAnimation::finished, this, [this, done = std::move(done)] {
        orderOut();
        if (done)
            done();
    });
    _fade->start();
}

void QvStatusBalloon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(0.5, kArrowHeight + 0.5, -0.5, -0.5);
    // The arrow points at the anchor, wherever the screen edge put the balloon.
    const qreal tip = std::clamp(qreal(mapFromGlobal(_anchor).x()), body.left() + 12, body.right() - 12);
    QPainterPath path;
    path.addRoundedRect(body, 6, 6);
    QPainterPath arrow;
    arrow.moveTo(tip - kArrowHeight, body.top() + 1);
    arrow.lineTo(tip, 0.5);
    arrow.lineTo(tip + kArrowHeight, body.top() + 1);
    arrow.closeSubpath();
    path = path.united(arrow);
    painter.setPen(QPen(borderColor(), 1));
    painter.setBrush(QColor(20, 20, 20, 240));
    painter.drawPath(path);
}

} // namespace qv::updater
