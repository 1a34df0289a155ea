#include "frameworks/skin-toolkit/Classes/Window/QvWindow.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {

// Lies among the parent's children ahead of the child window: when the
// parent goes, it takes the child window out first, so that the window's
// owner still holds a live window.
class ParentGuard final : public QObject
{
public:
    ParentGuard(QWidget *parent, QvWindow *child)
        : QObject(parent)
        , child(child)
    {
    }
    ~ParentGuard() override
    {
        if (child) {
            child->hide();
            child->setParent(nullptr);
        }
    }
    QPointer<QvWindow> child;
};

} // namespace

QvWindow::QvWindow(QWidget *parent)
    : QvView(parent)
{
}

QvWindow::~QvWindow()
{
    if (auto *guard = static_cast<ParentGuard *>(_parentGuard.data())) {
        guard->child = nullptr;
        delete guard;
    }
}

void QvWindow::addChildWindow(QWidget *parent, QvWindow *child)
{
    if (!parent || !child || !child->parentWidget())
        return;
    child->_attachedTo = parent;
    child->setVisible(true);
    child->raise();
}

void QvWindow::removeChildWindow(QWidget *parent, QvWindow *child)
{
    if (parent && child && child->_attachedTo == parent)
        child->_attachedTo = nullptr;
}

void QvWindow::orderOut()
{
    setVisible(false);
}

bool QvWindow::isKeyWindow() const
{
    const QWidget *top = window();
    if (!top->isActiveWindow())
        return false;
    QWidget *focused = QApplication::focusWidget();
    if (!isWindow())
        return isVisible() && focused && (focused == this || isAncestorOf(focused));
    // A top-level window is key unless a child window of it holds the focus.
    QvWindow *holder = windowOf(focused);
    return !holder || holder == this;
}

void QvWindow::makeKeyWindow()
{
    makeKeyWindow(this);
}

void QvWindow::makeKeyWindow(QWidget *window)
{
    if (!window)
        return;
    auto *toolkit = qobject_cast<QvWindow *>(window);
    if (toolkit && !toolkit->canBecomeKeyWindow())
        return;
    window->window()->activateWindow();
    QWidget *focused = QApplication::focusWidget();
    const bool inside = focused && (focused == window || window->isAncestorOf(focused));
    const bool inChildWindow = inside && windowOf(focused) && windowOf(focused) != window && window->isWindow();
    if (!inside || inChildWindow)
        window->setFocus(Qt::OtherFocusReason);
}

void QvWindow::becomeKeyWindow()
{
    emit becameKey();
}

void QvWindow::resignKeyWindow()
{
    emit resignedKey();
}

void QvWindow::sendBecomeKeyWindow(QWidget *window)
{
    if (auto *toolkit = qobject_cast<QvWindow *>(window))
        toolkit->becomeKeyWindow();
}

void QvWindow::sendResignKeyWindow(QWidget *window)
{
    if (auto *toolkit = qobject_cast<QvWindow *>(window))
        toolkit->resignKeyWindow();
}

bool QvWindow::makeFirstResponder(QvView *view)
{
    return QvView::makeFirstResponder(this, view);
}

void QvWindow::endEditing()
{
    QWidget *focused = QApplication::focusWidget();
    if (focused != this && focused && isAncestorOf(focused))
        setFocus(Qt::OtherFocusReason);
}

QvWindow *QvWindow::windowOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *toolkit = qobject_cast<QvWindow *>(w))
            return toolkit;
    }
    return nullptr;
}

void QvWindow::setBackgroundColor(const QColor &color)
{
    if (color == _backgroundColor)
        return;
    _backgroundColor = color;
    _updateWindowBackground();
}

void QvWindow::_updateWindowBackground()
{
    // The new pixmap replaces the old at once; one repaint shows it.
    _pattern = _drawBackgroundPattern();
    _patternBuilt = true;
    if (isVisible())
        update();
}

QPixmap QvWindow::blankPattern(const QColor &color) const
{
    QPixmap pattern(size().expandedTo(QSize(1, 1)));
    pattern.fill(color);
    return pattern;
}

QPixmap QvWindow::_drawBackgroundPattern() const
{
    QPixmap pattern = blankPattern();
    if (size().isEmpty())
        return pattern;
    QPainter painter(&pattern);
    backdropImage().drawInRect(painter, QRectF(rect()));
    return pattern;
}

void QvWindow::adoptParent(QWidget *parent, bool coversParent)
{
    _parent = parent;
    _coversParent = coversParent;
    QWidget *top = parent ? parent->window() : nullptr;
    if (!top) {
        setGeometry(QRect());
        return;
    }
    _parentGuard = new ParentGuard(top, this);
    setParent(top);
    setVisible(false);
    if (coversParent) {
        setGeometry(top->rect());
        top->installEventFilter(this); // removed with this window
    }
}

void QvWindow::drawRect(QPainter &painter, const QRectF &)
{
    if (!_pattern.isNull())
        painter.drawPixmap(0, 0, _pattern);
}

void QvWindow::resizeEvent(QResizeEvent *event)
{
    QvView::resizeEvent(event);
    windowDidResize();
}

void QvWindow::showEvent(QShowEvent *event)
{
    if (!_patternBuilt)
        _updateWindowBackground();
    QvView::showEvent(event);
}

bool QvWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (_coversParent && event->type() == QEvent::Resize && watched == parentWidget())
        setGeometry(parentWidget()->rect());
    return QvView::eventFilter(watched, event);
}
