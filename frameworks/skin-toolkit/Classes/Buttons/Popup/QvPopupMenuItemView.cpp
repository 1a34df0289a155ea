#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupMenuItemView.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenu.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonOnButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpDrawing.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpRows.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvPopupMenuItemView)

namespace {

using namespace QvPopUpLook;

struct PopupMenuItemViewImages
{
    QvSkinImage rightArrow = QvSkinImage::imageResource(QStringLiteral("newRightArrow.png"), QvImageRole::RightChevron);
    QvSkinImage whiteCheckmark = QvSkinImage::imageResource(QStringLiteral("white_checkmark.png"), QvImageRole::Tick);
};

const PopupMenuItemViewImages &popupMenuItemViewImages()
{
    static const PopupMenuItemViewImages shared;
    return shared;
}

void strokeLine(QPainter &painter, QPointF from, QPointF to, qreal width)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QvSkinColors::darkGrayColor(), width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
    painter.restore();
}

// The owners whose pull-down menus are rebuilt after a choice.
bool popupMenuItemViewRebuildsAfterChoice(const QvPlainPopUpButtonCell *owner)
{
    return owner && owner->pullsDown()
        && (dynamic_cast<const QvPopUpButtonCell *>(owner) || dynamic_cast<const QvLoginPopUpButtonCell *>(owner)
            || dynamic_cast<const QvPopUpButtonOnButtonCell *>(owner));
}

} // namespace

QvPopupMenuItemView::QvPopupMenuItemView(QWidget *parent)
    : QvView(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setUpWithFrame(QRectF(0, 0, rowWidth, rowHeight), QStringLiteral("item"));
}

QvPopupMenuItemView::~QvPopupMenuItemView() = default;

void QvPopupMenuItemView::initWithFrame(const QRectF &frame)
{
    setUpWithFrame(frame, QStringLiteral("item"));
}

void QvPopupMenuItemView::initWithFrameAndTitle(const QRectF &frame, const QString &title)
{
    setUpWithFrame(frame, title);
}

void QvPopupMenuItemView::setUpWithFrame(const QRectF &frame, const QString &title)
{
    QvView::initWithFrame(frame);
    _width = frame.width();
    popupMenuItemViewImages();
    _label.stringValue = title;
    _label.frame = QRectF(labelX, labelY, frame.width() - labelNarrowing, labelHeight);
    _label.textColor = QvSkinColors::grayColor();
    _label.backgroundColor = QvSkinColors::blackColor();
    _label.font = QvFont::systemFontOfSize(11);
    if (auto font = QvFont::getDefaultLightFont(11))
        _label.font = *font;
    updateGeometry();
}

void QvPopupMenuItemView::setWidth(double width)
{
    _width = width;
    _label.frame.setWidth(width);
    resize(int(width), height());
    updateGeometry();
    update();
}

QSize QvPopupMenuItemView::sizeHint() const
{
    return {int(_width), rowHeight + topExtension() + bottomExtension()};
}

int QvPopupMenuItemView::topExtension() const
{
    const QvPlainMenu *menu = _item ? _item->menu() : nullptr;
    return menu && menu->indexOfItem(_item) == 0 ? firstRowExtension : 0;
}

int QvPopupMenuItemView::bottomExtension() const
{
    const QvPlainMenu *menu = _item ? _item->menu() : nullptr;
    return menu && menu->indexOfItem(_item) == menu->numberOfItems() - 1 ? lastRowExtension : 0;
}

QRectF QvPopupMenuItemView::band() const
{
    return {0, qreal(topExtension()), qreal(width()), qreal(rowHeight)};
}

void QvPopupMenuItemView::drawRect(QPainter &painter, const QRectF &)
{
    const QvPlainMenu *menu = _item ? _item->menu() : nullptr;
    const QvPlainPopUpButtonCell *owner = menu ? menu->owningPopUp() : nullptr;
    const int i = menu ? menu->indexOfItem(_item) : -1;
    const int n = menu ? menu->numberOfItems() : 0;
    const QRectF b = band();
    const qreal w = b.width();
    const qreal h = b.height();
    const bool enabled = !_item || _item->isEnabled();

    if (qFuzzyCompare(_label.frame.width(), w))
        _label.frame.setWidth(w - labelNarrowing);
    _label.textColor = highlightedText();

    // R: the row, and above the first row and below the last.
    QRectF extended = b;
    if (i == 0)
        extended.setTop(b.top() - firstRowExtension);
    if (i == n - 1 && n > 0)
        extended.setBottom(b.bottom() + lastRowExtension);
    const auto clear = [&painter](const QRectF &rect) {
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect, QvSkinColors::clearColor());
        painter.restore();
    };

    if (_item && _item->isHighlighted()) {
        _label.backgroundColor = highlightedLabelBackground();
        if (!enabled) {
            _label.textColor = disabledText();
            _label.backgroundColor = QvSkinColors::blackColor();
        }
        clear(extended);
        painter.fillRect(b, highlightBackground());
        painter.fillRect(extended, QvSkinColors::greenColor());
        painter.fillRect(QRectF(b.x(), b.y(), 3, h), QvSkinColors::blackColor());
        painter.fillRect(QRectF(b.width() - 2, b.y(), 4, h), QvSkinColors::blackColor());
    } else {
        _label.textColor = unhighlightedText();
        _label.backgroundColor = QvSkinColors::blackColor();
        if (!enabled)
            _label.textColor = disabledText();
        if (n <= rowsClearedUpTo)
            clear(extended);
        painter.fillRect(b, QvSkinColors::blackColor());
        if (const auto *popUp = dynamic_cast<const QvPopUpButtonCell *>(owner);
            popUp && _item && _item->title() == popUp->titleOfSelectedItem())
            _label.textColor = QvSkinColors::greenColor();
    }

    // The label, a text field over the row.
    const QRectF label = QvPopUpDrawing::fromYUp(_label.frame, h).translated(0, b.top());
    if (_label.drawsBackground)
        painter.fillRect(label, _label.backgroundColor);
    QvTextAttributes text;
    text.font = _label.font;
    text.foreground = _label.textColor;
    text.alignment = Qt::AlignLeft;
    text.truncatesTail = true;
    text.draw(painter, _label.stringValue, label);

    if (_item && _item->submenu()) {
        const QvSkinImage &arrow = popupMenuItemViewImages().rightArrow;
        const QSizeF size = QvPopUpDrawing::sizeOf(arrow, submenuArrowMissingSize);
        QvPopUpDrawing::drawImage(painter, arrow, QPointF(w - submenuArrowRightInset, b.top() + h / 2 - size.height() / 2),
                                  submenuArrowMissingSize, false);
    }

    // Side lines, y-up from the row's bottom: (2, 0)-(2, H + 2) and (W - 2, 0)-(W - 2, H + 4).
    strokeLine(painter, QPointF(2, b.bottom()), QPointF(2, b.top() - 2), sideLineWidth);
    strokeLine(painter, QPointF(w - 2, b.bottom()), QPointF(w - 2, b.top() - 4), sideLineWidth);
    if (i == 0)
        strokeLine(painter, QPointF(2, b.top()), QPointF(w, b.top()), edgeLineWidth);
    if (i == n - 1 && n > 0)
        strokeLine(painter, QPointF(0, b.bottom()), QPointF(w, b.bottom()), edgeLineWidth);
    // Drawn again only when the highlight, the item or the selection changes.
}

void QvPopupMenuItemView::updateBoundsTrackingTag()
{
    ++_boundsTrackingTag;
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    if (rect().contains(pointer) && childAt(pointer) == nullptr)
        QvView::makeFirstResponder(window(), this);
}

void QvPopupMenuItemView::enterEvent(QEnterEvent *event)
{
    QvView::enterEvent(event);
    const QvPlainMenu *menu = _item ? _item->menu() : nullptr;
    const auto *owner = menu ? dynamic_cast<const QvPopUpButtonCell *>(menu->owningPopUp()) : nullptr;
    if (owner && !owner->pullsDown())
        updateBoundsTrackingTag();
}

void QvPopupMenuItemView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void QvPopupMenuItemView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        choose();
}

void QvPopupMenuItemView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return) {
        event->ignore(); // the menu's keys
        return;
    }
    event->accept();
    choose();
}

void QvPopupMenuItemView::choose()
{
    QvPopUpRows::choose(_item, false, popupMenuItemViewRebuildsAfterChoice);
}
