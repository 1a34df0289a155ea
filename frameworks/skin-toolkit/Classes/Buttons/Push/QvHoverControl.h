#pragma once
// What the hover-aware cells read from their control: the hover, highlight
// key and connected flags, with the button role's state, identifier, image
// and alternate image. QvButton answers it, and so does any other button
// that carries the same flags. A cell whose control does not answer it (a
// nib that placed it wrongly) reads the plain look: not hovered, not
// lit, not connected, off. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"

#include <QString>

class QvCell;

class QvHoverControl
{
public:
    virtual ~QvHoverControl() = default;

    [[nodiscard]] virtual bool isMouseHovered() const = 0;
    [[nodiscard]] virtual bool highlightKey() const = 0;
    [[nodiscard]] virtual bool connectedStatus() const = 0;
    [[nodiscard]] virtual int state() const = 0;
    [[nodiscard]] virtual QString identifier() const = 0;
    [[nodiscard]] virtual QvSkinImage image() const = 0;
    [[nodiscard]] virtual QvSkinImage alternateImage() const = 0;

    // One reading of a cell's control at a draw.
    struct Reading
    {
        bool hovered = false;
        bool highlightKey = false;
        bool connected = false;
        int state = 0;
        QString identifier;
        QvSkinImage image;
        QvSkinImage alternateImage;
    };
    // The cell's control as it is now, or the plain reading when the
    // control does not answer the interface.
    [[nodiscard]] static Reading read(const QvCell &cell);

protected:
    QvHoverControl() = default;
    QvHoverControl(const QvHoverControl &) = default;
    QvHoverControl &operator=(const QvHoverControl &) = default;
};
