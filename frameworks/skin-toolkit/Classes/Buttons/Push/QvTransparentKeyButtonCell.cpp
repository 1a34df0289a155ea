#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentKeyButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvKeyShapes.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentButton.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvTransparentKeyButtonCell)

namespace {

using QvKeyShapes::Kind;

// The flags of the button the cell draws in; a cell outside a hot-spot
// button reads them all off.
struct KeyFlags
{
    bool hovered = false;
    bool selected = false;
    bool highlighted = false;
    bool covered = false;
    bool pattern = false;
    bool disabledHover = false;
    bool hoverImageAllowed = false;
    int tag = 0;
    QColor highlight;
};

KeyFlags flagsOf(const QWidget *view)
{
    const auto *button = qobject_cast<const QvTransparentButton *>(view);
    if (!button)
        return {};
    return {button->isMouseHovered(), button->selectionKey(),      button->highlightKey(),
            button->macroKeysCovered(), button->hasPatternStyle(), button->highlightWithDisabledKey(),
            button->hasHoverImage(),    button->tag(),             button->highlightColor()};
}

const QColor kPatternFill = QColor::fromRgbF(0.0f, 1.0f, 0.0f, 0.25f);
const QColor kSelectedStroke = QColor::fromRgbF(0.1f, 1.0f, 0.1f, 0.85f);
constexpr qreal kHighlightAlpha = 0.6;

// The highlight colour at alpha 0.6, or nothing for black (an empty colour
// counts as black).
QColor highlightFill(const QColor &color)
{
    const QColor rgb = color.isValid() ? color.toRgb() : QColor(Qt::black);
    if (rgb.red() == 0 && rgb.green() == 0 && rgb.blue() == 0)
        return QvSkinColors::clearColor();
    QColor fill = rgb;
    fill.setAlphaF(kHighlightAlpha);
    return fill;
}

void transparentKeyButtonCellStroke(QPainter &painter, const QPainterPath &path, const QColor &color, qreal width)
{
    painter.strokePath(path, QPen(color, width));
}

void drawHoverImage(QPainter &painter, const QvSkinImage &image, Kind kind, const QRectF &frame, bool useImage)
{
    if (kind == Kind::Enter) {
        const QPainterPath outline = QvKeyShapes::enterOutline(frame);
        if (useImage && !image.isNull()) {
            const QSizeF size = outline.boundingRect().size() * 3.0;
            painter.fillPath(outline, QBrush(image.image().scaled(size.toSize(), Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation)));
        }
        return;
    }
    if (useImage && !image.isNull())
        image.drawInRect(painter, frame);
}

void drawPatternMarking(QPainter &painter, Kind kind, const QRectF &frame, int tag)
{
    const QPainterPath shape = QvKeyShapes::fillShape(kind, frame);
    if (!shape.isEmpty())
        painter.fillPath(shape, kPatternFill);
    const QPainterPath corner = QvKeyShapes::cornerTriangle(kind, frame, tag);
    if (corner.isEmpty())
        return;
    const QColor mark = QvSkinColors::calibratedWhite(0.75f, 0.8f);
    painter.fillPath(corner, mark);
    transparentKeyButtonCellStroke(painter, corner, mark, 1.0);
}

// False when the selection outline must not follow (an unselected space bar).
bool drawHighlight(QPainter &painter, Kind kind, const QRectF &frame, const KeyFlags &flags)
{
    if (flags.highlight.isValid() && flags.highlight == QvSkinColors::clearColor())
        return true;
    switch (kind) {
    case Kind::Ths:
    case Kind::AdvancedEnter: {
        const QPainterPath shape = QvKeyShapes::fillShape(kind, frame);
        if (flags.selected)
            transparentKeyButtonCellStroke(painter, shape, kSelectedStroke, 1.0);
        painter.fillPath(shape, highlightFill(flags.highlight));
        return true;
    }
    case Kind::SelectionOnly:
    case Kind::Underglow:
        return true;
    case Kind::SpaceBarOrFn:
        if (!flags.selected)
            return false;
        transparentKeyButtonCellStroke(painter, QvKeyShapes::innerRoundedOutline(frame), QvSkinColors::greenColor(), 1.0);
        return true;
    case Kind::Ordinary:
    case Kind::Enter:
        painter.fillPath(QvKeyShapes::fillShape(kind, frame), highlightFill(flags.highlight));
        return true;
    }
    return true;
}

} // namespace

QvTransparentKeyButtonCell &QvTransparentKeyButtonCell::initTextCell(const QString &title)
{
    QvPlainButtonCell::initTextCell(title);
    loadHoverImages();
    return *this;
}

QvTransparentKeyButtonCell &QvTransparentKeyButtonCell::initImageCell(const QvSkinImage &image)
{
    QvPlainButtonCell::initImageCell(image);
    loadHoverImages();
    return *this;
}

void QvTransparentKeyButtonCell::initWithCoder(const QVariantMap &values)
{
    QvPlainButtonCell::initWithCoder(values);
    loadHoverImages();
}

void QvTransparentKeyButtonCell::loadHoverImages()
{
    // Missing ones leave the hover marking undrawn.
    _keyHoverImage = QvSkinImage::imageNamed(QStringLiteral("key_hover"), QvImageRole::Decoration);
    _keyHoverDisabledImage = QvSkinImage::imageNamed(QStringLiteral("key_hover_disabled"), QvImageRole::Decoration);
}

void QvTransparentKeyButtonCell::drawImage(QPainter &, const QvSkinImage &, const QRectF &, QWidget *) {}

void QvTransparentKeyButtonCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    const KeyFlags flags = flagsOf(view);
    const Kind kind = QvKeyShapes::kindOf(identifier());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const bool show = !flags.covered && (flags.highlighted || flags.hovered);
    const QvSkinImage &hoverImage = show && flags.disabledHover ? _keyHoverDisabledImage : _keyHoverImage;
    drawHoverImage(painter, hoverImage, kind, frame, show && flags.hoverImageAllowed);

    bool outline = true;
    if (flags.pattern)
        drawPatternMarking(painter, kind, frame, flags.tag);
    else
        outline = drawHighlight(painter, kind, frame, flags);

    if (flags.selected && outline) {
        const QvKeyShapes::Outline selection = QvKeyShapes::selectionOutline(kind, frame);
        transparentKeyButtonCellStroke(painter, selection.path, QvSkinColors::greenColor(), selection.width);
    }
    painter.restore();
}
