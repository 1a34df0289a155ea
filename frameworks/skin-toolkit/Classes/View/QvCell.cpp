#include "frameworks/skin-toolkit/Classes/View/QvCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvCell)

namespace {

// An image named in a nib: "name" is the png resource, "name.png" the image
// resource of that file name.
QvSkinImage nibImage(const QString &name, QvImageRole role)
{
    if (name.contains(u'.'))
        return QvSkinImage::imageResource(name, role);
    return QvSkinImage::imageNamed(name, role);
}

} // namespace

QvCell::QvCell()
    : _font(QvFont::systemFontOfSize(QvFont::kSystemFontSize))
{
}

QvCell::~QvCell() = default;

QvCell &QvCell::initTextCell(const QString &title)
{
    setTitle(title);
    return *this;
}

QvCell &QvCell::initImageCell(const QvSkinImage &image)
{
    setImage(image);
    return *this;
}

void QvCell::initWithCoder(const QVariantMap &values)
{
    using QvNibKey::nibValue;
    if (const auto title = nibValue(values, QvNibKey::title))
        setTitle(title->toString());
    if (const auto identifier = nibValue(values, QvNibKey::identifier))
        setIdentifier(identifier->toString());
    if (const auto tag = nibValue(values, QvNibKey::tag))
        setTag(tag->toInt());
    if (const auto state = nibValue(values, QvNibKey::state))
        setState(state->toInt());
    if (const auto enabled = nibValue(values, QvNibKey::enabled))
        setEnabled(enabled->toBool());
    if (const auto size = nibValue(values, QvNibKey::fontSize))
        setFont(QvFont::withSize(font(), size->toDouble()));
    if (const auto image = nibValue(values, QvNibKey::image))
        setImage(nibImage(image->toString(), QvImageRole::Panel));
    if (const auto image = nibValue(values, QvNibKey::alternateImage))
        setAlternateImage(nibImage(image->toString(), QvImageRole::PressedPanel));
}

void QvCell::setState(int state)
{
    if (state == QvOffState)
        _state = QvOffState;
    else if (state == QvMixedState && _allowsMixedState)
        _state = QvMixedState;
    else
        _state = QvOnState;
}

void QvCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    drawInteriorWithFrame(painter, drawingRectForBounds(frame), view);
}

void QvCell::drawInteriorWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    if (_image.isSet())
        drawImage(painter, _image, imageRectForBounds(frame), view);
    if (!_title.isEmpty())
        drawTitle(painter, _title, titleRectForBounds(frame), view);
}

void QvCell::drawBezelWithFrame(QPainter &, const QRectF &, QWidget *) {}

void QvCell::drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *)
{
    image.drawInRect(painter, frame);
}

QRectF QvCell::drawTitle(QPainter &painter, const QString &title, const QRectF &frame, QWidget *)
{
    textAttributes().draw(painter, title, frame);
    return frame;
}

QvTextAttributes QvCell::textAttributes() const
{
    QvTextAttributes attributes;
    attributes.font = _font;
    attributes.foreground = interiorColor();
    attributes.alignment = _alignment;
    attributes.truncatesTail = true;
    return attributes;
}

QColor QvCell::interiorColor() const
{
    return _enabled ? QvSkinColors::blackColor() : QvSkinColors::grayColor();
}

QRectF QvCell::drawingRectForBounds(const QRectF &bounds) const
{
    return bounds;
}

QRectF QvCell::titleRectForBounds(const QRectF &bounds) const
{
    return bounds;
}

QRectF QvCell::imageRectForBounds(const QRectF &bounds) const
{
    return bounds;
}

void QvCell::setNeedsDisplay() const
{
    if (_controlView)
        _controlView->update();
}

std::optional<QColor> QvCell::highlightColorWithFrame(const QRectF &, QWidget *) const
{
    return std::nullopt;
}

QvBackgroundStyle QvCell::interiorBackgroundStyle() const
{
    return isHighlighted() ? QvBackgroundStyle::Dark : QvBackgroundStyle::Light;
}
