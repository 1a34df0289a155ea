#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenu.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvMenuDelegate.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButtonCell.h"

#include <QKeyEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QWidgetAction>

namespace {

constexpr int kPlatformPadding = 4;
const QString kConfinementSelector = QStringLiteral("confinementRectForMenu");

// No margins, no panel, no frame: the rows draw the whole menu.
class QvBareMenuStyle final : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_MenuPanelWidth:
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuDesktopFrameWidth:
        case PM_MenuTearoffHeight:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_PanelMenu || element == PE_FrameMenu)
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_MenuEmptyArea)
            return;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

QStyle *bareMenuStyle()
{
    // Shared by every menu and kept for the life of the process, past the
    // application object that the menus' style must not outlive.
    static QvBareMenuStyle *const style = new QvBareMenuStyle;
    return style;
}

} // namespace

QvPlainMenu::QvPlainMenu(QWidget *parent)
    : QMenu(parent)
{
    setStyle(bareMenuStyle());
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(0, kPlatformPadding, 0, kPlatformPadding);
    connect(this, &QMenu::hovered, this, &QvPlainMenu::rowHovered);
    connect(this, &QMenu::aboutToShow, this, [this] {
        if (!_autoenablesItems)
            return;
        for (const auto &item : _items)
            item->setEnabled(item->target() && item->hasAction());
    });
}

QvPlainMenu::~QvPlainMenu()
{
    // The rows go before the menu that shows them.
    for (const auto &item : _items) {
        removeAction(item->widgetAction());
        item->setMenu(nullptr);
    }
    _items.clear();
}

QvPlainMenuItem *QvPlainMenu::itemAtIndex(int index) const
{
    return index >= 0 && index < numberOfItems() ? _items[size_t(index)].get() : nullptr;
}

int QvPlainMenu::indexOfItem(const QvPlainMenuItem *item) const
{
    for (size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].get() == item)
            return int(i);
    }
    return -1;
}

std::vector<QvPlainMenuItem *> QvPlainMenu::itemArray() const
{
    std::vector<QvPlainMenuItem *> items;
    for (const auto &item : _items)
        items.push_back(item.get());
    return items;
}

void QvPlainMenu::addItem(std::unique_ptr<QvPlainMenuItem> item)
{
    insertItem(std::move(item), numberOfItems());
}

void QvPlainMenu::insertItem(std::unique_ptr<QvPlainMenuItem> item, int index)
{
    if (!item)
        return;
    if (index < 0 || index > numberOfItems())
        index = numberOfItems();
    QAction *before = index < numberOfItems() ? _items[size_t(index)]->widgetAction() : nullptr;
    item->setMenu(this);
    QMenu::insertAction(before, item->widgetAction());
    _items.insert(_items.begin() + index, std::move(item));
    itemsChanged();
}

std::unique_ptr<QvPlainMenuItem> QvPlainMenu::removeItemAtIndex(int index)
{
    if (!itemAtIndex(index))
        return nullptr;
    std::unique_ptr<QvPlainMenuItem> item = std::move(_items[size_t(index)]);
    _items.erase(_items.begin() + index);
    removeAction(item->widgetAction());
    item->setMenu(nullptr);
    itemsChanged();
    return item;
}

std::vector<std::unique_ptr<QvPlainMenuItem>> QvPlainMenu::removeAllItems()
{
    std::vector<std::unique_ptr<QvPlainMenuItem>> items;
    while (numberOfItems() > 0)
        items.push_back(removeItemAtIndex(0));
    return items;
}

QvPlainMenuItem *QvPlainMenu::highlightedItem() const
{
    for (const auto &item : _items) {
        if (item->widgetAction() == activeAction())
            return item.get();
    }
    return nullptr;
}

void QvPlainMenu::setHasPadding(bool on, int edge)
{
    if (edge == QvMenuEdge::top)
        _topPadding = on;
    else if (edge == QvMenuEdge::bottom)
        _bottomPadding = on;
    setContentsMargins(0, _topPadding ? kPlatformPadding : 0, 0, _bottomPadding ? kPlatformPadding : 0);
}

bool QvPlainMenu::hasPadding(int edge) const
{
    return edge == QvMenuEdge::top ? _topPadding : edge == QvMenuEdge::bottom ? _bottomPadding : false;
}

QRect QvPlainMenu::placementAt(QPoint globalPosition)
{
    ensurePolished();
    QRect placed(globalPosition, sizeHint());
    if (_delegate && _delegate->respondsToSelector(kConfinementSelector)) {
        const QRect confinement = _delegate->confinementRectForMenu(this, screen());
        if (confinement.isValid()) {
            // Moved into the rectangle, never shrunk; the right and top edges win.
            placed.moveLeft(std::max(placed.left(), confinement.left()));
            placed.moveRight(std::min(placed.right(), confinement.right()));
            placed.moveBottom(std::min(placed.bottom(), confinement.bottom()));
            placed.moveTop(std::max(placed.top(), confinement.top()));
        }
    }
    return placed;
}

void QvPlainMenu::popUpAt(QPoint globalPosition)
{
    popup(placementAt(globalPosition).topLeft());
}

void QvPlainMenu::cancelTracking()
{
    close();
}

void QvPlainMenu::performActionForItemAtIndex(int index)
{
    QvPlainMenuItem *item = itemAtIndex(index);
    if (!item)
        return;
    // A pop-up (not pull-down) shows the chosen item from now on.
    if (_owningPopUp && !_owningPopUp->pullsDown())
        _owningPopUp->selectItemAtIndex(index);
    item->performAction();
}

void QvPlainMenu::keyPressEvent(QKeyEvent *event)
{
    // Return chooses in the focused row's view only.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QMenu::keyPressEvent(event);
}

void QvPlainMenu::hideEvent(QHideEvent *event)
{
    if (_openSubmenu)
        _openSubmenu->close();
    QMenu::hideEvent(event);
    // The owner hears of the close once the event that closed the menu is over.
    QMetaObject::invokeMethod(this, &QvPlainMenu::trackingEnded, Qt::QueuedConnection);
}

void QvPlainMenu::itemsChanged()
{
    // The first and last rows paint the space above and below the menu's rows.
    for (const auto &item : _items) {
        if (QWidget *view = item->view()) {
            view->updateGeometry();
            view->update();
        }
    }
    adjustSize();
}

void QvPlainMenu::rowHovered(QAction *action)
{
    if (_lastHovered && _lastHovered != action) {
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(_lastHovered.data()); widgetAction && widgetAction->defaultWidget())
            widgetAction->defaultWidget()->update();
    }
    _lastHovered = action;
    if (auto *widgetAction = qobject_cast<QWidgetAction *>(action); widgetAction && widgetAction->defaultWidget())
        widgetAction->defaultWidget()->update();
    QvPlainMenuItem *hovered = highlightedItem();
    if (_openSubmenu && (!hovered || hovered->submenu() != _openSubmenu))
        _openSubmenu->close();
    if (hovered && hovered->submenu())
        openSubmenuOf(hovered);
}

void QvPlainMenu::openSubmenuOf(QvPlainMenuItem *item)
{
    QvPlainMenu *submenu = item->submenu();
    if (!submenu || submenu->isVisible())
        return;
    _openSubmenu = submenu;
    const QRect row = actionGeometry(item->widgetAction());
    submenu->popup(mapToGlobal(row.topRight()));
}
