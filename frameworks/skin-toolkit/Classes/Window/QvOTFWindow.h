#pragma once
// A fixed window of the device editors' on-the-fly pages ("OTFBackgroundImage"), asked for on every desktop
// space. Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvTopLevelWindow.h"

class QvOTFWindow : public QvTopLevelWindow
{
    Q_OBJECT

public:
    using QvTopLevelWindow::QvTopLevelWindow;

    [[nodiscard]] bool isMovableByWindowBackground() const override { return false; }
    [[nodiscard]] bool joinsAllSpaces() const override { return true; }

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
};
