#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvIconRowView.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpRows.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"

#include <QPainter>

using namespace QvPopUpFlavourLook;

QvIconRowView::QvIconRowView(const QvIconRowFlavour &flavour, QWidget *parent)
    : QvPopUpRowView(flavour.rowHeight, true, parent)
    , _flavour(flavour)
{
    initWithFrame(QRectF(0, 0, iconRowWidth, flavour.rowHeight));
}

QvIconRowView::~QvIconRowView() = default;

void QvIconRowView::initWithFrame(const QRectF &frame)
{
    setUp(frame, QStringLiteral("item"), false, _flavour.firstColourNoTitle);
    _mappingType = 0;
}

void QvIconRowView::initWithFrameAndTitle(const QRectF &frame, const QString &title)
{
    setUp(frame, title, true, _flavour.firstColourTitled);
    _mappingType = 0;
}

void QvIconRowView::initWithFrameAndTitle(const QRectF &frame, const QString &title, quint64 mappingType)
{
    setUp(frame, title, true, _flavour.firstColourTyped);
    _mappingType = mappingType;
}

void QvIconRowView::setUp(const QRectF &frame, const QString &title, bool titled, const QColor &firstColour)
{
    setUpRow(frame);
    const qreal u = _flavour.iconSize.width();
    const qreal height = titled ? iconLabelHeight : iconLabelHeightNoTitle;
    const qreal y = _flavour.labelCentred ? (_flavour.rowHeight - height) / 2 : _flavour.labelY;
    _label = {};
    _label.stringValue = title;
    _label.frame = QRectF(u + (titled ? iconLabelGap : iconLabelGapNoTitle), y, iconLabelWidth, height);
    _label.textColor = firstColour;
    _label.drawsBackground = _flavour.labelDrawsBackground;
    _label.backgroundColor = QvSkinColors::blackColor();
    _label.font = QvPopUpSetUp::faceTitle(_flavour.labelWeight, _flavour.labelSize, firstColour, Qt::AlignLeft).font;
}

void QvIconRowView::setMappingType(quint64 mappingType)
{
    _mappingType = mappingType;
    update();
}

QPointF QvIconRowView::fromRowBottom(const QRectF &rect, QPointF yUp, qreal boxHeight)
{
    return {rect.x() + yUp.x(), rect.bottom() - yUp.y() - boxHeight};
}

void QvIconRowView::drawRect(QPainter &painter, const QRectF &)
{
    const QvPopUpRows::QvRowPlace place = QvPopUpRows::placeOf(_item);
    const QRectF b = band();
    const QRectF extended = QvPopUpRows::extendedRect(b, place);
    const qreal w = b.width();
    const bool enabled = !_item || _item->isEnabled();

    if (_item && _item->isHighlighted()) {
        _label.textColor = enabled ? iconHighlightedText() : iconDisabledText();
        _label.backgroundColor = iconHighlightedLabelBackground();
        painter.fillRect(b, iconHighlightBackground());
        painter.fillRect(extended, QvSkinColors::greenColor());
        painter.fillRect(QRectF(b.x(), b.y(), highlightBandWidth, b.height()), QvSkinColors::blackColor());
    } else {
        _label.textColor = enabled ? iconUnhighlightedText() : iconDisabledText();
        _label.backgroundColor = QvSkinColors::blackColor();
        QvPopUpRows::clear(painter, extended);
        painter.fillRect(b, QvSkinColors::blackColor());
        if (_item && place.owner && _item->title() == place.owner->titleOfSelectedItem())
            _label.textColor = iconSelectedText();
    }
    // The label goes before the icon and the lines, which stay on top of it.
    QvPopUpRows::drawLabel(painter, _label, b);
    drawMappingImage(painter, b);

    const QColor line = QvSkinColors::darkGrayColor();
    QvPopUpRows::strokeLine(painter, line, QPointF(2, b.bottom()), QPointF(2, b.top()), QvPopUpLook::sideLineWidth);
    QvPopUpRows::strokeLine(painter, line, QPointF(w, b.bottom()), QPointF(w, b.top()), QvPopUpLook::edgeLineWidth);
    if (place.isFirst())
        QvPopUpRows::strokeLine(painter, line, QPointF(0, b.top()), QPointF(w, b.top()), QvPopUpLook::edgeLineWidth);
    if (place.isLast())
        QvPopUpRows::strokeLine(painter, line, QPointF(0, b.bottom()), QPointF(w, b.bottom()), QvPopUpLook::edgeLineWidth);
}

void QvIconRowView::choose()
{
    QvPopUpRows::choose(_item, _flavour.disabledChooses, QvPopUpRows::alwaysRebuilds);
}
