// The large, statistics, icon, small-icon and share pop-ups page: each
// closed, disabled and open. The open menus show a highlighted row, a
// disabled, a checked and a selected row, long titles; the large one also
// with many rows, the icon ones a row of every mapping type, the small-icon
// one keymap files and a row without one, the share one its targets.
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonCustomBig.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupButtonWithIcon.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupButtonWithSmallIcon.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupShareButtonWithIcon.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvStatsPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinResources.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

#include <QPainter>
#include <QWidgetAction>

namespace QvGalleryIconPopUps {
namespace {

constexpr int kWidth = 170;
constexpr int kAskedHeight = 26;
const QString kLongTitle = QStringLiteral("A very long title that does not fit in its row");

enum class Flavour { Large, LargePullDown, LargeMany, Stats, StatsPullDown, Icon, IconPullDown, IconMore, SmallIcon, Share };

// Every action of a live button is logged under its class.
template<class Button>
Button *prepared(Button *button, const char *className, qreal width = kWidth)
{
    button->initWithFrame(QRectF(0, 0, width, kAskedHeight));
    button->setTarget(button);
    button->setAction([className](QvPlainPopUpButton *) { QvGalleryCatalog::log(QString::fromLatin1(className) + QStringLiteral(": action")); });
    button->setAutoenablesItems(false);
    return button;
}

// Row 1 is selected, row 2 checked, row 3 disabled, row 4 long.
template<class Button>
void fillTitled(Button *button, int rows)
{
    const char *titles[] = {"Weekly", "Selected", "Checked", "Unavailable"};
    for (const char *title : titles)
        button->addItemWithTitle(QString::fromLatin1(title));
    button->addItemWithTitle(kLongTitle);
    for (int extra = 5; extra < rows; ++extra)
        button->addItemWithTitle(QStringLiteral("Match %1").arg(extra - 4));
    button->itemAtIndex(2)->setState(QvOnState);
    button->itemAtIndex(3)->setEnabled(false);
    button->selectItemAtIndex(1);
}

QString keymap(const char *name)
{
    return QvSkinResources::pathForResource(QString::fromLatin1(name), QStringLiteral("png"));
}

QvPlainPopUpButton *make(Flavour flavour, QWidget *parent)
{
    switch (flavour) {
    case Flavour::Large:
    case Flavour::LargePullDown:
    case Flavour::LargeMany: {
        auto *button = prepared(new QvPopUpButtonCustomBig(parent), "QvPopUpButtonCustomBig");
        fillTitled(button, flavour == Flavour::LargeMany ? 14 : 5);
        button->setPullsDown(flavour == Flavour::LargePullDown);
        return button;
    }
    case Flavour::Stats:
    case Flavour::StatsPullDown: {
        auto *button = prepared(new QvStatsPopUpButton(parent), "QvStatsPopUpButton");
        fillTitled(button, 5);
        button->setPullsDown(flavour == Flavour::StatsPullDown);
        return button;
    }
    case Flavour::Icon:
    case Flavour::IconPullDown:
    case Flavour::IconMore: {
        // Every mapping type over two menus (one long menu would not fit
        // the gallery's screen), with the disabled variants in the second.
        auto *button = prepared(new QvPopupButtonWithIcon(parent), "QvPopupButtonWithIcon");
        const char *names[] = {"Unknown", "Default", "Rebind key", "Macro", "Profile switch", "Launch", "Disabled",
                               "Mouse", "Switch keymap", "Sensitivity", "Inter-device key", "Unknown (11)",
                               "Joystick", "Multimedia", "Shortcut", "Unknown (15)"};
        const bool more = flavour == Flavour::IconMore;
        for (quint64 type = more ? 9 : 0; type < (more ? std::size(names) : 9); ++type)
            button->addItemWithTitle(QString::fromLatin1(names[type]), type);
        if (more) {
            button->addItemWithTitle(QStringLiteral("Profile switch (off)"), 4);
            button->addItemWithTitle(QStringLiteral("Inter-device key (off)"), 10);
            button->itemAtIndex(7)->setEnabled(false);
            button->itemAtIndex(8)->setEnabled(false);
        } else {
            button->addItemWithTitle(kLongTitle, 3);
        }
        button->selectItemWithMappingType(more ? 13 : 3);
        button->setPullsDown(flavour == Flavour::IconPullDown);
        return button;
    }
    case Flavour::SmallIcon: {
        auto *button = prepared(new QvPopupButtonWithSmallIcon(parent), "QvPopupButtonWithSmallIcon");
        button->addItemWithTitle(QStringLiteral("Keymap A"), 1, keymap("QvGalleryKeymapA"));
        button->addItemWithTitle(QStringLiteral("Keymap B"), 2, keymap("QvGalleryKeymapB"));
        button->addItemWithTitle(QStringLiteral("No image"), 3);
        button->addItemWithTitle(QStringLiteral("Keymap C (unavailable)"), 4, keymap("QvGalleryKeymapC"));
        button->addItemWithTitle(kLongTitle, 5, keymap("QvGalleryKeymapA"));
        button->itemAtIndex(3)->setEnabled(false);
        button->selectItemWithKeymapImagePath(keymap("QvGalleryKeymapB"));
        return button;
    }
    case Flavour::Share: {
        auto *button = prepared(new QvPopupShareButtonWithIcon(parent), "QvPopupShareButtonWithIcon");
        button->addItemWithTitle(QStringLiteral("Save"), 0);
        button->addItemWithTitle(QStringLiteral("Facebook"), 1);
        button->addItemWithTitle(QStringLiteral("Twitter"), 2);
        button->addItemWithTitle(QStringLiteral("Other target (7)"), 7);
        button->addItemWithTitle(kLongTitle, 1);
        button->itemAtIndex(3)->setEnabled(false);
        return button;
    }
    }
    return nullptr;
}

// The button closed, on the gallery's window colour.
std::unique_ptr<QWidget> closed(Flavour flavour, bool disabled)
{
    auto holder = std::make_unique<QWidget>();
    QvPlainPopUpButton *button = make(flavour, holder.get());
    button->setEnabled(!disabled);
    holder->resize(button->size());
    return holder;
}

// The button with its menu open below it, one row highlighted.
class QvGalleryOpenFlavour final : public QWidget
{
public:
    QvGalleryOpenFlavour(Flavour flavour, int highlightedRow)
    {
        _button = make(flavour, this);
        QvPlainMenu *menu = _button->menu();
        menu->ensurePolished();
        menu->resize(menu->sizeHint());
        if (QvPlainMenuItem *item = _button->itemAtIndex(highlightedRow))
            menu->setActiveAction(item->widgetAction());
        resize(sizeHint());
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        const QSize menu = _button->menu()->size();
        return {std::max(_button->width(), menu.width()), _button->height() + menu.height()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        _button->menu()->render(&painter, QPoint(0, _button->height()), QRegion(), QWidget::DrawChildren);
    }

private:
    QvPlainPopUpButton *_button = nullptr; // a child
};

struct Kind
{
    const char *className;
    Flavour flavour;
    const char *look;
    int highlightedRow; // -1: closed
    bool disabled;
};

const Kind kKinds[] = {
    {"QvPopUpButtonCustomBig", Flavour::Large, "normal", -1, false},
    {"QvPopUpButtonCustomBig", Flavour::LargePullDown, "pulldown-normal", -1, false},
    {"QvPopUpButtonCustomBig", Flavour::Large, "disabled", -1, true},
    {"QvPopUpButtonCustomBig", Flavour::Large, "open-first", 0, false},
    {"QvPopUpButtonCustomBig", Flavour::Large, "open-checked", 2, false},
    {"QvPopUpButtonCustomBig", Flavour::LargeMany, "open-many", 6, false},
    {"QvStatsPopUpButton", Flavour::Stats, "normal", -1, false},
    {"QvStatsPopUpButton", Flavour::StatsPullDown, "pulldown-normal", -1, false},
    {"QvStatsPopUpButton", Flavour::Stats, "disabled", -1, true},
    {"QvStatsPopUpButton", Flavour::Stats, "open-first", 0, false},
    {"QvStatsPopUpButton", Flavour::Stats, "open-disabled", 3, false},
    {"QvPopupButtonWithIcon", Flavour::Icon, "normal", -1, false},
    {"QvPopupButtonWithIcon", Flavour::IconPullDown, "pulldown-normal", -1, false},
    {"QvPopupButtonWithIcon", Flavour::Icon, "disabled", -1, true},
    {"QvPopupButtonWithIcon", Flavour::Icon, "open-first", 0, false},
    {"QvPopupButtonWithIcon", Flavour::IconMore, "open-disabled", 7, false},
    {"QvPopupButtonWithIcon", Flavour::IconMore, "open-last", 8, false},
    {"QvPopupButtonWithSmallIcon", Flavour::SmallIcon, "normal", -1, false},
    {"QvPopupButtonWithSmallIcon", Flavour::SmallIcon, "disabled", -1, true},
    {"QvPopupButtonWithSmallIcon", Flavour::SmallIcon, "open-first", 0, false},
    {"QvPopupButtonWithSmallIcon", Flavour::SmallIcon, "open-last", 4, false},
    {"QvPopupShareButtonWithIcon", Flavour::Share, "normal", -1, false},
    {"QvPopupShareButtonWithIcon", Flavour::Share, "open-first", 0, false},
    {"QvPopupShareButtonWithIcon", Flavour::Share, "open-disabled", 3, false},
};

QvGalleryFamily iconPopUps()
{
    QvGalleryFamily family;
    family.order = 45;
    family.title = QStringLiteral("Large and icon pop-ups");
    for (const Kind &kind : kKinds) {
        family.entries.push_back({QString::fromLatin1(kind.className), QString::fromLatin1(kind.look), {}, [&kind] {
                                      if (kind.highlightedRow < 0)
                                          return closed(kind.flavour, kind.disabled);
                                      return std::unique_ptr<QWidget>(
                                          std::make_unique<QvGalleryOpenFlavour>(kind.flavour, kind.highlightedRow));
                                  }});
    }
    return family;
}

QV_GALLERY_FAMILY(iconPopUps)

} // namespace
} // namespace QvGalleryIconPopUps
