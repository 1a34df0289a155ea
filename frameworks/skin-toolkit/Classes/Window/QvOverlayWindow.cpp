#include "frameworks/skin-toolkit/Classes/Window/QvOverlayWindow.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopUpWindowContentView.h"
#include "frameworks/skin-toolkit/Classes/Window/QvWindowContentView.h"

#include <QMouseEvent>

#include <cmath>

namespace {

// The outline values of the pop-up and alert windows.
constexpr float kOverlayWindowBorderWidth = 1.0f;
constexpr float kViewMargin = 2.0f;
constexpr float kTopLeftCornerOffset = 12.0f;

class PopUpReceiver final : public QvPopUpWindowContentViewDelegate
{
public:
    explicit PopUpReceiver(QvOverlayWindow *window)
        : QvPopUpWindowContentViewDelegate({QStringLiteral("rcvMouseDownEvent")})
        , _window(window)
    {
    }
    void rcvMouseDownEvent(QMouseEvent *event) override { _window->rcvMouseDownEvent(event); }

private:
    QvOverlayWindow *_window;
};

class WindowReceiver final : public QvWindowContentViewDelegate
{
public:
    explicit WindowReceiver(QvOverlayWindow *window)
        : QvWindowContentViewDelegate({QStringLiteral("mouseDownEvent")})
        , _window(window)
    {
    }
    void mouseDownEvent(QMouseEvent *event) override { _window->mouseDownEvent(event); }

private:
    QvOverlayWindow *_window;
};

} // namespace

QvOverlayWindow::QvOverlayWindow(QWidget *parent)
    : QvWindow(parent)
{
}

QvOverlayWindow::~QvOverlayWindow() = default;

void QvOverlayWindow::setUp(QWidget *view, QWidget *parent)
{
    _view = view;
    _viewSize = view->size();
    adoptParent(parent, true);
    if (contentKind() == ContentKind::PopUp) {
        auto receiver = std::make_unique<PopUpReceiver>(this);
        auto *content = new QvPopUpWindowContentView(this);
        content->setPopUpWindowContentViewDelegate(receiver.get());
        _contentReceiver = std::move(receiver);
        _contentView = content;
    } else {
        auto receiver = std::make_unique<WindowReceiver>(this);
        auto *content = new QvWindowContentView(this);
        content->setWindowContentViewDelegate(receiver.get());
        _contentReceiver = std::move(receiver);
        _contentView = content;
    }
    _contentView->setGeometry(rect());
    if (setsOutlineValues()) {
        setBackgroundColor(QvSkinColors::blackColor());
        _windowBorderColor = QvSkinColors::greenColor();
        _windowBorderWidth = kOverlayWindowBorderWidth;
        _viewMargin = kViewMargin;
        _resizing = false;
        _topLeftCornerOffset = kTopLeftCornerOffset;
    }
    _updateWindowBackground();
    view->setParent(_contentView);
    centreView();
    view->show();
}

void QvOverlayWindow::centreView()
{
    if (!_view)
        return;
    const QSize size = _view->size().isValid() ? _view->size() : _viewSize;
    const int x = int(std::floor(width() / 2.0 - size.width() / 2.0));
    const int y = int(std::floor(height() / 2.0 - size.height() / 2.0));
    _view->setGeometry(QRect(QPoint(x, y), size));
}

void QvOverlayWindow::show()
{
    QWidget *parent = givenParent();
    if (QWidget *host = parentWidget())
        setGeometry(host->rect());
    addChildWindow(parent, this);
    if (QWidget *host = parentWidget())
        QvView::makeFirstResponder(host, nullptr);
    sendResignKeyWindow(parent);
    didShow();
}

void QvOverlayWindow::rcvMouseDownEvent(QMouseEvent *)
{
    backdropClicked();
}

void QvOverlayWindow::mouseDownEvent(QMouseEvent *)
{
    backdropClicked();
}

void QvOverlayWindow::backdropClicked()
{
    if (isAttached())
        detach();
    report();
}

void QvOverlayWindow::detach()
{
    removeFromParent();
    orderOut();
}

void QvOverlayWindow::removeFromParent()
{
    removeChildWindow(givenParent(), this);
}

void QvOverlayWindow::parentBecomeKey()
{
    sendBecomeKeyWindow(givenParent());
}

void QvOverlayWindow::windowDidResize()
{
    if (_contentView)
        _contentView->setGeometry(rect());
    centreView();
    _updateWindowBackground();
}

void QvOverlayWindow::mousePressEvent(QMouseEvent *event)
{
    // The content view had it; it goes no further than the overlay.
    event->accept();
}
