#pragma once
// The alert overlay (the configurator's device update prompt). Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvOverlayWindow.h"

class QvAlertWindowDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void qvAlertWindowDidDismiss() {}
};

class QvAlertWindow : public QvOverlayWindow
{
    Q_OBJECT

public:
    using QvOverlayWindow::QvOverlayWindow;

    [[nodiscard]] static std::unique_ptr<QvAlertWindow> initWithAlertView(QWidget *view, QWidget *parent)
    {
        return make<QvAlertWindow>(view, parent);
    }

    void setAlertWindowDelegate(QvAlertWindowDelegate *delegate) { _alertWindowDelegate = delegate; }
    [[nodiscard]] QvAlertWindowDelegate *alertWindowDelegate() const { return _alertWindowDelegate.get(); }

    void hide() override;

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
    [[nodiscard]] bool setsOutlineValues() const override { return true; }
    void backdropClicked() override;
    void report() override;

private:
    QvDelegatePointer<QvAlertWindowDelegate> _alertWindowDelegate;
};
