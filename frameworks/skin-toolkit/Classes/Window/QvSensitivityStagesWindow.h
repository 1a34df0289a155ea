#pragma once
// The sensitivity stages overlay of the device editors. Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvOverlayWindow.h"

class QvSensitivityStagesWindowDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void qvQvSensitivityStagesWindowDidDismiss() {}
};

class QvSensitivityStagesWindow : public QvOverlayWindow
{
    Q_OBJECT

public:
    using QvOverlayWindow::QvOverlayWindow;

    [[nodiscard]] static std::unique_ptr<QvSensitivityStagesWindow> initWithSensitivityStagesView(QWidget *view, QWidget *parent)
    {
        return make<QvSensitivityStagesWindow>(view, parent);
    }

    void setSensitivityStagesWindowDelegate(QvSensitivityStagesWindowDelegate *delegate) { _sensitivityStagesWindowDelegate = delegate; }
    [[nodiscard]] QvSensitivityStagesWindowDelegate *sensitivityStagesWindowDelegate() const { return _sensitivityStagesWindowDelegate.get(); }

    void hide() override;

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
    void report() override;

private:
    QvDelegatePointer<QvSensitivityStagesWindowDelegate> _sensitivityStagesWindowDelegate;
};
