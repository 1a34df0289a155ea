// The push button page: the eleven skinned push button cells in a button,
// each normal, pressed, disabled, and with an image of its own.
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

namespace QvGalleryPushButtons {
namespace {

struct PushButton
{
    const char *className;
    const char *title;
    QSize size;
};

const PushButton kPushButtons[] = {
    {"QvButtonCell", "OK", {120, 30}},
    {"QvButtonWithRegularFontCell", "Regular", {120, 30}},
    {"QvWithSystemFontButtonCell", "System", {120, 30}},
    {"QvDeviceUpdateButtonCell", "UPDATE", {66, 17}},
    {"QvSaveButtonCell", "SAVE", {120, 30}},
    {"QvButtonCellWithImage", "Image", {120, 30}},
    {"QvButtonCellControls", "Controls", {120, 30}},
    {"QvButtonCellSettings", "Settings", {120, 30}},
    {"QvHighlightedButtonCell", "Highlighted", {120, 30}},
    {"QvManualSyncButtonCell", "SYNC", {120, 30}},
    {"QvManualSyncTriColorButtonCell", "SYNC", {120, 30}},
};

// The sample image of a control's own, and its pressed form.
constexpr auto kOwnImage = "QvGalleryImage";
constexpr auto kOwnAlternateImage = "QvGalleryImage_ON";
constexpr auto kSettingsIdentifier = "GEAR";
constexpr auto kUnderlinedIdentifier = "HAND";

struct Look
{
    const char *name;
    bool pressed;
    bool disabled;
    bool ownImage;
};

const Look kLooks[] = {
    {"normal", false, false, false},
    {"pressed", true, false, false},
    {"disabled", false, true, false},
    {"image", false, false, true},
    {"image-pressed", true, false, true},
};

std::unique_ptr<QWidget> makeButton(const PushButton &button, const Look &look, const char *identifier)
{
    auto control = std::make_unique<QvPlainButton>();
    if (auto cell = QvSkinToolkit::create<QvPlainButtonCell>(QString::fromLatin1(button.className))) {
        cell->initTextCell(QString::fromLatin1(button.title));
        control->setCell(std::move(cell));
    }
    QvCell *cell = control->cell();
    if (identifier)
        cell->setIdentifier(QString::fromLatin1(identifier));
    if (look.ownImage) {
        cell->setImage(QvSkinImage::imageNamed(QString::fromLatin1(kOwnImage), QvImageRole::Panel));
        cell->setAlternateImage(QvSkinImage::imageNamed(QString::fromLatin1(kOwnAlternateImage), QvImageRole::PressedPanel));
    }
    cell->setHighlighted(look.pressed);
    control->setEnabled(!look.disabled);
    return control;
}

QvGalleryFamily pushButtons()
{
    QvGalleryFamily family;
    family.order = 20;
    family.title = QStringLiteral("Push buttons");
    for (const PushButton &button : kPushButtons) {
        const bool settings = QLatin1String(button.className) == QLatin1String("QvButtonCellSettings");
        const char *identifier = settings ? kSettingsIdentifier : nullptr;
        for (const Look &look : kLooks) {
            family.entries.push_back({QString::fromLatin1(button.className), QString::fromLatin1(look.name), button.size,
                                      [&button, &look, identifier] { return makeButton(button, look, identifier); }});
        }
        if (settings) {
            static const Look hand {"hand", false, false, false};
            family.entries.push_back({QString::fromLatin1(button.className), QStringLiteral("hand"), button.size,
                                      [&button] { return makeButton(button, hand, kUnderlinedIdentifier); }});
        }
    }
    return family;
}

QV_GALLERY_FAMILY(pushButtons)

} // namespace
} // namespace QvGalleryPushButtons
