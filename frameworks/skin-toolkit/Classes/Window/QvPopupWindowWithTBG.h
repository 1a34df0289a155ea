#pragma once
// The overlay of most of the configurator's prompts: its backdrop is an
// image of its own, backdrop clicks dismiss it only while enabled, it makes
// itself key when shown and swallows the Quit key equivalent while key.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvOverlayWindow.h"

#include <QImage>

class QvPopupWindowWithTBGDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void qvPopupWindowWithTBGDidDismiss() {}
};

class QvPopupWindowWithTBG : public QvOverlayWindow
{
    Q_OBJECT

public:
    using QvOverlayWindow::QvOverlayWindow;

    [[nodiscard]] static std::unique_ptr<QvPopupWindowWithTBG> initWithPopupTBGView(QWidget *view, QWidget *parent)
    {
        return make<QvPopupWindowWithTBG>(view, parent);
    }

    void setPoupWindowWithTBGDelegate(QvPopupWindowWithTBGDelegate *delegate) { _poupWindowWithTBGDelegate = delegate; }
    [[nodiscard]] QvPopupWindowWithTBGDelegate *poupWindowWithTBGDelegate() const
    {
        return _poupWindowWithTBGDelegate.get();
    }

    // The backdrop, stretched over the window; a null image draws the
    // flat fallback.
    void setWindowBackgroundImage(const QImage &image);
    [[nodiscard]] const QImage &windowBackgroundImage() const { return _windowBackgroundImage; }
    void setBackgroundClickEnabled(bool enabled) { _backgroundClickEnabled = enabled; }
    [[nodiscard]] bool backgroundClickEnabled() const { return _backgroundClickEnabled; }
    [[nodiscard]] bool isShowing() const { return _isShowing; }
    void setIsShowing(bool showing) { _isShowing = showing; }

    void show() override;
    void hide() override;
    bool performKeyEquivalent(QKeyEvent *event) override;

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
    void backdropClicked() override;
    void didShow() override;
    void report() override;

private:
    QvDelegatePointer<QvPopupWindowWithTBGDelegate> _poupWindowWithTBGDelegate;
    QImage _windowBackgroundImage;
    bool _backgroundClickEnabled = true;
};
