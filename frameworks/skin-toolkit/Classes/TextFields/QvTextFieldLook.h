#pragma once
// What one class of skinned text field cell is: its images, its text colours,
// its string font, its text rectangle, whether it recolours the field
// editor's text in an inactive window, and how it draws its box. Each cell
// class makes its look once (a function-local static) and keeps it for the
// life of the process. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"

#include <QColor>
#include <QFont>
#include <QRectF>

#include <optional>

struct QvTextFieldLook
{
    enum class Drawing {
        Standard,       // box image (focus over error over background), editor styling, text
        DrawnFocusRing, // a white rounded ring while focused and enabled instead of an image
        FocusFlag,      // the cell's isFocused flag, key window only; no recolouring
        Icon,           // focus or background, the icon, editor styling, text
        BackgroundOnly, // focus or background and the text; the editor is left alone
    };

    QvSkinImage background;
    QvSkinImage error;     // unset: the class has no error state
    QvSkinImage focusRing; // unset: none is drawn
    QColor selectedText;
    QColor enabledText;
    QColor highlightBackground;
    QColor caret;
    QColor disabledText;
    // The string font: the face's accessor and size (an unavailable face
    // keeps the cell's own font).
    std::optional<QFont> (*face)(float size) = nullptr;
    float fontSize = 0;
    // The text rectangle from the base rectangle (x, y, w, h); origins absolute.
    QRectF (*textRect)(const QRectF &base) = nullptr;
    bool recoloursInInactiveWindow = true;
    // The focus test also asks that the window already has a field editor.
    bool focusTestChecksEditor = true;
    Drawing drawing = Drawing::Standard;
};
