#pragma once
// The mouse mat overlay of the device editors; it makes itself key when shown. Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvOverlayWindow.h"

class QvMouseMatWindowDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void qvMouseMatWindowDidDismiss() {}
};

class QvMouseMatWindow : public QvOverlayWindow
{
    Q_OBJECT

public:
    using QvOverlayWindow::QvOverlayWindow;

    [[nodiscard]] static std::unique_ptr<QvMouseMatWindow> initWithMouseMatView(QWidget *view, QWidget *parent)
    {
        return make<QvMouseMatWindow>(view, parent);
    }

    void setMouseMatWindowDelegate(QvMouseMatWindowDelegate *delegate) { _mouseMatWindowDelegate = delegate; }
    [[nodiscard]] QvMouseMatWindowDelegate *mouseMatWindowDelegate() const { return _mouseMatWindowDelegate.get(); }

    void hide() override;

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
    void didShow() override;
    void report() override;

private:
    QvDelegatePointer<QvMouseMatWindowDelegate> _mouseMatWindowDelegate;
};
