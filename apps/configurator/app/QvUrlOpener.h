#pragma once
// Every web page and file the configurator opens goes through here: by
// default the desktop's handler (QDesktopServices), in tests a recorder
// that keeps the addresses instead. Main thread.

#include <QUrl>

#include <functional>

class QvUrlOpener
{
public:
    using Handler = std::function<bool(const QUrl &)>;
    // False when nothing could open it (an empty address opens nothing).
    static bool open(const QUrl &url);
    // Replaces the desktop's handler (an empty handler restores it).
    static void setHandler(Handler handler);
};
