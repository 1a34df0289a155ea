#pragma once
// The small movable window shown while an update restarts ("updating_restart_bg"). Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvTopLevelWindow.h"

class QvUpdatingRestartWindow : public QvTopLevelWindow
{
    Q_OBJECT

public:
    using QvTopLevelWindow::QvTopLevelWindow;

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
};
