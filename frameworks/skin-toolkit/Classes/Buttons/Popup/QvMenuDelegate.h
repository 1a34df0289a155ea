#pragma once
// What a menu asks of its delegate before it opens: the screen rectangle it
// must lie in (global coordinates). The menu is moved into it, never shrunk.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

#include <QRect>

class QScreen;
class QvPlainMenu;

class QvMenuDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual QRect confinementRectForMenu(QvPlainMenu *menu, QScreen *screen)
    {
        (void)menu;
        (void)screen;
        return {};
    }
};
