#pragma once
// The configurator's main window: a movable frameless window whose
// backdrop is its own image when one is set (a device plug-in's
// "Skin/main_window_bgd.png"), else "BigWindowBackground". Keys that no
// widget took go to its delegate and nowhere else; wheel events get the
// standard handling, then go to the delegate. Made by the registry it
// tracks the pointer's moves. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegatePointer.h"
#include "frameworks/skin-toolkit/Classes/Window/QvTopLevelWindow.h"

#include <QImage>

class QKeyEvent;
class QWheelEvent;

class QvBigWindowDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void bigWindowScrollWheel(QWheelEvent *event) { (void)event; }
    virtual void bigWindowKeyDown(QKeyEvent *event) { (void)event; }
    virtual void bigWindowKeyUp(QKeyEvent *event) { (void)event; }
};

class QvBigWindow : public QvTopLevelWindow
{
    Q_OBJECT

public:
    using QvTopLevelWindow::QvTopLevelWindow;

    // A null image brings the default backdrop back.
    void setBackgroundImage(const QImage &image);
    [[nodiscard]] const QImage &backgroundImage() const { return _backgroundImage; }

    void setBigWindowDelegate(QvBigWindowDelegate *delegate) { mBigWindowDelegate = delegate; }
    [[nodiscard]] QvBigWindowDelegate *bigWindowDelegate() const { return mBigWindowDelegate.get(); }

    // Passed to the window base, which only stores them.
    void qvSetScaleFactor(double factor) { setScaleFactor(factor); }
    [[nodiscard]] double qvScaleFactor() const { return scaleFactor(); }
    void qvSetCGScaleFactor(double factor) { setCGScaleFactor(factor); }
    [[nodiscard]] double qvCgScaleFactor() const { return cgScaleFactor(); }

    void awakeFromNib() override;

    // Keys that no widget took, and wheel events.
    virtual void keyDown(QKeyEvent *event);
    virtual void keyUp(QKeyEvent *event);
    virtual void scrollWheel(QWheelEvent *event);

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QvDelegatePointer<QvBigWindowDelegate> mBigWindowDelegate;
    QImage _backgroundImage;
};
