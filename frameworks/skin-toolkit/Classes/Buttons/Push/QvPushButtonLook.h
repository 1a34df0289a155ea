#pragma once
// What sets one skinned push button cell class apart from the others: its
// class-wide colours and images, its font, title offset, bezel and disabled
// look. Each class keeps one, made at its first use and kept for the life
// of the process. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"

#include <QColor>
#include <QPointF>
#include <QString>

struct QvPushButtonLook
{
    enum class Font {
        Fixed,    // the face at the fixed size
        CellSize, // the face at the size of the base role's font
        Keep,     // the base role's font as it is
    };
    enum class Bezel {
        Images,     // pressed or normal image, none when the cell has an image of its own
        SyncImages, // pressed or normal image always, also for the cell's own image
        None,       // no bezel; the cell's image is drawn as the platform draws it
    };
    enum class Disabled {
        Full,          // the title again, 2 points higher, under the black shade
        Overlay,       // the disabled colour over the inset frame
        ControlsPanel, // a filled dark panel with the word "APPLY"
        SettingsTitle, // the title again, moved right and down
        Image,         // the disabled image over the whole frame
        None,
    };

    QColor enabledColor;
    QColor highlightedColor;
    QColor disabledColor;
    QvSkinImage normalImage;
    QvSkinImage pressedImage;
    QvSkinImage disabledImage;
    Font font = Font::Fixed;
    QString face = QStringLiteral("DINPro-Regular");
    double fontSize = 10.0;
    QPointF titleOffset;
    Bezel bezel = Bezel::Images;
    Disabled disabled = Disabled::Overlay;
};
