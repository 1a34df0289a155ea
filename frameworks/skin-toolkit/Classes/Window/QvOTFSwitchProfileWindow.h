#pragma once
// A fixed window of the device editors' profile switch ("maskimage"), asked for on every desktop space. Main
// thread.

#include "frameworks/skin-toolkit/Classes/Window/QvTopLevelWindow.h"

class QvOTFSwitchProfileWindow : public QvTopLevelWindow
{
    Q_OBJECT

public:
    using QvTopLevelWindow::QvTopLevelWindow;

    [[nodiscard]] bool isMovableByWindowBackground() const override { return false; }
    [[nodiscard]] bool joinsAllSpaces() const override { return true; }

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
};
