#pragma once
// The key-assignment balloon with a backdrop image of its own, given at
// creation or later; without one it draws the flat fallback. When hidden
// it resigns and makes its parent key again. Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvBalloonWindow.h"

#include <QImage>

class QvBindKeyWithBackgroundPopupWindow : public QvBalloonWindow
{
    Q_OBJECT

public:
    using QvBalloonWindow::QvBalloonWindow;

    [[nodiscard]] static std::unique_ptr<QvBindKeyWithBackgroundPopupWindow>
    initWithBindKeyPopUpView(QWidget *view, QWidget *parent, const QImage &backgroundImage = {});

    void setWindowBackgroundImage(const QImage &image);
    [[nodiscard]] const QImage &windowBackgroundImage() const { return _windowBackgroundImage; }

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
    void didHide() override;

private:
    QImage _windowBackgroundImage;
};
