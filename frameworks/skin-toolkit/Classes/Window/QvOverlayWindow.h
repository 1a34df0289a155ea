#pragma once
// The base of the overlay windows: a child window that covers the whole of
// its parent's top-level window with a backdrop and hosts one view centred
// on it. It follows the parent's size (covering it again, its backdrop
// rebuilt at the new size, its view re-centred). A click on the backdrop
// reaches the content view, which passes it here; each class decides what
// a backdrop click and hide do. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegatePointer.h"
#include "frameworks/skin-toolkit/Classes/Window/QvWindow.h"

#include <memory>

class QMouseEvent;

class QvOverlayWindow : public QvWindow
{
    Q_OBJECT

public:
    explicit QvOverlayWindow(QWidget *parent = nullptr);
    ~QvOverlayWindow() override;

    // The hosted view goes into the content view (which holds it from then
    // on); null without a hosted view; a zero frame without a parent.
    template<class T>
    [[nodiscard]] static std::unique_ptr<T> make(QWidget *view, QWidget *parent)
    {
        if (!view)
            return nullptr;
        auto window = std::make_unique<T>();
        window->setUp(view, parent);
        return window;
    }

    [[nodiscard]] QWidget *hostedView() const { return _view; }
    [[nodiscard]] QvView *contentView() const { return _contentView; }

    // Covers the parent, attaches above it, ends editing in it and sends it
    // resignKeyWindow, then the class's own steps.
    virtual void show();
    virtual void hide() = 0;

    // A backdrop click, from the content view.
    void rcvMouseDownEvent(QMouseEvent *event);
    void mouseDownEvent(QMouseEvent *event);

    // Outline values kept with the window (the backdrop uses none of them).
    [[nodiscard]] QColor windowBorderColor() const { return _windowBorderColor; }
    [[nodiscard]] float windowBorderWidth() const { return _windowBorderWidth; }
    [[nodiscard]] float viewMargin() const { return _viewMargin; }
    [[nodiscard]] bool resizing() const { return _resizing; }
    [[nodiscard]] float topLeftCornerOffset() const { return _topLeftCornerOffset; }

protected:
    enum class ContentKind { PopUp, Window };
    [[nodiscard]] virtual ContentKind contentKind() const { return ContentKind::Window; }
    [[nodiscard]] virtual bool setsOutlineValues() const { return false; }
    // By default: if attached, detach; then report.
    virtual void backdropClicked();
    // The class's delegate message, sent when the delegate implements it.
    virtual void report() {}
    // Steps of show after the common ones.
    virtual void didShow() {}

    [[nodiscard]] bool isAttached() const { return parentWindow() != nullptr; }
    // The parent's removeChildWindow for this window, then ordering out.
    void detach();
    void removeFromParent();
    void parentBecomeKey();

    template<class Protocol>
    static void send(const QvDelegatePointer<Protocol> &delegate, const QString &method, void (Protocol::*message)())
    {
        if (Protocol *target = delegate.implementing(method))
            (target->*message)();
    }

    void windowDidResize() override;
    void mousePressEvent(QMouseEvent *event) override;

    bool _isShowing = false;

private:
    void setUp(QWidget *view, QWidget *parent);
    void centreView();

    QPointer<QWidget> _view;
    QvView *_contentView = nullptr; // a child of this window
    QSize _viewSize;
    std::unique_ptr<QvDelegate> _contentReceiver;
    QColor _windowBorderColor;
    float _windowBorderWidth = 0;
    float _viewMargin = 0;
    bool _resizing = false;
    float _topLeftCornerOffset = 0;
};
