#pragma once
// The toolkit's own typefaces: at the first call of any accessor (not
// before) the 21 "<face>.otf" files of the resource folder are registered
// for this process; a missing or broken file leaves its face unavailable and
// its accessor answers none. Sizes are points = device-independent pixels:
// a 10-point face has an em of 10 pixels whatever the screen's DPI.
// Main thread (fonts need the application object).

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QvFont
{
public:
    [[nodiscard]] static std::optional<QFont> getDefaultRegularFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultBoldFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultLightFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultBlackFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultMediumFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumBlackFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumBoldFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumBoldItalicFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumBoldUprightFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumLightFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumLightItalicFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumLightUprightFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumRegularFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumRegularItalicFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumRegularUprightFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumSemiboldFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumSemiboldItalicFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumSemiboldUprightFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumThinFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumThinItalicFont(float size);
    [[nodiscard]] static std::optional<QFont> getDefaultTitilliumThinUprightFont(float size);

    // The font of one of the 21 faces at the size; none when it is unavailable.
    [[nodiscard]] static std::optional<QFont> fontWithName(const QString &face, double size);
    // The 21 face names, in registration order.
    [[nodiscard]] static QStringList faceNames();
    // Whether the first accessor call has registered the faces yet.
    [[nodiscard]] static bool hasRegisteredFaces();

    // The one conversion between sizes and fonts: the font at the size, and
    // the size read back from a font (the same number).
    [[nodiscard]] static QFont withSize(QFont font, double size);
    [[nodiscard]] static double sizeOf(const QFont &font);
    // The platform's control font (the application's family) at the size.
    [[nodiscard]] static QFont systemFontOfSize(double size);
    static constexpr double kSystemFontSize = 13.0;

    // Tests: removes the registered faces, so the next call registers again.
    static void unregisterForTesting();
};
