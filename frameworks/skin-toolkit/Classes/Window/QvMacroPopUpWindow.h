#pragma once
// The macro insertion overlay of the device editors' macro pages: a child
// window over the whole of its parent whose backdrop
// ("Macro_insertion_window_with_transparent_bg") is replaced inside the
// visible frame by the mask ("maskimage"), transparency included, so that
// part of the parent stays in view. The hosted view keeps its own frame.
// No delegate; a click on the backdrop does nothing; its owner shows and
// hides it. It follows the parent's size, composing its backdrop anew.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvWindow.h"

#include <memory>

class QvMacroPopUpWindow : public QvWindow
{
    Q_OBJECT

public:
    explicit QvMacroPopUpWindow(QWidget *parent = nullptr);

    // The visible frame is in the window's coordinates with y up (from the
    // bottom edge); the first rectangle is not used. Null without a view.
    [[nodiscard]] static std::unique_ptr<QvMacroPopUpWindow>
    initWithRect(const QRectF &rect, const QRectF &visibleFrame, QWidget *parentWindow, QWidget *view);

    [[nodiscard]] QWidget *hostedView() const { return _view; }
    // The visible frame in the window's own y-down coordinates.
    [[nodiscard]] QRectF visibleRect() const { return _visibleRect; }

    // Attaches above the parent without moving.
    void show();
    void hide();

protected:
    [[nodiscard]] QPixmap _drawBackgroundPattern() const override;
    void windowDidResize() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPointer<QWidget> _view;
    QRectF _visibleRect;
};
