#pragma once
// The key-assignment balloon of the device editors' key-binding pages
// ("AssignedKeyPopUp"); when hidden it resigns and makes its parent key
// again. Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvBalloonWindow.h"

class QvBindKeyPopUpWindow : public QvBalloonWindow
{
    Q_OBJECT

public:
    using QvBalloonWindow::QvBalloonWindow;

    [[nodiscard]] static std::unique_ptr<QvBindKeyPopUpWindow> initWithBindKeyPopUpView(QWidget *view, QWidget *parent)
    {
        return make<QvBindKeyPopUpWindow>(view, parent);
    }

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
    void didHide() override;
};
