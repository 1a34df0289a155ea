#pragma once
// The large pop-up overlay of the device editors; it reports the same message as QvPopUpWindow and keeps whether
// it is showing. Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvOverlayWindow.h"

class QvBigPopUpWindowDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void qvPopUpWindowDidDismiss() {}
};

class QvBigPopUpWindow : public QvOverlayWindow
{
    Q_OBJECT

public:
    using QvOverlayWindow::QvOverlayWindow;

    [[nodiscard]] static std::unique_ptr<QvBigPopUpWindow> initWithCustomView(QWidget *view, QWidget *parent)
    {
        return make<QvBigPopUpWindow>(view, parent);
    }

    void setPopupWindowDelegate(QvBigPopUpWindowDelegate *delegate) { _popupWindowDelegate = delegate; }
    [[nodiscard]] QvBigPopUpWindowDelegate *popupWindowDelegate() const { return _popupWindowDelegate.get(); }

    void show() override;
    void hide() override;
    void closePopUpWindow() { hide(); }
    [[nodiscard]] bool acceptsFirstResponder() const override { return true; }
    [[nodiscard]] bool canBecomeMainWindow() const override { return false; }
    [[nodiscard]] bool isShowing() const { return _isShowing; }
    void setIsShowing(bool showing) { _isShowing = showing; }

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
    [[nodiscard]] ContentKind contentKind() const override { return ContentKind::PopUp; }
    [[nodiscard]] bool setsOutlineValues() const override { return true; }
    void backdropClicked() override;
    void report() override;

private:
    QvDelegatePointer<QvBigPopUpWindowDelegate> _popupWindowDelegate;
};
