#pragma once
// The platform's menu item: title, enabled flag, state, submenu, target and
// action, and the view that draws its row (the widget of its QWidgetAction).
// The item owns its action, its view and its submenu; the menu it is in owns
// the item. Highlighted is the menu's active action. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvCell.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QWidgetAction;
class QvPlainMenu;

class QvPlainMenuItem
{
public:
    using Action = std::function<void(QvPlainMenuItem *sender)>;

    explicit QvPlainMenuItem(const QString &title = {});
    virtual ~QvPlainMenuItem();
    QvPlainMenuItem(const QvPlainMenuItem &) = delete;
    QvPlainMenuItem &operator=(const QvPlainMenuItem &) = delete;

    [[nodiscard]] const QString &title() const { return _title; }
    virtual void setTitle(const QString &title);
    [[nodiscard]] bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] int state() const { return _state; }
    void setState(int state);

    // Owned; a row with a submenu opens it beside itself on hover.
    [[nodiscard]] QvPlainMenu *submenu() const { return _submenu.get(); }
    virtual void setSubmenu(std::unique_ptr<QvPlainMenu> submenu);

    [[nodiscard]] QObject *target() const { return _target; }
    void setTarget(QObject *target) { _target = target; }
    [[nodiscard]] bool hasAction() const { return static_cast<bool>(_action); }
    void setAction(Action action) { _action = std::move(action); }
    // Sends the action when the item has both a target and an action.
    void performAction();

    // The row's widget (owned through the item's action); null until set.
    [[nodiscard]] QWidget *view() const;
    void setView(std::unique_ptr<QWidget> view);
    [[nodiscard]] QWidgetAction *widgetAction() const { return _widgetAction.get(); }

    // The menu the item is in (null while it is in none).
    [[nodiscard]] QvPlainMenu *menu() const;
    void setMenu(QvPlainMenu *menu);
    [[nodiscard]] bool isHighlighted() const;

private:
    void redisplay() const;

    QString _title;
    bool _enabled = true;
    int _state = QvOffState;
    std::unique_ptr<QvPlainMenu> _submenu;
    QPointer<QObject> _target;
    Action _action;
    std::unique_ptr<QWidgetAction> _widgetAction;
    QPointer<QvPlainMenu> _menu;
};
