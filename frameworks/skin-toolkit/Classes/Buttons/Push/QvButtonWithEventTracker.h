#pragma once
// A button that hands its presses to a delegate instead of clicking: a press
// is only reported (no tracking, no pressed look, no action), a drag does
// nothing, and a press never moves the window. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonWithEventTrackerDelegate.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

class QvButtonWithEventTracker : public QvPlainButton
{
    Q_OBJECT

public:
    explicit QvButtonWithEventTracker(QWidget *parent = nullptr);
    ~QvButtonWithEventTracker() override;

    // Not owned.
    [[nodiscard]] QvButtonWithEventTrackerDelegate *buttonWithEventTrackerDelegate() const { return _delegate; }
    void setButtonWithEventTrackerDelegate(QvButtonWithEventTrackerDelegate *delegate) { _delegate = delegate; }

    [[nodiscard]] bool mouseDownCanMoveWindow() const override { return false; }
    // The press and drag handlers (the mouse events end here).
    void mouseDown(QMouseEvent *event);
    void mouseDragged(QMouseEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QvButtonWithEventTrackerDelegate *_delegate = nullptr; // _buttonWithEventTrackerDelegate
};
