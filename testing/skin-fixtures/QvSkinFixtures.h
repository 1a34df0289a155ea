#pragma once
// Writes a resource folder for the skin toolkit's tests and the gallery: one
// PNG per image name the toolkit loads, each a solid colour of its own, and
// a stand-in font file (a DejaVu face) under each of the 21 face names, so a
// grab shows which image was drawn where. Any thread (no Qt GUI objects).

#include <QColor>
#include <QSize>
#include <QString>

#include <span>

struct QvSkinFixtureImage
{
    const char *name; // without ".png"
    QSize size;
    QColor color;
    // Where set, the lower half of the image is this colour (an image whose
    // orientation a grab must show).
    QColor bottomColor = {};
};

class QvSkinFixtures
{
public:
    // Every image of the table and every face; false (and the reason) when
    // the folder or a file cannot be written or a stand-in font is missing.
    [[nodiscard]] static bool write(const QString &folder, QString *error = nullptr);
    [[nodiscard]] static std::span<const QvSkinFixtureImage> images();
    // The spinner's frame folder (under the resource folder) and the colour
    // of each frame, "load_1.png" first.
    [[nodiscard]] static QString frameFolderName();
    [[nodiscard]] static std::span<const QColor> frameColors();
    // The colour of an image of the table; invalid for another name.
    [[nodiscard]] static QColor colorOf(const QString &name);
    // The system font file that stands in for a face.
    [[nodiscard]] static QString standInFontFor(const QString &face);
};
