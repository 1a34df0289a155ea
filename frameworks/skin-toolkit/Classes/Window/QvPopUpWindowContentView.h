#pragma once
// The content view of the pop-up windows: covers the window, passes every
// mouse-down it receives to its delegate as rcvMouseDownEvent, and takes
// every key equivalent (every shortcut; typing still reaches its fields),
// so none gets past it while it is shown. Draws
// nothing. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

class QMouseEvent;

class QvPopUpWindowContentViewDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void rcvMouseDownEvent(QMouseEvent *event) { (void)event; }
};

class QvPopUpWindowContentView : public QvView
{
    Q_OBJECT

public:
    explicit QvPopUpWindowContentView(QWidget *parent = nullptr);

    void setPopUpWindowContentViewDelegate(QvPopUpWindowContentViewDelegate *delegate)
    {
        _popUpWindowContentViewDelegate = delegate;
    }
    [[nodiscard]] QvPopUpWindowContentViewDelegate *popUpWindowContentViewDelegate() const
    {
        return _popUpWindowContentViewDelegate;
    }

    bool performKeyEquivalent(QKeyEvent *event) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QvPopUpWindowContentViewDelegate *_popUpWindowContentViewDelegate = nullptr; // not owned
};
