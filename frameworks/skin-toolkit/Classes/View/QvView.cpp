#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include "frameworks/skin-toolkit/Classes/View/QvKeyEquivalentFilter.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

QV_SKIN_TOOLKIT_CLASS(QvView)

QvView::QvView(QWidget *parent)
    : QWidget(parent)
{
}

QvView::~QvView() = default;

void QvView::initWithFrame(const QRectF &frame)
{
    setGeometry(frame.toRect());
}

void QvView::initWithCoder(const QVariantMap &values)
{
    using QvNibKey::nibValue;
    if (const auto frame = nibValue(values, QvNibKey::frame))
        initWithFrame(frame->toRectF());
    if (const auto identifier = nibValue(values, QvNibKey::identifier))
        setIdentifier(identifier->toString());
    if (const auto tag = nibValue(values, QvNibKey::tag))
        setTag(tag->toInt());
    if (const auto enabled = nibValue(values, QvNibKey::enabled))
        setEnabled(enabled->toBool());
}

void QvView::drawRect(QPainter &, const QRectF &) {}

bool QvView::makeFirstResponder(QWidget *window, QvView *view)
{
    if (!view) {
        if (QWidget *focused = window ? window->focusWidget() : nullptr)
            focused->clearFocus();
        return true;
    }
    if (!view->acceptsFirstResponder())
        return false;
    if (view->focusPolicy() == Qt::NoFocus)
        view->setFocusPolicy(Qt::StrongFocus);
    view->setFocus(Qt::OtherFocusReason);
    return true;
}

bool QvView::performKeyEquivalent(QKeyEvent *)
{
    return false;
}

void QvView::setTrackingOptions(int options)
{
    _trackingOptions = options;
    updateTrackingAreas();
}

void QvView::updateTrackingAreas()
{
    setMouseTracking((_trackingOptions & QvTrackingOption::mouseMoved) != 0);
    setAttribute(Qt::WA_Hover, _trackingOptions != 0);
}

bool QvView::trackingIsActive() const
{
    if (_trackingOptions == 0)
        return false;
    if (_trackingOptions & QvTrackingOption::activeAlways)
        return true;
    return window() && window()->isActiveWindow();
}

bool QvView::windowHitTestIsSelf(QPoint globalPosition) const
{
    QWidget *top = window();
    return top && top->childAt(top->mapFromGlobal(globalPosition)) == this;
}

void QvView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    drawRect(painter, QRectF(event->rect()));
}

void QvView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QvKeyEquivalentFilter::installOn(window());
    updateTrackingAreas();
}

void QvView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateTrackingAreas();
}

void QvView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if ((_trackingOptions & QvTrackingOption::mouseEnteredAndExited) && trackingIsActive())
        mouseEntered(event->position());
}

void QvView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if ((_trackingOptions & QvTrackingOption::mouseEnteredAndExited) && trackingIsActive())
        mouseExited(QPointF(mapFromGlobal(QCursor::pos())));
}

void QvView::mouseMoveEvent(QMouseEvent *event)
{
    if ((_trackingOptions & QvTrackingOption::mouseMoved) && trackingIsActive())
        mouseMoved(event->position());
    QWidget::mouseMoveEvent(event);
}

void QvView::mousePressEvent(QMouseEvent *event)
{
    if (mouseDownCanMoveWindow() && event->button() == Qt::LeftButton && window()->windowHandle()) {
        window()->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void QvView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    becomeFirstResponder();
}

void QvView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    resignFirstResponder();
}
