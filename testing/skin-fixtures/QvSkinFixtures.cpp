#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>

#include <array>
#include <vector>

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
    // Decorative views, and the gallery's breathing and flashing pictures
    QvSkinFixtureImage {"blackWithWhiteBorder", {120, 60}, QColor(45, 15, 95)},
    QvSkinFixtureImage {"QvGalleryBreathing", {66, 17}, QColor(255, 215, 0)},
    QvSkinFixtureImage {"QvGalleryFlashing", {16, 16}, QColor(0, 190, 255)},
    // Large, statistics, icon, small-icon and share pop-ups: faces, arrows
    // (halves of two colours), the mapping-type icons, the keymap box, the
    // share targets and the gallery's keymap files
    QvSkinFixtureImage {"popup_stats", {150, 31}, QColor(142, 93, 133)},
    QvSkinFixtureImage {"arrwDwn_Hover_x1", {9, 6}, QColor(85, 122, 173), QColor(224, 237, 107)},
    QvSkinFixtureImage {"arrow_normal_x2", {10, 5}, QColor(16, 232, 199), QColor(53, 143, 244)},
    QvSkinFixtureImage {"UnknownMapping", {32, 32}, QColor(112, 38, 178)},
    QvSkinFixtureImage {"DefaultMapping", {32, 32}, QColor(185, 135, 150)},
    QvSkinFixtureImage {"RebindKey", {32, 32}, QColor(76, 219, 176)},
    QvSkinFixtureImage {"MacroKey", {32, 32}, QColor(168, 46, 155)},
    QvSkinFixtureImage {"ProfileSwitch", {32, 32}, QColor(161, 120, 141)},
    QvSkinFixtureImage {"ProfileSwitch_OFF", {32, 32}, QColor(121, 104, 158)},
    QvSkinFixtureImage {"LaunchMapping", {32, 32}, QColor(143, 142, 67)},
    QvSkinFixtureImage {"DisabledMapping", {32, 32}, QColor(71, 241, 229)},
    QvSkinFixtureImage {"MouseMapping", {32, 32}, QColor(66, 117, 125)},
    QvSkinFixtureImage {"SwitchKeymapMapping", {32, 32}, QColor(14, 174, 128)},
    QvSkinFixtureImage {"SensitivityMapping", {32, 32}, QColor(123, 143, 205)},
    QvSkinFixtureImage {"InterDeviceKey", {32, 32}, QColor(151, 157, 16)},
    QvSkinFixtureImage {"InterDeviceKey_OFF", {32, 32}, QColor(176, 163, 191)},
    QvSkinFixtureImage {"JoystickMapping", {32, 32}, QColor(25, 181, 186)},
    QvSkinFixtureImage {"MultimediaMapping", {32, 32}, QColor(122, 82, 191)},
    QvSkinFixtureImage {"ShortcutMapping", {32, 32}, QColor(52, 11, 77)},
    QvSkinFixtureImage {"unknownkeymap", {20, 14}, QColor(91, 63, 183)},
    QvSkinFixtureImage {"save_normal_x1", {22, 22}, QColor(50, 227, 158)},
    QvSkinFixtureImage {"facebook_normal_x1", {22, 22}, QColor(74, 182, 232)},
    QvSkinFixtureImage {"twitter_logo", {22, 22}, QColor(227, 21, 158)},
    QvSkinFixtureImage {"QvGalleryKeymapA", {40, 28}, QColor(244, 56, 31)},
    QvSkinFixtureImage {"QvGalleryKeymapB", {40, 28}, QColor(125, 54, 147)},
    QvSkinFixtureImage {"QvGalleryKeymapC", {40, 28}, QColor(153, 107, 228)},
    // Sliders. A stage or sensitivity knob image holds its knob at the end
    // towards the bar and room for its labels (transparent here) at the other.
    QvSkinFixtureImage {"greenslider", {20, 6}, QColor(213, 97, 31)},
    QvSkinFixtureImage {"grayslider", {20, 6}, QColor(61, 17, 173)},
    QvSkinFixtureImage {"xKnobTransparent", {12, 48}, QColor(11, 57, 203, 0), QColor(233, 71, 13)},
    QvSkinFixtureImage {"DPIstage_x_slider_ON", {12, 48}, QColor(29, 73, 217, 0), QColor(251, 101, 181)},
    QvSkinFixtureImage {"yKnobTransparent", {12, 48}, QColor(241, 181, 17), QColor(19, 61, 207, 0)},
    QvSkinFixtureImage {"DPIstage_y_slider_ON", {12, 48}, QColor(89, 11, 59), QColor(23, 67, 211, 0)},
    QvSkinFixtureImage {"sensitivityImageTransparent1", {16, 48}, QColor(31, 79, 223, 0), QColor(191, 131, 11)},
    QvSkinFixtureImage {"xSensitivityImageTransparent1", {16, 48}, QColor(37, 83, 227, 0), QColor(131, 19, 199)},
    QvSkinFixtureImage {"ySensitivityImageTransparent1", {16, 48}, QColor(47, 191, 233), QColor(41, 89, 229, 0)},
    QvSkinFixtureImage {"disabledXSensitivityTransparentImage", {16, 48}, QColor(43, 97, 239, 0), QColor(113, 61, 43)},
    QvSkinFixtureImage {"disabledYSensitivityTransparentImage", {16, 48}, QColor(67, 43, 113), QColor(53, 103, 241, 0)},
    QvSkinFixtureImage {"color_slider", {150, 6}, QColor(223, 149, 199)},
    QvSkinFixtureImage {"color_segmented", {150, 6}, QColor(97, 223, 239)},
    QvSkinFixtureImage {"frequency_slider", {150, 6}, QColor(239, 211, 97)},
    QvSkinFixtureImage {"sliberbar", {100, 6}, QColor(151, 71, 101)},
    QvSkinFixtureImage {"sliderKnob", {14, 20}, QColor(41, 131, 163)},
    QvSkinFixtureImage {"transparency_sliderKnob", {14, 20}, QColor(173, 53, 211)},
    QvSkinFixtureImage {"frequency_sliderKnob", {14, 20}, QColor(109, 37, 17)},
    QvSkinFixtureImage {"Slider", {14, 20}, QColor(199, 163, 227)},
    QvSkinFixtureImage {"Slider_press", {14, 20}, QColor(17, 101, 71)},
    QvSkinFixtureImage {"tickmark", {2, 6}, QColor(227, 29, 133)},
    QvSkinFixtureImage {"circle_x1", {100, 100}, QColor(59, 29, 23)},
    QvSkinFixtureImage {"circular_slider_knob", {14, 14}, QColor(139, 191, 59)},
    QvSkinFixtureImage {"greensliderVertical", {6, 20}, QColor(211, 173, 131)},
    QvSkinFixtureImage {"sliderKnobVertical", {20, 14}, QColor(79, 157, 197)},
    QvSkinFixtureImage {"tickmarkVertical", {6, 2}, QColor(157, 97, 233)},
    QvSkinFixtureImage {"PointerArrwWhite_x1", {12, 10}, QColor(253, 67, 101)},
    // Tables: the macro list's icons (the delay icon 20 wide), the selection
    // list's ring and pattern, the import/export divider, the macro cell's arrow
    QvSkinFixtureImage {"MacroUnknown", {12, 12}, QColor(201, 87, 13)},
    QvSkinFixtureImage {"MacroUp", {12, 12}, QColor(13, 87, 201)},
    QvSkinFixtureImage {"MacroDown", {12, 12}, QColor(187, 23, 211)},
    QvSkinFixtureImage {"MacroDelayTime", {20, 12}, QColor(233, 211, 17)},
    QvSkinFixtureImage {"MacroMouseEvent", {15, 12}, QColor(17, 201, 233)},
    QvSkinFixtureImage {"manual_surfacename_ring", {120, 20}, QColor(161, 19, 77)},
    QvSkinFixtureImage {"leftnav_hover", {8, 8}, QColor(77, 19, 161)},
    QvSkinFixtureImage {"div", {200, 1}, QColor(219, 141, 71)},
    QvSkinFixtureImage {"keyuparrow", {12, 12}, QColor(113, 37, 29)},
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
    // Device editors: hot-spot key hover images, the numbered disabled
    // button images, the swatch previews and the preview balloon.
    QvSkinFixtureImage {"key_hover", {20, 20}, QColor(163, 29, 107)},
    QvSkinFixtureImage {"key_hover_disabled", {20, 20}, QColor(181, 113, 37)},
    QvSkinFixtureImage {"QUORVIK11_GEN_NumBtn1Disb", {60, 60}, QColor(211, 137, 13)},
    QvSkinFixtureImage {"QUORVIK11_GEN_NumBtn3Disb", {60, 60}, QColor(37, 89, 139)},
    QvSkinFixtureImage {"QUORVIK11_GEN_NumBtn7Disb", {60, 60}, QColor(149, 223, 43)},
    QvSkinFixtureImage {"spectrmCycle_x1", {40, 20}, QColor(229, 59, 151)},
    QvSkinFixtureImage {"RandomBreathing", {40, 20}, QColor(83, 181, 241)},
    QvSkinFixtureImage {"tooltiptop", {60, 8}, QColor(197, 83, 59)},
    QvSkinFixtureImage {"tooltipmid", {60, 4}, QColor(103, 61, 97)},
    QvSkinFixtureImage {"tooltipbtm", {60, 8}, QColor(59, 113, 23)},
};

// The spinner's frame folder: "load_1.png" ... "load_12.png", each its own
// colour, so a grab names the frame on screen.
constexpr auto kFrameFolder = "CircularProgressIndicator";
const std::array kFrameColors {
    QColor(201, 33, 77),  QColor(233, 101, 17), QColor(187, 151, 9),  QColor(111, 9, 181),
    QColor(17, 71, 233),  QColor(9, 133, 171),  QColor(177, 17, 201), QColor(243, 77, 121),
    QColor(91, 41, 11),   QColor(61, 11, 131),  QColor(141, 201, 251), QColor(251, 171, 131),
};
const QSize kFrameSize(32, 32);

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

QByteArray encodePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

// The images of the table and the spinner's frames, relative to the
// resource folder, encoded once per process: the toolkit's tests write a
// fresh folder for each case, and encoding is most of the cost.
struct EncodedImage
{
    QString relativePath;
    QByteArray bytes; // empty where encoding failed
};

const std::vector<EncodedImage> &encodedImages()
{
    static const std::vector<EncodedImage> encoded = [] {
        std::vector<EncodedImage> files;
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
            files.push_back({QLatin1String(fixture.name) + QStringLiteral(".png"), encodePng(image)});
        }
        for (std::size_t i = 0; i < kFrameColors.size(); ++i) {
            QImage image(kFrameSize, QImage::Format_ARGB32);
            image.fill(kFrameColors[i]);
            files.push_back({QLatin1String(kFrameFolder) + QStringLiteral("/load_%1.png").arg(i + 1), encodePng(image)});
        }
        return files;
    }();
    return encoded;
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

std::span<const QColor> QvSkinFixtures::frameColors()
{
    return kFrameColors;
}

QString QvSkinFixtures::frameFolderName()
{
    return QString::fromLatin1(kFrameFolder);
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
    if (!QDir().mkpath(folder + u'/' + QLatin1String(kFrameFolder)))
        return fail(error, QStringLiteral("cannot make %1/%2").arg(folder, QLatin1String(kFrameFolder)));
    for (const EncodedImage &encoded : encodedImages()) {
        const QString path = folder + u'/' + encoded.relativePath;
        QFile file(path);
        if (encoded.bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(encoded.bytes) != encoded.bytes.size() || !file.flush())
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
