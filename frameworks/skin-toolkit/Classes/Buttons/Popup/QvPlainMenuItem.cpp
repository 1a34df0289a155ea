#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenuItem.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenu.h"

#include <QWidgetAction>

QvPlainMenuItem::QvPlainMenuItem(const QString &title)
    : _title(title)
    , _widgetAction(std::make_unique<QWidgetAction>(nullptr))
{
}

QvPlainMenuItem::~QvPlainMenuItem() = default;

void QvPlainMenuItem::setTitle(const QString &title)
{
    if (_title == title)
        return;
    _title = title;
    redisplay();
}

void QvPlainMenuItem::setEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    redisplay();
}

void QvPlainMenuItem::setState(int state)
{
    if (_state == state)
        return;
    _state = state;
    redisplay();
}

void QvPlainMenuItem::setSubmenu(std::unique_ptr<QvPlainMenu> submenu)
{
    _submenu = std::move(submenu);
    redisplay();
}

void QvPlainMenuItem::performAction()
{
    if (_target && _action)
        _action(this);
}

QWidget *QvPlainMenuItem::view() const
{
    return _widgetAction->defaultWidget();
}

void QvPlainMenuItem::setView(std::unique_ptr<QWidget> view)
{
    _widgetAction->setDefaultWidget(view.release());
}

QvPlainMenu *QvPlainMenuItem::menu() const
{
    return _menu;
}

void QvPlainMenuItem::setMenu(QvPlainMenu *menu)
{
    _menu = menu;
}

bool QvPlainMenuItem::isHighlighted() const
{
    return _menu && _menu->activeAction() == _widgetAction.get();
}

void QvPlainMenuItem::redisplay() const
{
    if (QWidget *widget = view())
        widget->update();
}
