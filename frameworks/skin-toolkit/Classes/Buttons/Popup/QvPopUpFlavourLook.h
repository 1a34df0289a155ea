#pragma once
// The measures and colours of the large, statistics, icon, small-icon and
// share pop-ups, in one place. Points; colours sRGB. Rectangles of the menu
// rows are y-up from the row's bottom, as the rows measure them.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <QRectF>
#include <QSizeF>

namespace QvPopUpFlavourLook {

// Large pop-up: the face lies in the lower part of a taller button.
namespace Large {
inline constexpr int frameHeightGain = 25;
inline constexpr qreal faceTop = 20; // the part above the face is left free
inline constexpr qreal pullDownArrowLift = 25;
inline constexpr qreal menuDrop = 16;
inline constexpr float titleSize = 14;
inline constexpr float attributesSize = 17;
inline QColor title() { return QvSkinColors::srgb(255, 255, 255); }
inline QColor disabledTitle() { return QvSkinColors::whiteColor(); }
inline QColor disabledOverlay() { return QvSkinColors::calibratedWhite(0.0f, 1.0f); }
} // namespace Large

// Statistics pop-up.
namespace Stats {
inline constexpr qreal titleShiftLeft = 8;
inline constexpr qreal popUpLowerArrowDrop = 5;
inline constexpr qreal menuDrop = 5;
inline constexpr float titleSize = 12;
inline QColor title() { return QColor::fromRgbF(0.8f, 0.8f, 0.8f); }
inline QColor disabledTitle() { return QvSkinColors::lightGrayColor(); }
} // namespace Stats

// The rows of the large and the statistics menus (one painter, two sets).
struct QvLargeRowLook
{
    QSizeF rowSize;
    QRectF labelFrame;
    float labelFontSize;
    QColor firstLabelColor;
    QColor highlightedText; // invalid: a highlighted label keeps its colour
    QColor unhighlightedText;
    QColor highlightBackground;
    QColor highlightedLabelBackground; // invalid: unchanged
    QColor border;
    QColor disabledText;
};
inline constexpr qreal largeLabelNarrowing = 17;
inline constexpr qreal largeBandLeft = 3;  // black band left of the highlight
inline constexpr qreal largeBandRight = 3; // and right of it
inline constexpr qreal checkmarkX = 3;
inline constexpr QSizeF checkmarkMissingSize {10, 9};
inline constexpr qreal largeSideLineInset = 2;

inline QvLargeRowLook largeRows()
{
    return {{140, 34}, {12, 5, 140, 24}, 13, QvSkinColors::whiteColor(), QvSkinColors::blackColor(),
            QvSkinColors::calibratedWhite(0.8f, 1.0f), QvSkinColors::greenColor(),
            QvSkinColors::srgb(0, 150, 0, 0.7), QvSkinColors::calibratedWhite(0.35f, 1.0f),
            QvSkinColors::calibratedWhite(0.2f, 1.0f)};
}

inline QvLargeRowLook statsRows()
{
    return {{140, 30}, {12, 10, 140, 17}, 12, QvSkinColors::calibratedWhite(0.7f, 1.0f), QColor(),
            QvSkinColors::calibratedWhite(0.9f, 1.0f), QvSkinColors::greenColor(),
            QvSkinColors::srgb(0, 150, 0, 0.7), QvSkinColors::calibratedWhite(0.33f, 1.0f),
            QvSkinColors::calibratedWhite(0.2f, 1.0f)};
}

// Icon pop-ups: the face.
inline constexpr int iconFrameHeight = 42;
inline constexpr int shareFrameHeight = 15;
inline constexpr qreal iconArrowRightInset = 20;
inline constexpr qreal iconTitleGap = 22; // the title starts u + 22 in
inline constexpr qreal iconTitleDrop = 10;
inline constexpr QPointF iconOrigin {10, 5};
inline constexpr qreal iconMenuDrop = 5;
inline constexpr qreal titleRectInset = 5; // beyond u, each side
inline constexpr qreal sharePullDownArrowInset = 30;
inline constexpr qreal sharePullDownArrowLift = 15;
inline constexpr qreal sharePopUpArrowInset = 20;
// Sizes the images take where they are missing.
inline constexpr QSizeF iconMissingSize {32, 32};
inline constexpr QSizeF keymapMissingSize {20, 14};
inline constexpr QSizeF shareMissingSize {22, 22};
inline constexpr QSizeF shareArrowMissingSize {10, 5};

// Icon pop-ups: the rows.
inline constexpr int iconRowWidth = 150;
inline constexpr int iconRowHeight = 42;
inline constexpr int smallIconRowHeight = 24;
inline constexpr int shareRowHeight = 32;
inline constexpr qreal iconLabelWidth = 150;
inline constexpr qreal iconLabelGap = 22;      // u + 22, with a title
inline constexpr qreal iconLabelGapNoTitle = 15; // u + 15, from a nib
inline constexpr qreal iconLabelY = 13;
inline constexpr qreal smallIconLabelY = 3;
inline constexpr qreal iconLabelHeight = 20;
inline constexpr qreal iconLabelHeightNoTitle = 17;
inline constexpr qreal smallIconImageY = 6.5;
inline constexpr qreal highlightBandWidth = 3;

inline QColor iconFaceTitle() { return QvSkinColors::srgb(150, 150, 150); }
inline QColor iconHighlightedText() { return QvSkinColors::whiteColor(); }
inline QColor iconUnhighlightedText() { return QvSkinColors::srgb(150, 150, 150); }
inline QColor iconHighlightBackground() { return QvSkinColors::srgb(0, 150, 0); }
inline QColor iconDisabledText() { return QvSkinColors::calibratedWhite(0.2f, 1.0f); }
inline QColor iconSelectedText() { return QvSkinColors::greenColor(); }
inline QColor iconHighlightedLabelBackground() { return QColor::fromRgbF(0.5f, 0.0f, 0.0f, 0.31f); }

inline QColor shareDisabledTitle() { return QvSkinColors::calibratedWhite(0.8f, 1.0f); }
inline QColor shareHighlightedText() { return QvSkinColors::blackColor(); }
inline QColor shareUnhighlightedText() { return QvSkinColors::srgb(150, 150, 150); }
inline QColor shareHighlightBackground() { return QvSkinColors::calibratedWhite(0.1f, 1.0f); }
inline QColor shareRowBackground() { return QvSkinColors::calibratedWhite(0.2f, 1.0f); }
inline QColor shareBorder() { return QvSkinColors::calibratedWhite(0.2f, 1.0f); }
inline constexpr float shareLabelFontSize = 12;

} // namespace QvPopUpFlavourLook
