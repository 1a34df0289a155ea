#include "frameworks/skin-toolkit/Classes/View/QvControl.h"

#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QEvent>
#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvControl)

QvControl::QvControl(QWidget *parent)
    : QvView(parent)
{
    setCell(std::make_unique<QvCell>());
}

QvControl::~QvControl() = default;

void QvControl::initWithCoder(const QVariantMap &values)
{
    if (const auto cellClass = QvNibKey::nibValue(values, QvNibKey::cellClass))
        setCell(QvSkinToolkit::create<QvCell>(cellClass->toString()));
    if (!_cell)
        setCell(makeDefaultCell());
    _cell->initWithCoder(values);
    QvView::initWithCoder(values);
}

void QvControl::setCell(std::unique_ptr<QvCell> cell)
{
    if (!cell)
        return;
    _cell = std::move(cell);
    _cell->setControlView(this);
    _cell->setEnabled(isEnabled());
    update();
}

void QvControl::drawRect(QPainter &painter, const QRectF &)
{
    if (_cell)
        _cell->drawWithFrame(painter, QRectF(rect()), this);
}

void QvControl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && _cell) {
        _cell->setEnabled(isEnabled());
        if (!isEnabled())
            _cell->setHighlighted(false);
        update();
    }
    QvView::changeEvent(event);
}

std::unique_ptr<QvCell> QvControl::makeDefaultCell() const
{
    return std::make_unique<QvCell>();
}
