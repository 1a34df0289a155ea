#pragma once
// How the configurator's prompts come up: each overlay made once over its
// parent's window, shown with its backdrop image, and the quit item that
// some prompts disable. Main thread.

#include "apps/configurator/app/QvConfiguratorResources.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"

#include <QAction>
#include <QPointer>

#include <memory>

namespace QvPromptWindows {

inline void setQuitEnabled(QObject *item, bool enabled)
{
    if (auto *quit = qobject_cast<QAction *>(item))
        quit->setEnabled(enabled);
}

// A prompt's overlay over the main window, made once.
template<class Window>
Window *overlayOnce(QPointer<Window> &window, QWidget *view, QWidget *parent)
{
    if (!window && view && parent) {
        std::unique_ptr<Window> made = Window::template make<Window>(view, parent);
        window = made.release(); // a child of the parent's window from now on
    }
    return window;
}

inline void showWithBackdrop(QvPopupWindowWithTBG *window, const char *image, bool backdropClicks)
{
    if (!window)
        return;
    window->setWindowBackgroundImage(QvConfiguratorResources::imageNamed(QString::fromUtf8(image)));
    window->setBackgroundClickEnabled(backdropClicks);
    window->show();
    window->makeKeyWindow();
}

} // namespace QvPromptWindows
