#pragma once
// The manual calibration overlay of the device editors; when shown it makes itself key and its own first
// responder. Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvOverlayWindow.h"

class QvManualCalibrationWindowDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void qvManualCalibrationWindowDidDismiss() {}
};

class QvManualCalibrationWindow : public QvOverlayWindow
{
    Q_OBJECT

public:
    using QvOverlayWindow::QvOverlayWindow;

    [[nodiscard]] static std::unique_ptr<QvManualCalibrationWindow> initWithManualCalibrationView(QWidget *view, QWidget *parent)
    {
        return make<QvManualCalibrationWindow>(view, parent);
    }

    void setManualCalibrationWindowDelegate(QvManualCalibrationWindowDelegate *delegate) { _manualCalibrationWindowDelegate = delegate; }
    [[nodiscard]] QvManualCalibrationWindowDelegate *manualCalibrationWindowDelegate() const { return _manualCalibrationWindowDelegate.get(); }

    void hide() override;

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
    void didShow() override;
    void report() override;

private:
    QvDelegatePointer<QvManualCalibrationWindowDelegate> _manualCalibrationWindowDelegate;
};
