#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpPatternButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpDrawing.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpPatternMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpSetUp.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvSwatchPatterns.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvPopUpPatternButtonCell)

namespace {

constexpr float kFaceTitleSize = 17.0f;
constexpr float kTitleSize = 14.0f;
constexpr qreal kTitleLift = 5.0;
constexpr qreal kMenuDrop = -3.0;

// Shared by all pattern cells, loaded once.
struct FaceLook
{
    QvSkinImage arrow = QvSkinImage::imageResource(QStringLiteral("arrwDwn_Hover_x1.png"), QvImageRole::Chevron);
    QvSkinImage background = QvSkinImage::imageNamed(QStringLiteral("popup_stats"), QvImageRole::Panel);
    QvTextAttributes enabledTitle = titleAttributes();
    QvTextAttributes disabledTitle = titleAttributes();

    static QvTextAttributes titleAttributes()
    {
        QvTextAttributes attributes;
        if (const auto font = QvFont::getDefaultTitilliumRegularFont(kTitleSize))
            attributes.font = *font;
        attributes.foreground = Qt::white;
        attributes.truncatesTail = true;
        return attributes;
    }
};

const FaceLook &popUpPatternButtonCellLook()
{
    static const FaceLook shared;
    return shared;
}

} // namespace

QvPopUpPatternButtonCell::QvPopUpPatternButtonCell() = default;

QvPopUpPatternButtonCell::~QvPopUpPatternButtonCell() = default;

void QvPopUpPatternButtonCell::initWithCoder(const QVariantMap &values)
{
    QvPlainPopUpButtonCell::initWithCoder(values);
    setUsesItemFromMenu(false);
}

std::optional<QLinearGradient> QvPopUpPatternButtonCell::swatchGradient(const QString &title, const QRectF &rect,
                                                                        const QList<QColor> &colors,
                                                                        const QList<double> &locations)
{
    if (title == QLatin1String(QvSwatchPatterns::kCustom))
        return QvSwatchPatterns::customGradient(colors, locations, rect);
    return QvSwatchPatterns::gradientNamed(title, rect);
}

void QvPopUpPatternButtonCell::drawBorderAndBackgroundWithFrame(QPainter &painter, const QRectF &frame, QWidget *)
{
    popUpPatternButtonCellLook().background.drawInRect(painter, frame);
    drawArrowInFrame(painter, frame);
    if (!selectedItem())
        return;
    // The swatch starts at the cell's origin, not the frame's.
    const QRectF swatch(0, 0, frame.x() + frame.width() - kArrowRightInset, frame.height());
    const QString title = selectedItem()->title();
    if (const auto gradient = swatchGradient(title, swatch, _colorsArray, _locationsArray))
        painter.fillRect(swatch, *gradient);
    else if (title != QLatin1String(QvSwatchPatterns::kCustom))
        painter.fillRect(swatch, QvSkinColors::darkGrayColor());
}

void QvPopUpPatternButtonCell::drawArrowInFrame(QPainter &painter, const QRectF &frame)
{
    const qreal ax = frame.x() + frame.width() - kArrowRightInset;
    const QSizeF missing = QvPopUpLook::arrowMissingSize;
    if (pullsDown()) {
        QvPopUpDrawing::drawFaceArrow(painter, popUpPatternButtonCellLook().arrow, frame, ax + 3, -4, false, missing);
        return;
    }
    QvPopUpDrawing::drawFaceArrow(painter, popUpPatternButtonCellLook().arrow, frame, ax, -7, false, missing);
    QvPopUpDrawing::drawFaceArrow(painter, popUpPatternButtonCellLook().arrow, frame, ax, -8, true, missing);
}

QRectF QvPopUpPatternButtonCell::drawTitle(QPainter &painter, const QString &, const QRectF &frame, QWidget *)
{
    if (_drawTempTitle)
        _drawTempTitle = false;
    else
        _popupButtonTitle = titleOfSelectedItem();
    const QRectF rect = frame.adjusted(QvPopUpLook::titleInset, 0, -QvPopUpLook::titleInset, 0).translated(0, kTitleLift);
    QvPopUpDrawing::drawTextFromTop(painter, _popupButtonTitle, rect,
                                    isEnabled() ? popUpPatternButtonCellLook().enabledTitle : popUpPatternButtonCellLook().disabledTitle);
    return rect;
}

void QvPopUpPatternButtonCell::selectItemAtIndex(int index)
{
    QvPlainPopUpButtonCell::selectItemAtIndex(index);
    setNeedsDisplay();
}

void QvPopUpPatternButtonCell::dismissPopUp()
{
    if (const auto *item = dynamic_cast<const QvPopUpPatternMenuItem *>(selectedItem()))
        _popupButtonTitle = item->title();
    QvPlainPopUpButtonCell::dismissPopUp();
}

QColor QvPopUpPatternButtonCell::textColor() const
{
    return isEnabled() ? QvSkinColors::grayColor() : QvSkinColors::lightGrayColor();
}

QvTextAttributes QvPopUpPatternButtonCell::textAttributes() const
{
    QvTextAttributes attributes = QvPlainPopUpButtonCell::textAttributes();
    attributes.foreground = textColor();
    if (const auto font = QvFont::getDefaultTitilliumRegularFont(kFaceTitleSize))
        attributes.font = *font;
    return attributes;
}

QRectF QvPopUpPatternButtonCell::titleRectForBounds(const QRectF &bounds) const
{
    return QvPopUpSetUp::insetTitleRect(QvPlainPopUpButtonCell::titleRectForBounds(bounds));
}

QPointF QvPopUpPatternButtonCell::menuLocationForEvent(QPointF eventPosition, const QRectF &cellFrame, QWidget *view) const
{
    const QPointF point = QvPlainPopUpButtonCell::menuLocationForEvent(eventPosition, cellFrame, view);
    return QvPopUpSetUp::movedMenuLocation(point, pullsDown(), kMenuDrop);
}
