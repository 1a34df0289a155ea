#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverControl.h"

#include "frameworks/skin-toolkit/Classes/View/QvCell.h"

QvHoverControl::Reading QvHoverControl::read(const QvCell &cell)
{
    const auto *control = dynamic_cast<const QvHoverControl *>(cell.controlView());
    if (!control)
        return {};
    Reading reading;
    reading.hovered = control->isMouseHovered();
    reading.highlightKey = control->highlightKey();
    reading.connected = control->connectedStatus();
    reading.state = control->state();
    reading.identifier = control->identifier();
    reading.image = control->image();
    reading.alternateImage = control->alternateImage();
    return reading;
}
