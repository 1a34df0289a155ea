#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinResources.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>

#include <array>
#include <cmath>
#include <string_view>

namespace {

struct Face
{
    std::string_view name;
    QFont::Weight weight;
    bool italic;
};

// The faces in registration order, with the weight and slant that pick the
// face out of a family that holds several.
constexpr std::array<Face, 21> kFaces {{
    {"DINPro-Regular", QFont::Normal, false},
    {"DINPro-Bold", QFont::Bold, false},
    {"DINPro-Light", QFont::Light, false},
    {"DINPro-Black", QFont::Black, false},
    {"DINPro-Medium", QFont::Medium, false},
    {"Titillium-Black", QFont::Black, false},
    {"Titillium-Bold", QFont::Bold, false},
    {"Titillium-BoldItalic", QFont::Bold, true},
    {"Titillium-BoldUpright", QFont::Bold, false},
    {"Titillium-Light", QFont::Light, false},
    {"Titillium-LightItalic", QFont::Light, true},
    {"Titillium-LightUpright", QFont::Light, false},
    {"Titillium-Regular", QFont::Normal, false},
    {"Titillium-RegularItalic", QFont::Normal, true},
    {"Titillium-RegularUpright", QFont::Normal, false},
    {"Titillium-Semibold", QFont::DemiBold, false},
    {"Titillium-SemiboldItalic", QFont::DemiBold, true},
    {"Titillium-SemiboldUpright", QFont::DemiBold, false},
    {"Titillium-Thin", QFont::Thin, false},
    {"Titillium-ThinItalic", QFont::Thin, true},
    {"Titillium-ThinUpright", QFont::Thin, false},
}};

// Fractional sizes are set in points at the standard logical DPI, since Qt
// takes whole pixel sizes only.
constexpr double kStandardDpi = 96.0;
constexpr double kPointsPerInch = 72.0;

QString faceName(const Face &face)
{
    return QString::fromLatin1(face.name.data(), qsizetype(face.name.size()));
}

struct Registry
{
    bool registered = false;
    QHash<QString, QString> familyOfFace; // only the faces that registered
    QList<int> fontIds;
};

Registry &registry()
{
    static Registry instance; // for the life of the process
    return instance;
}

Registry &registeredFaces()
{
    Registry &r = registry();
    if (r.registered)
        return r;
    r.registered = true;
    for (const Face &face : kFaces) {
        const QString name = faceName(face);
        const QString path = QvSkinResources::pathForResource(name, QStringLiteral("otf"));
        if (path.isEmpty())
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0)
            continue;
        r.fontIds.append(id);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            r.familyOfFace.insert(name, families.first());
    }
    return r;
}

const Face *findFace(const QString &name)
{
    for (const Face &face : kFaces) {
        if (faceName(face) == name)
            return &face;
    }
    return nullptr;
}

} // namespace

std::optional<QFont> QvFont::fontWithName(const QString &face, double size)
{
    const Registry &r = registeredFaces();
    const Face *known = findFace(face);
    const auto family = r.familyOfFace.constFind(face);
    if (!known || family == r.familyOfFace.cend())
        return std::nullopt;
    QFont font(*family);
    font.setWeight(known->weight);
    font.setItalic(known->italic);
    return withSize(font, size);
}

QStringList QvFont::faceNames()
{
    QStringList names;
    for (const Face &face : kFaces)
        names.append(faceName(face));
    return names;
}

bool QvFont::hasRegisteredFaces()
{
    return registry().registered;
}

QFont QvFont::withSize(QFont font, double size)
{
    if (size <= 0)
        return font;
    if (std::floor(size) == size)
        font.setPixelSize(int(size));
    else
        font.setPointSizeF(size * kPointsPerInch / kStandardDpi);
    return font;
}

double QvFont::sizeOf(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * kStandardDpi / kPointsPerInch;
}

QFont QvFont::systemFontOfSize(double size)
{
    return withSize(QApplication::font(), size);
}

void QvFont::unregisterForTesting()
{
    Registry &r = registry();
    for (const int id : std::as_const(r.fontIds))
        QFontDatabase::removeApplicationFont(id);
    r = Registry();
}

std::optional<QFont> QvFont::getDefaultRegularFont(float size) { return fontWithName(QStringLiteral("DINPro-Regular"), size); }
std::optional<QFont> QvFont::getDefaultBoldFont(float size) { return fontWithName(QStringLiteral("DINPro-Bold"), size); }
std::optional<QFont> QvFont::getDefaultLightFont(float size) { return fontWithName(QStringLiteral("DINPro-Light"), size); }
std::optional<QFont> QvFont::getDefaultBlackFont(float size) { return fontWithName(QStringLiteral("DINPro-Black"), size); }
std::optional<QFont> QvFont::getDefaultMediumFont(float size) { return fontWithName(QStringLiteral("DINPro-Medium"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumBlackFont(float size) { return fontWithName(QStringLiteral("Titillium-Black"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumBoldFont(float size) { return fontWithName(QStringLiteral("Titillium-Bold"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumBoldItalicFont(float size) { return fontWithName(QStringLiteral("Titillium-BoldItalic"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumBoldUprightFont(float size) { return fontWithName(QStringLiteral("Titillium-BoldUpright"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumLightFont(float size) { return fontWithName(QStringLiteral("Titillium-Light"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumLightItalicFont(float size) { return fontWithName(QStringLiteral("Titillium-LightItalic"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumLightUprightFont(float size) { return fontWithName(QStringLiteral("Titillium-LightUpright"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumRegularFont(float size) { return fontWithName(QStringLiteral("Titillium-Regular"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumRegularItalicFont(float size) { return fontWithName(QStringLiteral("Titillium-RegularItalic"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumRegularUprightFont(float size) { return fontWithName(QStringLiteral("Titillium-RegularUpright"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumSemiboldFont(float size) { return fontWithName(QStringLiteral("Titillium-Semibold"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumSemiboldItalicFont(float size) { return fontWithName(QStringLiteral("Titillium-SemiboldItalic"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumSemiboldUprightFont(float size) { return fontWithName(QStringLiteral("Titillium-SemiboldUpright"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumThinFont(float size) { return fontWithName(QStringLiteral("Titillium-Thin"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumThinItalicFont(float size) { return fontWithName(QStringLiteral("Titillium-ThinItalic"), size); }
std::optional<QFont> QvFont::getDefaultTitilliumThinUprightFont(float size) { return fontWithName(QStringLiteral("Titillium-ThinUpright"), size); }
