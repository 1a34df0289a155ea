#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvCustomizableRadioButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvCompositeRadio.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainMatrix.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvCustomizableRadioButtonCell)

using namespace QvCompositeRadio;

namespace {

constexpr double kWideX = 20.0;
constexpr double kWideNarrower = 24.0;
constexpr double kMarkerRight = 15.0;
constexpr double kMarkerY = 6.0;
constexpr double kCustomizableRadioButtonCellHandedUp = 8.0;

} // namespace

QvCustomizableRadioButtonCell::QvCustomizableRadioButtonCell()
{
    setButtonType(ButtonType::Radio);
    setBordered(false);
}

void QvCustomizableRadioButtonCell::setEnabled(bool enabled)
{
    QvPlainButtonCell::setEnabled(enabled);
    setNeedsDisplay();
}

const QvSkinImage &QvCustomizableRadioButtonCell::wideImage() const
{
    if (state() != QvOffState)
        return isEnabled() ? _radioOn : _radioDisabled;
    return _radioOff;
}

const QvSkinImage &QvCustomizableRadioButtonCell::markerImage() const
{
    if (!isEnabled())
        return _disableImage;
    return state() != QvOffState ? _activeImage : _inactiveImage;
}

QColor QvCustomizableRadioButtonCell::interiorColor() const
{
    if (!isEnabled())
        return QvSkinColors::disabledText();
    const auto *matrix = qobject_cast<const QvPlainMatrix *>(controlView());
    if (isHighlighted() || (matrix && matrix->selectedCell() == this))
        return QvSkinColors::whiteColor();
    return QvSkinColors::enabledText();
}

QvTextAttributes QvCustomizableRadioButtonCell::textAttributes() const
{
    QvTextAttributes attributes = QvPlainButtonCell::textAttributes();
    attributes.foreground = interiorColor();
    if (auto font = QvFont::getDefaultRegularFont(11))
        attributes.font = *font;
    return attributes;
}

QRectF QvCustomizableRadioButtonCell::titleRectForBounds(const QRectF &bounds) const
{
    const QRectF standard = QvPlainButtonCell::titleRectForBounds(bounds);
    return QRectF(standard.x() + 13.0, standard.y() - 3.0, standard.width() - 16.0, standard.height());
}

QImage QvCustomizableRadioButtonCell::composite(const QRectF &frame) const
{
    const QSizeF size = cellSize(*this, frame);
    QImage image = makeComposite(size);
    QPainter painter(&image);
    const QvSkinImage &wide = wideImage();
    const QvSkinImage &marker = markerImage();
    if (!wide.isNull())
        wide.drawInRect(painter, fromLowerLeft(QRectF(kWideX, 0, size.width() - kWideNarrower, wide.image().height()), size.height()));
    if (!marker.isNull()) {
        const QSizeF own(marker.image().size());
        marker.drawInRect(painter,
                          fromLowerLeft(QRectF(QPointF(size.width() - own.width() - kMarkerRight, kMarkerY), own), size.height()));
    }
    return image;
}

void QvCustomizableRadioButtonCell::drawImage(QPainter &painter, const QvSkinImage &, const QRectF &frame, QWidget *view)
{
    const QSizeF size = cellSize(*this, frame);
    QvPlainButtonCell::drawImage(painter, QvSkinImage(composite(frame)),
                                 QRectF(QPointF(frame.x(), frame.y() - kCustomizableRadioButtonCellHandedUp), size), view);
}

void QvCustomizableRadioButtonCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    QvPlainButtonCell::drawWithFrame(painter, frame, view);
    if (!isValid())
        drawValidityMark(painter, frame, QPointF(-5.0, 5.0));
}
