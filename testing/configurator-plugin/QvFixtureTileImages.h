#pragma once
// Draws the pictures of a fixture product: its tile pictures "<N>.png" and
// "<N>_ON.png" (a mouse on a dark field, its name band light or dark) and,
// when asked, the main window background "Skin/main_window_bgd.png".
// Any thread (QImage only).

#include <QString>

class QvFixtureTileImages
{
public:
    static bool drawTiles(const QString &resourcesFolder, const QString &product);
    static bool drawSkin(const QString &resourcesFolder);
};
