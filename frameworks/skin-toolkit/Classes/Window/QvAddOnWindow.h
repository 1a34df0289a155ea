#pragma once
// The add-on overlay of the device editors. Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvOverlayWindow.h"

class QvAddOnWindowwDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void qvAddOnWindowDidDismiss() {}
};

class QvAddOnWindow : public QvOverlayWindow
{
    Q_OBJECT

public:
    using QvOverlayWindow::QvOverlayWindow;

    [[nodiscard]] static std::unique_ptr<QvAddOnWindow> initWithAddOnView(QWidget *view, QWidget *parent)
    {
        return make<QvAddOnWindow>(view, parent);
    }

    void setAddOnWindowDelegate(QvAddOnWindowwDelegate *delegate) { _addOnWindowDelegate = delegate; }
    [[nodiscard]] QvAddOnWindowwDelegate *addOnWindowDelegate() const { return _addOnWindowDelegate.get(); }

    void hide() override;

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
    void report() override;

private:
    QvDelegatePointer<QvAddOnWindowwDelegate> _addOnWindowDelegate;
};
