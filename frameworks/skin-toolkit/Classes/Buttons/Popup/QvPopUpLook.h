#pragma once
// The measures and colours of the skinned pop-ups, in one place: faces,
// arrows, menu rows and the separator. Points; colours sRGB.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <QSizeF>

namespace QvPopUpLook {

// Buttons are made this much lower than asked.
inline constexpr int frameHeightLoss = 2;

// The pop-up face.
inline constexpr qreal titleInset = 16;
inline constexpr qreal arrowRightInset = 18;
inline constexpr QSizeF arrowMissingSize {9, 5};
inline constexpr qreal disabledOverlayInset = 1;
inline QColor disabledOverlay() { return QvSkinColors::calibratedWhite(0.0f, 0.6f); }
// The menu's corner: inside the button's right edge and above its bottom edge.
inline constexpr int confinementRightInset = 7;
inline constexpr int confinementBottomInset = 8;

// The account face.
inline constexpr qreal accountTitleInsetX = 25;
inline constexpr qreal accountTitleInsetY = 3;
inline constexpr QSizeF accountArrowMissingSize {9, 5};

// Menu rows.
inline constexpr int rowWidth = 150;
inline constexpr int rowHeight = 24;
inline constexpr int firstRowExtension = 4; // painted above the first row
inline constexpr int lastRowExtension = 8;  // painted below the last row
inline constexpr int rowsClearedUpTo = 39;  // larger menus skip clearing
inline constexpr qreal labelX = 17;
inline constexpr qreal labelY = 3; // from the bottom of the row
inline constexpr qreal labelHeight = 20;
inline constexpr qreal labelNarrowing = 20;
inline constexpr qreal submenuArrowRightInset = 10;
inline constexpr QSizeF submenuArrowMissingSize {6, 9};
inline constexpr qreal sideLineWidth = 1.5;
inline constexpr qreal edgeLineWidth = 2;
inline constexpr int separatorHeight = 3;

inline QColor highlightedText() { return QvSkinColors::whiteColor(); }
inline QColor unhighlightedText() { return QvSkinColors::srgb(150, 150, 150); }
inline QColor highlightBackground() { return QvSkinColors::srgb(0, 150, 0); }
inline QColor disabledText() { return QvSkinColors::calibratedWhite(0.2f, 1.0f); }
inline QColor highlightedLabelBackground() { return QColor::fromRgbF(0.5f, 0.0f, 0.0f, 0.31f); }

} // namespace QvPopUpLook
