// The hover-aware buttons page: QvButton with each of the five hover cells
// in their looks, and the event-tracker button. The live buttons print their
// delegate calls.
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonWithEventTracker.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverButtonCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

#include <QImage>
#include <QPainter>

namespace QvGalleryHoverButtons {
namespace {

class LoggingButtonDelegate final : public QvButtonDelegate
{
public:
    LoggingButtonDelegate()
        : QvButtonDelegate({QStringLiteral("mouseEnteredWithSender"), QStringLiteral("mouseExitedWithSender")})
    {
    }
    void mouseEnteredWithSender(QvButton *) override { QvGalleryCatalog::log(QStringLiteral("QvButton: mouseEnteredWithSender")); }
    void mouseExitedWithSender(QvButton *) override { QvGalleryCatalog::log(QStringLiteral("QvButton: mouseExitedWithSender")); }
};

class LoggingTrackerDelegate final : public QvButtonWithEventTrackerDelegate
{
public:
    LoggingTrackerDelegate()
        : QvButtonWithEventTrackerDelegate({QStringLiteral("mouseButtonDownEvent")})
    {
    }
    void mouseButtonDownEvent(QMouseEvent *) override
    {
        QvGalleryCatalog::log(QStringLiteral("QvButtonWithEventTracker: mouseButtonDownEvent"));
    }
};

LoggingButtonDelegate &buttonDelegate()
{
    static LoggingButtonDelegate delegate;
    return delegate;
}

LoggingTrackerDelegate &trackerDelegate()
{
    static LoggingTrackerDelegate delegate;
    return delegate;
}

struct Look
{
    const char *name;
    bool hovered = false;
    bool highlightKey = false;
    bool connected = false;
    int state = QvOffState;
    bool pressed = false;
    bool disabled = false;
};

struct HoverCell
{
    const char *className;
    const char *title;
    QSize size;
    std::vector<Look> looks;
};

const std::vector<HoverCell> &hoverCells()
{
    static const std::vector<HoverCell> cells {
        {"QvButtonCellWithHover", "HOVER", {120, 30},
         {{"normal"}, {"hovered", true}, {"highlight-key", false, true}, {"pressed", false, false, false, QvOffState, true},
          {"disabled", false, false, false, QvOffState, false, true}}},
        {"QvButtonCellWithSelectionHover", "SELECT", {120, 30},
         {{"normal"}, {"selected", false, false, false, QvOnState}, {"hovered", true},
          {"hovered-selected", true, false, false, QvOnState}, {"highlight-key", false, true},
          {"connected", false, false, true}, {"disabled", false, false, false, QvOffState, false, true}}},
        {"QvButtonCellTextWithHover", "", {120, 16},
         {{"normal"}, {"on", false, false, false, QvOnState}, {"hovered", true},
          {"pressed", false, false, false, QvOffState, true}, {"disabled", false, false, false, QvOffState, false, true}}},
        {"QvMixedStateButtonCell", "MIXED", {120, 30},
         {{"off"}, {"on", false, false, false, QvOnState}, {"hovered", true}, {"hovered-on", true, false, false, QvOnState},
          {"disabled", false, false, false, QvOffState, false, true}}},
        {"QvMixedStateWithImageButtonCell", "", {80, 50},
         {{"off"}, {"on", false, false, false, QvOnState}, {"hovered", true},
          {"disabled", false, false, false, QvOffState, false, true}}},
    };
    return cells;
}

constexpr auto kIdentifier = "PROFILE 1";
constexpr auto kIcon = "QvGalleryImage";
constexpr auto kAlternateIcon = "QvGalleryImage_ON";

std::unique_ptr<QWidget> makeHoverButton(const HoverCell &entry, const Look &look)
{
    auto button = std::make_unique<QvButton>();
    button->setButtonDelegate(&buttonDelegate());
    button->resize(entry.size);
    if (auto cell = QvSkinToolkit::create<QvCell>(QString::fromLatin1(entry.className))) {
        cell->initTextCell(QString::fromLatin1(entry.title));
        button->setCell(std::move(cell));
    }
    button->setIdentifier(QString::fromLatin1(kIdentifier));
    QvCell *cell = button->cell();
    const bool withIcon = QLatin1String(entry.className) == QLatin1String("QvMixedStateWithImageButtonCell");
    if (withIcon) {
        // The icon comes from the control; an image of the cell's own keeps
        // the label off the bezel.
        cell->setImage(QvSkinImage::imageNamed(QString::fromLatin1(kIcon), QvImageRole::Panel));
        cell->setAlternateImage(QvSkinImage::imageNamed(QString::fromLatin1(kAlternateIcon), QvImageRole::PressedPanel));
    }
    button->setIsMouseHovered(look.hovered);
    button->setHighlightKey(look.highlightKey);
    button->setConnectedStatus(look.connected);
    button->setState(look.state);
    cell->setHighlighted(look.pressed);
    if (look.disabled) {
        if (withIcon) {
            // A disabled cell shows the label of its last enabled draw.
            QImage scratch(button->size(), QImage::Format_ARGB32_Premultiplied);
            button->render(&scratch);
        }
        button->setEnabled(false);
    }
    return button;
}

std::unique_ptr<QWidget> makeTracker()
{
    auto button = std::make_unique<QvButtonWithEventTracker>();
    if (auto cell = QvSkinToolkit::create<QvCell>(QStringLiteral("QvButtonCell"))) {
        cell->initTextCell(QStringLiteral("PRESS"));
        button->setCell(std::move(cell));
    }
    button->setButtonWithEventTrackerDelegate(&trackerDelegate());
    return button;
}

QvGalleryFamily hoverButtons()
{
    QvGalleryFamily family;
    family.order = 22;
    family.title = QStringLiteral("Hover buttons");
    for (const HoverCell &entry : hoverCells()) {
        for (const Look &look : entry.looks) {
            family.entries.push_back({QString::fromLatin1(entry.className), QString::fromLatin1(look.name), entry.size,
                                      [&entry, &look] { return makeHoverButton(entry, look); }});
        }
    }
    family.entries.push_back({QStringLiteral("QvButtonWithEventTracker"), QStringLiteral("normal"), {120, 30}, makeTracker});
    return family;
}

QV_GALLERY_FAMILY(hoverButtons)

} // namespace
} // namespace QvGalleryHoverButtons
