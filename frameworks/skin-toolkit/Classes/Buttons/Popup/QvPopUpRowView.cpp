#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpRowView.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpRows.h"

#include <QKeyEvent>
#include <QMouseEvent>

QvPopUpRowView::QvPopUpRowView(int rowHeight, bool extendsOutside, QWidget *parent)
    : QvView(parent)
    , _rowHeight(rowHeight)
    , _extendsOutside(extendsOutside)
{
    setFocusPolicy(Qt::NoFocus);
}

QvPopUpRowView::~QvPopUpRowView() = default;

void QvPopUpRowView::setPopupMenuItemLabel(const QvPopupMenuItemLabel &label)
{
    _label = label;
    update();
}

void QvPopUpRowView::setUpRow(const QRectF &frame)
{
    QvView::initWithFrame(frame);
    _width = frame.width();
    updateGeometry();
}

void QvPopUpRowView::setWidth(double width)
{
    _width = width;
    resize(int(width), height());
    updateGeometry();
    update();
}

int QvPopUpRowView::topExtension() const
{
    return _extendsOutside && QvPopUpRows::placeOf(_item).isFirst() ? QvPopUpLook::firstRowExtension : 0;
}

int QvPopUpRowView::bottomExtension() const
{
    return _extendsOutside && QvPopUpRows::placeOf(_item).isLast() ? QvPopUpLook::lastRowExtension : 0;
}

QRectF QvPopUpRowView::band() const
{
    return {0, qreal(topExtension()), qreal(width()), qreal(_rowHeight)};
}

QSize QvPopUpRowView::sizeHint() const
{
    return {int(_width), _rowHeight + topExtension() + bottomExtension()};
}

void QvPopUpRowView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void QvPopUpRowView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        choose();
}

void QvPopUpRowView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return) {
        event->ignore(); // the menu's keys
        return;
    }
    event->accept();
    choose();
}
