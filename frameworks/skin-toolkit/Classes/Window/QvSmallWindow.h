#pragma once
// A small movable window ("SmallWindowBackground") that swallows the Quit key equivalent while key. Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvTopLevelWindow.h"

class QvSmallWindow : public QvTopLevelWindow
{
    Q_OBJECT

public:
    using QvTopLevelWindow::QvTopLevelWindow;

    bool performKeyEquivalent(QKeyEvent *event) override;

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
};
