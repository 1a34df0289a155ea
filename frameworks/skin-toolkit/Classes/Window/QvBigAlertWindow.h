#pragma once
// The large alert overlay (the configurator's change password and switch user prompts); the key notices and the
// report go only with a delegate that implements its message. Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvOverlayWindow.h"

class QvBigAlertWindowDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void qvBigAlertWindowDidDismiss() {}
};

class QvBigAlertWindow : public QvOverlayWindow
{
    Q_OBJECT

public:
    using QvOverlayWindow::QvOverlayWindow;

    [[nodiscard]] static std::unique_ptr<QvBigAlertWindow> initWithBigAlertView(QWidget *view, QWidget *parent)
    {
        return make<QvBigAlertWindow>(view, parent);
    }

    void setAlertWindowDelegate(QvBigAlertWindowDelegate *delegate) { _alertWindowDelegate = delegate; }
    [[nodiscard]] QvBigAlertWindowDelegate *alertWindowDelegate() const { return _alertWindowDelegate.get(); }

    void hide() override;

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
    [[nodiscard]] bool setsOutlineValues() const override { return true; }
    void backdropClicked() override;
    void report() override;

private:
    void dismissNotices();
    QvDelegatePointer<QvBigAlertWindowDelegate> _alertWindowDelegate;
};
