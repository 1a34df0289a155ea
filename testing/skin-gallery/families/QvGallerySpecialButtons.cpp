// The special-purpose buttons page: the macro record button recording or
// not, the sensitivity-stage and mat-thumbnail buttons active or not, and
// the two three-label cells.
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvBigButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvCustomButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMacroRecordButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMatThumbnailButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSensitivityStageButton.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

namespace QvGallerySpecialButtons {
namespace {

struct Look
{
    const char *name;
    bool flag = false; // recording, or active
    bool pressed = false;
    bool disabled = false;
    bool ownImage = false;
};

void apply(QvPlainButton &button, const Look &look)
{
    button.cell()->setHighlighted(look.pressed);
    if (look.ownImage)
        button.setImage(QvSkinImage::imageNamed(QStringLiteral("QvGalleryImage"), QvImageRole::Panel));
    button.setEnabled(!look.disabled);
}

const Look kRecordLooks[] = {
    {"record"}, {"record-pressed", false, true}, {"stop", true}, {"stop-pressed", true, true},
    {"disabled", false, false, true}, {"image", false, false, false, true},
};
const Look kActiveLooks[] = {
    {"normal"}, {"active", true}, {"pressed", false, true}, {"disabled", false, false, true},
};
const Look kLabelLooks[] = {
    {"normal"}, {"pressed", false, true}, {"disabled", false, false, true},
};

template<class Button>
std::unique_ptr<QWidget> makeActive(const char *title, const Look &look)
{
    auto button = std::make_unique<Button>();
    button->setTitle(QString::fromLatin1(title));
    button->setIsActive(look.flag);
    apply(*button, look);
    return button;
}

std::unique_ptr<QWidget> makeRecord(const Look &look)
{
    auto button = std::make_unique<QvMacroRecordButton>();
    button->setTitle(QStringLiteral("RECORD"));
    button->setIsRecording(look.flag);
    apply(*button, look);
    return button;
}

template<class Cell>
std::unique_ptr<QWidget> makeThreeLabels(const QString &top, const QString &center, const QString &bottom,
                                         const Look &look)
{
    auto button = std::make_unique<QvPlainButton>();
    auto cell = std::make_unique<Cell>();
    cell->setMainTopLabel(top);
    cell->setCenterLabel(center);
    cell->setBottomLabel(bottom);
    button->setCell(std::move(cell));
    apply(*button, look);
    return button;
}

QvGalleryFamily specialButtons()
{
    QvGalleryFamily family;
    family.order = 24;
    family.title = QStringLiteral("Special buttons");
    for (const Look &look : kRecordLooks)
        family.entries.push_back({QStringLiteral("QvMacroRecordButton"), QString::fromLatin1(look.name), {120, 44},
                                  [&look] { return makeRecord(look); }});
    for (const Look &look : kActiveLooks)
        family.entries.push_back({QStringLiteral("QvSensitivityStageButton"), QString::fromLatin1(look.name), {60, 40},
                                  [&look] { return makeActive<QvSensitivityStageButton>("800", look); }});
    for (const Look &look : kActiveLooks)
        family.entries.push_back({QStringLiteral("QvMatThumbnailButton"), QString::fromLatin1(look.name), {120, 80},
                                  [&look] { return makeActive<QvMatThumbnailButton>("SPEED MAT", look); }});
    for (const Look &look : kLabelLooks)
        family.entries.push_back({QStringLiteral("QvBigButtonCell"), QString::fromLatin1(look.name), {300, 60}, [&look] {
                                      return makeThreeLabels<QvBigButtonCell>(
                                          QStringLiteral("USE CLOUD SETTINGS"),
                                          QStringLiteral("Replace the settings on this computer"),
                                          QStringLiteral("Last saved in the cloud on 12 March"), look);
                                  }});
    for (const Look &look : kLabelLooks)
        family.entries.push_back({QStringLiteral("QvCustomButtonCell"), QString::fromLatin1(look.name), {220, 50}, [&look] {
                                      // Its lines are 8 and 9 points apart: one heading and a
                                      // note below it read well in 15 points.
                                      return makeThreeLabels<QvCustomButtonCell>(QStringLiteral("KEEP LOCAL"), QString(),
                                                                                 QStringLiteral("settings of this computer"), look);
                                  }});
    return family;
}

QV_GALLERY_FAMILY(specialButtons)

} // namespace
} // namespace QvGallerySpecialButtons
