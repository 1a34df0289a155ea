#include "frameworks/skin-toolkit/Classes/View/QvEditView.h"

#include "frameworks/skin-toolkit/Classes/View/QvEditViewBand.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPixmap>

QV_SKIN_TOOLKIT_CLASS(QvEditView)

namespace {

constexpr int kCursorHotSpotX = 5;
constexpr int kCursorHotSpotY = 15;

} // namespace

QvEditView::QvEditView(QWidget *parent)
    : QvView(parent)
{
}

QvEditView::~QvEditView() = default;

void QvEditView::setCursorImage(const QImage &image)
{
    _cursorImage = image.copy();
    resetCursorRects();
    repaint();
}

void QvEditView::resetCursorRects()
{
    if (_cursorImage.isNull())
        unsetCursor();
    else
        setCursor(QCursor(QPixmap::fromImage(_cursorImage), kCursorHotSpotX, kCursorHotSpotY));
    setNeedsDisplay();
}

bool QvEditView::performKeyEquivalent(QKeyEvent *event)
{
    QvView::performKeyEquivalent(event);
    return true;
}

QWidget *QvEditView::shapeLayer() const
{
    return _shapeLayer.data();
}

std::optional<QPainterPath> QvEditView::shapePath() const
{
    return _shapeLayer ? _shapeLayer->path() : std::nullopt;
}

void QvEditView::mouseDown(QPointF position)
{
    _startPoint = position;
    delete _shapeLayer.data();
    _shapeLayer = new QvEditViewBand(this);
}

void QvEditView::mouseDragged(QPointF q)
{
    if (!_shapeLayer)
        return;
    QPainterPath path(_startPoint);
    path.lineTo(_startPoint.x(), q.y());
    path.lineTo(q);
    path.lineTo(q.x(), _startPoint.y());
    path.closeSubpath();
    _shapeLayer->setPath(path);
    _shapeLayer->raiseAbove();
    if (auto *delegate = _delegate.implementing(QStringLiteral("selectionRectangle")))
        delegate->selectionRectangle(_shapeLayer->path());
}

void QvEditView::mouseUp(QPointF)
{
    if (auto *delegate = _delegate.implementing(QStringLiteral("selectionRectangleEnded")))
        delegate->selectionRectangleEnded(shapePath());
    delete _shapeLayer.data();
}

void QvEditView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        mouseDown(event->position());
    event->accept();
}

void QvEditView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        mouseDragged(event->position());
    QvView::mouseMoveEvent(event);
}

void QvEditView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        mouseUp(event->position());
    event->accept();
}
