#pragma once
// The key-assignment balloon without a backdrop of its own: it is clear,
// and its layer draws nothing; the hosted view draws everything. Main
// thread.

#include "frameworks/skin-toolkit/Classes/Window/QvBindKeyPopUpWindow.h"

class QvAdvancedBindKeyPopUpWindow : public QvBindKeyPopUpWindow
{
    Q_OBJECT

public:
    using QvBindKeyPopUpWindow::QvBindKeyPopUpWindow;

    [[nodiscard]] static std::unique_ptr<QvAdvancedBindKeyPopUpWindow> initWithBindKeyPopUpView(QWidget *view,
                                                                                                QWidget *parent)
    {
        return make<QvAdvancedBindKeyPopUpWindow>(view, parent);
    }

    // Draws nothing.
    void drawLayer(QPainter &painter) { (void)painter; }

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override { return {}; }
    void drawRect(QPainter &painter, const QRectF &) override { drawLayer(painter); }
};
