#pragma once
// What sets one checkbox or radio button cell class apart from the others:
// its state images, title face and colours, where it moves its title, image
// and drawing, and its disabled look. Each class keeps one, made at its
// first use and kept for the life of the process. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

struct QvToggleDisabledLook
{
    enum class Kind {
        None,
        DarkTitleAndShade, // the title in dark grey alone, then the black shade
        TitleAndShade,     // the grey title, then the black shade
        Title,             // the grey title only
        Overlay,           // the disabled colour over the inset frame, no title
    };
    Kind kind = Kind::None;
    // Taken off each side of the frame.
    QSizeF inset {1.0, 1.0};
    QString face = QStringLiteral("DINPro-Regular");
    double fontSize = 10.0;
    // The title's rectangle: the inset frame moved by this, as wide as the
    // inset frame unless a width is given.
    QPointF titleOffset;
    qreal titleWidth = 0.0;
    // Titles (compared exactly) that go to another offset.
    QStringList lowerTitles;
    QPointF lowerTitleOffset;
};

struct QvToggleLook
{
    enum class ImageSize {
        Frame, // stretched over the image frame
        Own,   // at its own size at the left of the image frame
    };

    QvSkinImage onImage;
    QvSkinImage offImage;
    // Where set, shown instead while the cell is disabled.
    QvSkinImage disabledOnImage;
    QvSkinImage disabledOffImage;
    ImageSize imageSize = ImageSize::Frame;

    QString face = QStringLiteral("DINPro-Regular");
    double fontSize = 10.0;
    bool fontAtCellSize = false; // the face at the size of the cell's own font
    QColor enabledColor;
    QColor disabledColor;

    // The title rectangle: the bounds moved (checkboxes), or the standard
    // title rectangle moved.
    bool titleFromBounds = false;
    QPointF titleOffset;
    // Added to the image frame's x, y, width and height.
    QRectF imageFrameChange;
    // Added to the frame the whole cell is drawn in.
    QRectF drawingFrameChange;
    // The image rectangle is the whole bounds.
    bool imageRectIsBounds = false;

    QvToggleDisabledLook disabled;
};
