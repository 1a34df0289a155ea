#pragma once
// A fixed window without a backdrop of its own (its rebuild only repaints), asked for on every desktop space.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvTopLevelWindow.h"

class QvVolumeWindow : public QvTopLevelWindow
{
    Q_OBJECT

public:
    using QvTopLevelWindow::QvTopLevelWindow;

    [[nodiscard]] bool isMovableByWindowBackground() const override { return false; }
    [[nodiscard]] bool joinsAllSpaces() const override { return true; }

protected:
    // Nothing: the window stays clear.
    [[nodiscard]] QPixmap _drawBackgroundPattern() const override { return {}; }
};
