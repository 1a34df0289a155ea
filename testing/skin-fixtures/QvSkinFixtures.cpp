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
    // Windows: overlays, balloons, the macro overlay and top-level windows
    QvSkinFixtureImage {"PopUpWindowWholeImageBackground", {400, 300}, QColor(120, 40, 60)},
    QvSkinFixtureImage {"BigPopUpWindowWholeImageBackground", {800, 600}, QColor(60, 40, 120)},
    QvSkinFixtureImage {"alert_window_background", {400, 300}, QColor(140, 100, 20)},
    QvSkinFixtureImage {"big_alert_window_background", {800, 600}, QColor(20, 90, 110)},
    QvSkinFixtureImage {"Notification_With_Transparent_bg", {400, 300}, QColor(170, 60, 20)},
    QvSkinFixtureImage {"AddOnBackgroundWindow", {400, 300}, QColor(100, 30, 150)},
    QvSkinFixtureImage {"Sensitivity_bgd_with_transparent_bg", {400, 300}, QColor(40, 100, 170)},
    QvSkinFixtureImage {"MouseMatBackgroundWindow", {400, 300}, QColor(160, 120, 90)},
    QvSkinFixtureImage {"ManualCalibrationBackgroundWindow", {400, 300}, QColor(90, 60, 40)},
    QvSkinFixtureImage {"releaselog_tooltip", {240, 120}, QColor(220, 200, 120)},
    QvSkinFixtureImage {"AssignedKeyPopUp", {240, 120}, QColor(200, 110, 90)},
    QvSkinFixtureImage {"Macro_insertion_window_with_transparent_bg", {400, 300}, QColor(70, 20, 50)},
    // The mask is translucent, as its own transparency replaces the backdrop.
    QvSkinFixtureImage {"maskimage", {200, 100}, QColor(230, 60, 230, 110)},
    QvSkinFixtureImage {"BigWindowBackground", {800, 600}, QColor(20, 40, 80)},
    QvSkinFixtureImage {"SmallWindowBackground", {300, 200}, QColor(110, 20, 20)},
    QvSkinFixtureImage {"updating_restart_bg", {300, 200}, QColor(20, 80, 60)},
    QvSkinFixtureImage {"OTFBackgroundImage", {300, 200}, QColor(180, 140, 20)},
    // Text fields
    QvSkinFixtureImage {"EditableTextBackground", {200, 26}, QColor(35, 75, 120)},
    QvSkinFixtureImage {"EditableTextBackgroundError", {200, 26}, QColor(140, 30, 60)},
    QvSkinFixtureImage {"boxring", {200, 26}, QColor(105, 45, 135)},
    QvSkinFixtureImage {"small_boxring", {100, 26}, QColor(160, 95, 25)},
    QvSkinFixtureImage {"EditableGrayTextBackground", {200, 30}, QColor(70, 40, 25)},
    QvSkinFixtureImage {"rebind_boxring", {200, 26}, QColor(180, 60, 110)},
    // The gallery's icon of a field with an icon
    QvSkinFixtureImage {"QvGalleryFieldIcon", {15, 15}, QColor(240, 210, 110)},
    // Hover-aware and special-purpose buttons
    QvSkinFixtureImage {"thumb_connected_notransparent", {10, 10}, QColor(250, 200, 20)},
    QvSkinFixtureImage {"record", {12, 12}, QColor(160, 20, 60)},
    QvSkinFixtureImage {"record_ON", {12, 12}, QColor(255, 120, 160)},
    QvSkinFixtureImage {"stop", {12, 12}, QColor(20, 200, 230)},
    QvSkinFixtureImage {"stop_ON", {12, 12}, QColor(100, 40, 250)},
    QvSkinFixtureImage {"sensitivity_infobox", {60, 40}, QColor(240, 200, 130)},
    QvSkinFixtureImage {"sensitivity_infobox_highlight", {60, 40}, QColor(140, 210, 250)},
    QvSkinFixtureImage {"prod_thumbnail", {120, 80}, QColor(110, 40, 20)},
    QvSkinFixtureImage {"prod_thumbnailON", {120, 80}, QColor(20, 40, 110)},
    // Checkboxes and radio buttons
    QvSkinFixtureImage {"checkedCheckbox", {18, 18}, QColor(230, 60, 110)},
    QvSkinFixtureImage {"uncheckCheckbox", {18, 18}, QColor(80, 120, 230)},
    QvSkinFixtureImage {"checkedbox", {18, 18}, QColor(200, 100, 250)},
    QvSkinFixtureImage {"uncheckedbox", {18, 18}, QColor(250, 160, 60)},
    QvSkinFixtureImage {"radioOn", {16, 16}, QColor(180, 30, 200)},
    QvSkinFixtureImage {"radioOff", {16, 16}, QColor(60, 190, 250)},
    QvSkinFixtureImage {"radioOnDisabled", {16, 16}, QColor(120, 60, 90)},
    QvSkinFixtureImage {"radioOffDisabled", {16, 16}, QColor(70, 90, 150)},
    QvSkinFixtureImage {"radioBtnDef_20x20", {20, 20}, QColor(250, 90, 200)},
    QvSkinFixtureImage {"radioBtnUnslctd_20x20", {20, 20}, QColor(160, 110, 40)},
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
    // The gallery's prompt backdrop and plug-in main window image
    QvSkinFixtureImage {"QvGalleryPromptBackground", {400, 300}, QColor(40, 30, 90)},
    QvSkinFixtureImage {"QvGalleryPluginBackground", {800, 600}, QColor(100, 60, 110)},
    // Segmented controls
    QvSkinFixtureImage {"switchON", {60, 20}, QColor(215, 35, 75)},
    QvSkinFixtureImage {"switchOff", {60, 20}, QColor(35, 55, 175)},
    QvSkinFixtureImage {"segmentOFF", {60, 20}, QColor(125, 65, 15)},
    QvSkinFixtureImage {"segmentON", {60, 20}, QColor(195, 85, 235)},
    QvSkinFixtureImage {"switchBtnOFF_x1", {60, 25}, QColor(245, 175, 85)},
    QvSkinFixtureImage {"switchBtnON_x1", {60, 25}, QColor(15, 105, 155)},
    QvSkinFixtureImage {"tab_selected", {80, 20}, QColor(175, 15, 115)},
    QvSkinFixtureImage {"tab_normal", {80, 20}, QColor(85, 135, 215)},
    // Tab views
    QvSkinFixtureImage {"menu_tab", {40, 3}, QColor(235, 135, 25)},
    // Hover matrices
    QvSkinFixtureImage {"circle_On", {28, 28}, QColor(225, 95, 45)},
    QvSkinFixtureImage {"circle", {28, 28}, QColor(55, 25, 145)},
    QvSkinFixtureImage {"mouse_box_hover", {160, 28}, QColor(165, 45, 185)},
    QvSkinFixtureImage {"mouse_box", {160, 28}, QColor(95, 55, 25)},
    QvSkinFixtureImage {"QvGalleryWideOn", {150, 30}, QColor(205, 65, 125)},
    QvSkinFixtureImage {"QvGalleryWideOff", {150, 30}, QColor(45, 85, 135)},
    QvSkinFixtureImage {"QvGalleryWideDisabled", {150, 30}, QColor(85, 35, 65)},
    QvSkinFixtureImage {"QvGalleryMarkerActive", {12, 12}, QColor(255, 215, 75)},
    QvSkinFixtureImage {"QvGalleryMarkerInactive", {12, 12}, QColor(125, 185, 245)},
    QvSkinFixtureImage {"QvGalleryMarkerDisabled", {12, 12}, QColor(115, 75, 55)},
    // Progress and level indicators
    QvSkinFixtureImage {"update_lodgbar", {200, 14}, QColor(65, 15, 35)},
    QvSkinFixtureImage {"ProgressBarFillImage", {8, 12}, QColor(245, 105, 65)},
    QvSkinFixtureImage {"mic_volume_img", {8, 8}, QColor(185, 225, 35)},
    QvSkinFixtureImage {"bigProgressbarFillImage", {10, 37}, QColor(35, 145, 225)},
    QvSkinFixtureImage {"OTFLevelStepImage", {10, 20}, QColor(225, 165, 205)},
    // The scroller
    QvSkinFixtureImage {"QvScrollerKnobTop", {11, 6}, QColor(195, 55, 25)},
    QvSkinFixtureImage {"QvScrollerKnobVerticalFill", {11, 4}, QColor(25, 95, 195)},
    QvSkinFixtureImage {"QvScrollerKnobBottom", {11, 6}, QColor(145, 25, 95)},
    QvSkinFixtureImage {"QvScrollerKnobLeft", {6, 11}, QColor(215, 115, 155)},
    QvSkinFixtureImage {"QvScrollerKnobHorizontalFill", {4, 11}, QColor(55, 175, 215)},
    QvSkinFixtureImage {"QvScrollerKnobRight", {6, 11}, QColor(175, 95, 15)},
    QvSkinFixtureImage {"QvScrollerKnobSlotVerticalFill", {11, 10}, QColor(105, 15, 175)},
    QvSkinFixtureImage {"scroll_vertical_background", {11, 100}, QColor(75, 35, 105)},
    QvSkinFixtureImage {"scroll_horizontal_background", {100, 11}, QColor(35, 65, 95)},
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
