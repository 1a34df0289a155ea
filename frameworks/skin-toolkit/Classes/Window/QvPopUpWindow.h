#pragma once
// The pop-up overlay of the device editors: a click on its backdrop detaches it and reports; its content view
// takes every key equivalent. Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvOverlayWindow.h"

class QvPopUpWindowDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void qvPopUpWindowDidDismiss() {}
};

class QvPopUpWindow : public QvOverlayWindow
{
    Q_OBJECT

public:
    using QvOverlayWindow::QvOverlayWindow;

    [[nodiscard]] static std::unique_ptr<QvPopUpWindow> initWithCustomView(QWidget *view, QWidget *parent)
    {
        return make<QvPopUpWindow>(view, parent);
    }

    void setPopupWindowDelegate(QvPopUpWindowDelegate *delegate) { _popupWindowDelegate = delegate; }
    [[nodiscard]] QvPopUpWindowDelegate *popupWindowDelegate() const { return _popupWindowDelegate.get(); }

    void hide() override;
    void closePopUpWindow() { hide(); }
    [[nodiscard]] bool acceptsFirstResponder() const override { return true; }
    [[nodiscard]] bool canBecomeMainWindow() const override { return false; }

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
    [[nodiscard]] ContentKind contentKind() const override { return ContentKind::PopUp; }
    [[nodiscard]] bool setsOutlineValues() const override { return true; }
    void report() override;

private:
    QvDelegatePointer<QvPopUpWindowDelegate> _popupWindowDelegate;
};
