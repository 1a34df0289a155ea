#pragma once
// The content view of most overlays: covers the overlay and passes every
// mouse-down it receives (a click on the backdrop, or on a hosted view
// that lets it through) to its delegate, the overlay, as mouseDownEvent;
// key equivalents pass it. Draws nothing. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

class QMouseEvent;

class QvWindowContentViewDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void mouseDownEvent(QMouseEvent *event) { (void)event; }
};

class QvWindowContentView : public QvView
{
    Q_OBJECT

public:
    explicit QvWindowContentView(QWidget *parent = nullptr);

    void setWindowContentViewDelegate(QvWindowContentViewDelegate *delegate) { _windowContentViewDelegate = delegate; }
    [[nodiscard]] QvWindowContentViewDelegate *windowContentViewDelegate() const { return _windowContentViewDelegate; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QvWindowContentViewDelegate *_windowContentViewDelegate = nullptr; // not owned
};
