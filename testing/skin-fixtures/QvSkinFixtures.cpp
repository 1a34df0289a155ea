#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>

#include <array>

namespace {

// One row per image the toolkit loads (sizes suit the controls' geometry),
// plus the gallery's sample images. Colours are unlike each other and unlike
// the skin's own colours (greys, greens, white), so a grab tells them apart.
// Each new control family adds its rows.
const std::array kImages {
    // Push buttons
    QvSkinFixtureImage {"button", {120, 30}, QColor(190, 50, 50)},
    QvSkinFixtureImage {"button_ON", {120, 30}, QColor(50, 70, 200)},
    QvSkinFixtureImage {"update_btn", {66, 17}, QColor(210, 120, 30)},
    QvSkinFixtureImage {"update_btn_ON", {66, 17}, QColor(30, 160, 200)},
    QvSkinFixtureImage {"save_button_image", {120, 30}, QColor(150, 50, 200)},
    QvSkinFixtureImage {"barbutton", {120, 30}, QColor(200, 190, 40)},
    QvSkinFixtureImage {"barbutton_selected", {120, 30}, QColor(210, 50, 150)},
    QvSkinFixtureImage {"SyncBtn", {120, 30}, QColor(130, 80, 30)},
    QvSkinFixtureImage {"SyncBtn_ON", {120, 30}, QColor(30, 60, 130)},
    QvSkinFixtureImage {"SyncTriColorBtN", {120, 30}, QColor(230, 150, 190)},
    QvSkinFixtureImage {"SyncBtn_Disable", {120, 30}, QColor(90, 20, 110)},
    // Pop-ups: faces, arrows (the drop-down arrow's halves differ, so a grab
    // shows whether it was drawn upright or mirrored) and the menu rows' images
    QvSkinFixtureImage {"popup_longbox", {150, 24}, QColor(60, 90, 170)},
    QvSkinFixtureImage {"qvdrowdownarrow", {9, 6}, QColor(250, 200, 60), QColor(200, 40, 90)},
    QvSkinFixtureImage {"acct_drpdwn", {9, 6}, QColor(120, 40, 220)},
    QvSkinFixtureImage {"newRightArrow", {6, 9}, QColor(240, 120, 120)},
    QvSkinFixtureImage {"white_checkmark", {10, 9}, QColor(100, 60, 20)},
    // The gallery's image of a control's own
    QvSkinFixtureImage {"QvGalleryImage", {120, 30}, QColor(20, 120, 140)},
    QvSkinFixtureImage {"QvGalleryImage_ON", {120, 30}, QColor(240, 90, 40)},
};

constexpr auto kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr auto kRegularStandIn = "DejaVuSans.ttf";
constexpr auto kBoldStandIn = "DejaVuSans-Bold.ttf";

const QStringList &faces()
{
    static const QStringList names {
        "DINPro-Regular", "DINPro-Bold", "DINPro-Light", "DINPro-Black", "DINPro-Medium",
        "Titillium-Black", "Titillium-Bold", "Titillium-BoldItalic", "Titillium-BoldUpright",
        "Titillium-Light", "Titillium-LightItalic", "Titillium-LightUpright",
        "Titillium-Regular", "Titillium-RegularItalic", "Titillium-RegularUpright",
        "Titillium-Semibold", "Titillium-SemiboldItalic", "Titillium-SemiboldUpright",
        "Titillium-Thin", "Titillium-ThinItalic", "Titillium-ThinUpright",
    };
    return names;
}

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

std::span<const QvSkinFixtureImage> QvSkinFixtures::images()
{
    return kImages;
}

QColor QvSkinFixtures::colorOf(const QString &name)
{
    for (const QvSkinFixtureImage &image : kImages) {
        if (name == QLatin1String(image.name))
            return image.color;
    }
    return {};
}

QString QvSkinFixtures::standInFontFor(const QString &face)
{
    const bool heavy = face.contains(u"Bold") || face.contains(u"Black") || face.contains(u"Semibold");
    return QString::fromLatin1(kFontFolder) + QString::fromLatin1(heavy ? kBoldStandIn : kRegularStandIn);
}

bool QvSkinFixtures::write(const QString &folder, QString *error)
{
    if (!QDir().mkpath(folder))
        return fail(error, QStringLiteral("cannot make %1").arg(folder));
    for (const QvSkinFixtureImage &fixture : kImages) {
        QImage image(fixture.size, QImage::Format_ARGB32);
        image.fill(fixture.color);
        if (fixture.bottomColor.isValid()) {
            const int half = fixture.size.height() / 2;
            for (int y = half; y < fixture.size.height(); ++y) {
                for (int x = 0; x < fixture.size.width(); ++x)
                    image.setPixelColor(x, y, fixture.bottomColor);
            }
        }
        const QString path = folder + u'/' + QLatin1String(fixture.name) + QStringLiteral(".png");
        if (!image.save(path, "PNG"))
            return fail(error, QStringLiteral("cannot write %1").arg(path));
    }
    for (const QString &face : faces()) {
        const QString source = standInFontFor(face);
        const QString target = folder + u'/' + face + QStringLiteral(".otf");
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return fail(error, QStringLiteral("cannot copy %1 to %2 (is fonts-dejavu-core installed?)").arg(source, target));
    }
    return true;
}
