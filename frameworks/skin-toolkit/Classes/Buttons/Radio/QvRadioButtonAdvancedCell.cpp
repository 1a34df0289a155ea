#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvRadioButtonAdvancedCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvCompositeRadio.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvMatrixAdvanced.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDisabledLook.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvRadioButtonAdvancedCell)

using namespace QvCompositeRadio;

namespace {

struct RadioButtonAdvancedCellAssets
{
    QvSkinImage circleOn = QvSkinImage::imageResource(QStringLiteral("circle_On.png"), QvImageRole::SelectedCircle);
    QvSkinImage circleOff = QvSkinImage::imageResource(QStringLiteral("circle.png"), QvImageRole::Circle);
    QvSkinImage boxOn = QvSkinImage::imageResource(QStringLiteral("mouse_box_hover.png"), QvImageRole::SelectedBox);
    QvSkinImage boxOff = QvSkinImage::imageResource(QStringLiteral("mouse_box.png"), QvImageRole::Box);
};

const RadioButtonAdvancedCellAssets &radioButtonAdvancedCellAssets()
{
    static const RadioButtonAdvancedCellAssets classAssets;
    return classAssets;
}

QFont regularFont(float size)
{
    return QvFont::getDefaultRegularFont(size).value_or(QvFont::systemFontOfSize(size));
}

constexpr double kBoxGap = 4.0;
constexpr double kOvalInset = 23.5;
constexpr double kOvalLineWidth = 1.5;
constexpr double kRadioButtonAdvancedCellHandedUp = 15.0;
constexpr double kDisabledWidth = 166.0;

} // namespace

QvRadioButtonAdvancedCell::QvRadioButtonAdvancedCell()
{
    setButtonType(ButtonType::Radio);
    setBordered(false);
}

void QvRadioButtonAdvancedCell::setEnabled(bool enabled)
{
    QvPlainButtonCell::setEnabled(enabled);
    setNeedsDisplay();
}

bool QvRadioButtonAdvancedCell::isHovered() const
{
    const auto *matrix = qobject_cast<const QvMatrixAdvanced *>(controlView());
    return matrix && matrix->mouseOverRow() != -1 && matrix->cellAtRow(matrix->mouseOverRow(), 0) == this;
}

QPointF QvRadioButtonAdvancedCell::numberPoint() const
{
    return tag() < 10 ? QPointF(9.0, 5.0) : QPointF(5.0, 5.0);
}

QColor QvRadioButtonAdvancedCell::interiorColor() const
{
    if (!isEnabled())
        return QvSkinColors::disabledText();
    return isHovered() ? QvSkinColors::greenColor() : QvSkinColors::enabledText();
}

QvTextAttributes QvRadioButtonAdvancedCell::textAttributes() const
{
    QvTextAttributes attributes = QvPlainButtonCell::textAttributes();
    attributes.foreground = interiorColor();
    if (auto font = QvFont::getDefaultRegularFont(11))
        attributes.font = *font;
    return attributes;
}

QRectF QvRadioButtonAdvancedCell::titleRectForBounds(const QRectF &bounds) const
{
    const QRectF standard = QvPlainButtonCell::titleRectForBounds(bounds);
    return QRectF(standard.x() + 16.0, standard.y() + 1.0, standard.width() - 16.0, standard.height());
}

QImage QvRadioButtonAdvancedCell::composite(const QRectF &frame) const
{
    const QSizeF size = cellSize(*this, frame);
    QImage image = makeComposite(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const bool on = state() != QvOffState || (isHovered() && isEnabled());
    const QvSkinImage &circle = on ? radioButtonAdvancedCellAssets().circleOn : radioButtonAdvancedCellAssets().circleOff;
    const QvSkinImage &box = on ? radioButtonAdvancedCellAssets().boxOn : radioButtonAdvancedCellAssets().boxOff;
    const QRectF circleRect(QPointF(0, 0), ownSize(circle, kFallbackCircle));
    if (isEnabled())
        circle.drawInRect(painter, fromLowerLeft(circleRect, size.height()));
    if (tag() != -1) {
        QvTextAttributes number;
        number.font = regularFont(11);
        number.alignment = Qt::AlignLeft | Qt::AlignBottom;
        number.foreground = QvSkinColors::greenColor();
        if (!isEnabled()) {
            number.foreground = QvSkinColors::disabledTitle();
            // The inset may pass the middle of a small circle: the oval then
            // lies between the crossed edges.
            const QRectF oval = circleRect.adjusted(kOvalInset, kOvalInset, -kOvalInset, -kOvalInset).normalized();
            painter.setPen(QPen(QvSkinColors::srgb(0.1 * 255, 0.1 * 255, 0.1 * 255), kOvalLineWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(fromLowerLeft(oval, size.height()));
        }
        const QPointF point = numberPoint();
        number.draw(painter, QString::number(qulonglong(qint64(tag()))),
                    QRectF(point.x(), 0, size.width() - point.x(), size.height() - point.y()));
    }
    const double boxX = circleRect.width() + kBoxGap;
    const QRectF boxRect(boxX, 0, size.width() - boxX, box.isNull() ? kFallbackBoxHeight : box.image().height());
    box.drawInRect(painter, fromLowerLeft(boxRect, size.height()));
    return image;
}

void QvRadioButtonAdvancedCell::drawImage(QPainter &painter, const QvSkinImage &, const QRectF &frame, QWidget *view)
{
    const QSizeF size = cellSize(*this, frame);
    QvPlainButtonCell::drawImage(painter, QvSkinImage(composite(frame)),
                                 QRectF(QPointF(frame.x(), frame.y() - kRadioButtonAdvancedCellHandedUp), size), view);
}

void QvRadioButtonAdvancedCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    QvPlainButtonCell::drawWithFrame(painter, frame, view);
    if (!_isValid)
        drawValidityMark(painter, frame, QPointF(-5.0, 11.0));
    if (!isEnabled()) {
        QRectF rect = frame.adjusted(33.0, 13.0, -33.0, -13.0);
        rect.setWidth(kDisabledWidth);
        QvTextAttributes attributes = QvPlainButtonCell::textAttributes();
        attributes.font = regularFont(12);
        QvDisabledLook::drawTitle(painter, rect.translated(4.0, 0), title(), attributes);
    }
}
