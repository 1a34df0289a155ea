#include "frameworks/skin-toolkit/Classes/View/QvKeyEquivalentFilter.h"

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

QList<QvView *> toolkitViews(QWidget *window)
{
    QList<QvView *> views;
    if (auto *self = qobject_cast<QvView *>(window))
        views.append(self);
    views.append(window->findChildren<QvView *>());
    return views;
}

} // namespace

void QvKeyEquivalentFilter::installOn(QWidget *window)
{
    if (!window || window->findChild<QvKeyEquivalentFilter *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new QvKeyEquivalentFilter(window); // owned by the window
    qApp->installEventFilter(filter);
}

QvKeyEquivalentFilter::QvKeyEquivalentFilter(QWidget *window)
    : QObject(window)
    , _window(window)
{
}

bool QvKeyEquivalentFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !_window || widget->window() != _window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (type == QEvent::KeyPress) {
        const bool taken = _takenKey != 0 && key->key() == _takenKey;
        _takenKey = 0;
        return taken;
    }
    // (A new event may reuse the last one's address: one that reaches the
    // same widget again is a new key press, not the old one travelling.)
    const bool travelling = event == _offered && _offeredAt && widget != _offeredAt && widget->isAncestorOf(_offeredAt);
    _offered = event;
    _offeredAt = widget;
    if (travelling)
        return false;
    _takenKey = 0;
    return offer(event);
}

bool QvKeyEquivalentFilter::offer(QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    for (QvView *view : toolkitViews(_window)) {
        if (!view->isVisible() || (!view->isEnabled() && !view->keyEquivalentsWhileDisabled()))
            continue;
        if (view->performKeyEquivalent(key)) {
            _takenKey = key->key();
            event->accept();
            return true;
        }
    }
    return false;
}
