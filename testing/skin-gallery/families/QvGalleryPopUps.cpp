// The pop-ups page: the pop-up, the pull-down, the account pull-down and the
// on-button pop-up, closed, disabled and open (the first, the last or a
// disabled row highlighted; a selected row, a separator and a submenu row in
// every open menu).
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvMenuItemSeparatorView.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonOnButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

#include <QPainter>
#include <QWidgetAction>

namespace QvGalleryPopUps {
namespace {

constexpr int kWidth = 150;
constexpr int kAskedHeight = 26;
constexpr int kHeight = kAskedHeight - 2;
constexpr int kSelectedRow = 1;
constexpr int kSubmenuRow = 3;
constexpr int kDisabledRow = 4;

enum class Flavour { PopUp, PullDown, Account, OnButton };

// A pop-up of the flavour with the gallery's rows; the button logs its
// actions through action().
template<class Button>
Button *fill(Button *button, bool withExtras)
{
    button->initWithFrame(QRectF(0, 0, kWidth, kAskedHeight));
    button->setTarget(button);
    button->setAction([](QvPlainPopUpButton *) {});
    button->setAutoenablesItems(false);
    for (const char *title : {"First", "Selected", "Second"})
        button->addItemWithTitle(QString::fromLatin1(title));
    if (!withExtras)
        return button;
    QvPlainMenu *menu = button->menu();
    auto separator = std::make_unique<QvPlainMenuItem>();
    separator->setView(std::make_unique<QvMenuItemSeparatorView>());
    separator->setEnabled(false);
    menu->insertItem(std::move(separator), 2);
    button->insertItemWithTitle(QStringLiteral("More"), kSubmenuRow);
    auto submenu = std::make_unique<QvPlainMenu>();
    auto inner = std::make_unique<QvPopupMenuItem>(QStringLiteral("Inner"));
    inner->setWidth(kWidth);
    submenu->addItem(std::move(inner));
    button->itemAtIndex(kSubmenuRow)->setSubmenu(std::move(submenu));
    button->insertItemWithTitle(QStringLiteral("Unavailable"), kDisabledRow);
    button->itemAtIndex(kDisabledRow)->setEnabled(false);
    button->addItemWithTitle(QStringLiteral("Last"));
    button->selectItemAtIndex(kSelectedRow);
    return button;
}

QvPlainPopUpButton *makeFlavour(Flavour flavour, QWidget *parent, bool withExtras)
{
    switch (flavour) {
    case Flavour::PopUp:
        return fill(new QvPopUpButton(parent), withExtras);
    case Flavour::PullDown: {
        auto *button = fill(new QvPopUpButton(parent), withExtras);
        button->setPullsDown(true);
        return button;
    }
    case Flavour::Account: {
        auto *button = fill(new QvLoginPopUpButton(parent), withExtras);
        button->setPullsDown(true);
        button->setTitle(QStringLiteral("player.one@example.com"));
        return button;
    }
    case Flavour::OnButton: {
        auto *beneath = new QvPlainButton(parent);
        auto cell = std::make_unique<QvButtonCell>();
        cell->initTextCell(QStringLiteral("ON BUTTON"));
        beneath->setCell(std::move(cell));
        beneath->setGeometry(0, 0, kWidth, kHeight);
        return fill(new QvPopUpButtonOnButton(parent), withExtras);
    }
    }
    return nullptr;
}

// The account pull-down lies on a dark bar of its window, where its light
// title reads.
void darkenForAccount(QWidget &holder, Flavour flavour)
{
    if (flavour != Flavour::Account)
        return;
    QPalette palette = holder.palette();
    palette.setColor(QPalette::Window, Qt::black);
    holder.setPalette(palette);
    holder.setAutoFillBackground(true);
}

// The closed button (with the control beneath it for the on-button pop-up).
std::unique_ptr<QWidget> closed(Flavour flavour, bool disabled)
{
    auto holder = std::make_unique<QWidget>();
    holder->resize(kWidth, kHeight);
    darkenForAccount(*holder, flavour);
    QvPlainPopUpButton *button = makeFlavour(flavour, holder.get(), false);
    button->setEnabled(!disabled);
    return holder;
}

// The button with its menu open below it, one row highlighted.
class QvGalleryOpenMenu final : public QWidget
{
public:
    QvGalleryOpenMenu(Flavour flavour, int highlightedRow)
    {
        darkenForAccount(*this, flavour);
        _button = makeFlavour(flavour, this, true);
        QvPlainMenu *menu = _button->menu();
        menu->ensurePolished();
        menu->resize(menu->sizeHint());
        if (QvPlainMenuItem *item = _button->itemAtIndex(highlightedRow < 0 ? _button->numberOfItems() - 1 : highlightedRow))
            menu->setActiveAction(item->widgetAction());
        resize(sizeHint());
    }

    [[nodiscard]] QSize sizeHint() const override { return {kWidth, kHeight + _button->menu()->height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        _button->menu()->render(&painter, QPoint(0, kHeight), QRegion(), QWidget::DrawChildren);
    }

private:
    QvPlainPopUpButton *_button = nullptr; // a child
};

struct Kind
{
    const char *className;
    Flavour flavour;
    const char *prefix; // of the looks
};

const Kind kKinds[] = {
    {"QvPopUpButton", Flavour::PopUp, ""},
    {"QvPopUpButton", Flavour::PullDown, "pulldown-"},
    {"QvLoginPopUpButton", Flavour::Account, ""},
    {"QvPopUpButtonOnButton", Flavour::OnButton, ""},
};

QvGalleryFamily popUps()
{
    QvGalleryFamily family;
    family.order = 44;
    family.title = QStringLiteral("Pop-ups");
    for (const Kind &kind : kKinds) {
        const QString className = QString::fromLatin1(kind.className);
        const QString prefix = QString::fromLatin1(kind.prefix);
        family.entries.push_back({className, prefix + QStringLiteral("normal"), {}, [&kind] { return closed(kind.flavour, false); }});
        family.entries.push_back({className, prefix + QStringLiteral("disabled"), {}, [&kind] { return closed(kind.flavour, true); }});
        const std::pair<const char *, int> opens[] = {{"open-first", 0}, {"open-last", -1}, {"open-disabled", kDisabledRow}};
        for (const auto &[look, row] : opens) {
            family.entries.push_back({className, prefix + QString::fromLatin1(look), {},
                                      [&kind, row = row] { return std::make_unique<QvGalleryOpenMenu>(kind.flavour, row); }});
        }
    }
    return family;
}

QV_GALLERY_FAMILY(popUps)

} // namespace
} // namespace QvGalleryPopUps
