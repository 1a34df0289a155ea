#pragma once
// The platform's menu for the skinned pop-ups: a translucent, frameless
// QMenu without margins or panel whose rows are the items' views (widget
// actions). The items are owned here and can be taken out and put back
// without being deleted. The highlighted row is the menu's active action;
// a row chooses in its own view, so the menu itself chooses nothing on
// Return and never uses the actions' triggered(). Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenuItem.h"

#include <QMenu>
#include <QPointer>

#include <memory>
#include <vector>

class QvMenuDelegate;
class QvPlainPopUpButtonCell;

// The edges of setHasPadding.
namespace QvMenuEdge {
inline constexpr int bottom = 1;
inline constexpr int top = 3;
} // namespace QvMenuEdge

class QvPlainMenu : public QMenu
{
    Q_OBJECT

public:
    explicit QvPlainMenu(QWidget *parent = nullptr);
    ~QvPlainMenu() override;

    [[nodiscard]] int numberOfItems() const { return int(_items.size()); }
    [[nodiscard]] QvPlainMenuItem *itemAtIndex(int index) const;
    // By identity; -1 when the item is not here.
    [[nodiscard]] int indexOfItem(const QvPlainMenuItem *item) const;
    [[nodiscard]] std::vector<QvPlainMenuItem *> itemArray() const;
    void addItem(std::unique_ptr<QvPlainMenuItem> item);
    // An index outside 0...count appends.
    void insertItem(std::unique_ptr<QvPlainMenuItem> item, int index);
    [[nodiscard]] std::unique_ptr<QvPlainMenuItem> removeItemAtIndex(int index);
    // Every item, in order; the menu is empty afterwards.
    [[nodiscard]] std::vector<std::unique_ptr<QvPlainMenuItem>> removeAllItems();
    [[nodiscard]] QvPlainMenuItem *highlightedItem() const;

    // The pop-up cell whose menu this is (not owned).
    [[nodiscard]] QvPlainPopUpButtonCell *owningPopUp() const { return _owningPopUp; }
    void setOwningPopUp(QvPlainPopUpButtonCell *cell) { _owningPopUp = cell; }
    // The platform's extra space above the first and below the last row.
    void setHasPadding(bool on, int edge);
    [[nodiscard]] bool hasPadding(int edge) const;

    // On: each item with a target and an action is enabled when the menu
    // opens. Off: each item's own flag holds.
    void setAutoenablesItems(bool on) { _autoenablesItems = on; }
    [[nodiscard]] bool autoenablesItems() const { return _autoenablesItems; }

    // Not owned.
    void setMenuDelegate(QvMenuDelegate *delegate) { _delegate = delegate; }
    [[nodiscard]] QvMenuDelegate *menuDelegate() const { return _delegate; }

    // Opens at the global point, moved into the delegate's confinement
    // rectangle where it answers one.
    void popUpAt(QPoint globalPosition);
    // Where popUpAt would open the menu.
    [[nodiscard]] QRect placementAt(QPoint globalPosition);
    // Closes the menu.
    void cancelTracking();
    void performActionForItemAtIndex(int index);

signals:
    // The menu has closed and the event that closed it is over.
    void trackingEnded();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void itemsChanged();
    void rowHovered(QAction *action);
    void openSubmenuOf(QvPlainMenuItem *item);

    std::vector<std::unique_ptr<QvPlainMenuItem>> _items;
    QvPlainPopUpButtonCell *_owningPopUp = nullptr;
    QvMenuDelegate *_delegate = nullptr;
    QPointer<QvPlainMenu> _openSubmenu;
    QPointer<QAction> _lastHovered;
    bool _autoenablesItems = true;
    bool _topPadding = true;
    bool _bottomPadding = true;
};
