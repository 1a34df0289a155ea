#pragma once
// The base of the balloon windows: a child window of its parent's
// top-level window at the size of the one view it hosts (which keeps its
// own frame), shown with its top-left corner at a global point. Its owner
// shows and hides it; a click on its backdrop only ends editing in it.
// isShown follows the calls, not the screen. Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvWindow.h"

#include <memory>

class QvBalloonWindow : public QvWindow
{
    Q_OBJECT

public:
    explicit QvBalloonWindow(QWidget *parent = nullptr);

    // Null without a hosted view.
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
    // The balloon's top-left corner at the point, in global coordinates
    // (y down); attached above the parent, whose editing ends.
    virtual void show(QPoint globalPoint);
    virtual void hide();
    [[nodiscard]] bool isShown() const { return _isShown; }

protected:
    [[nodiscard]] QvSkinImage namedBackdrop(const QString &name) const;
    virtual void didShow() {}
    virtual void didHide() {}
    // The key-assignment balloons' end of hide: the balloon resigns and the
    // parent is made key again.
    void returnKeyToParent();

    void windowDidResize() override;
    // The window's own handler of a press that no view took.
    virtual void mouseDown(QMouseEvent *event);
    void mousePressEvent(QMouseEvent *event) override;
    // Sized to the view, which it then holds; the backdrop built.
    void setUp(QWidget *view, QWidget *parent);

private:

    QPointer<QWidget> _view;
    bool _isShown = false;
};
