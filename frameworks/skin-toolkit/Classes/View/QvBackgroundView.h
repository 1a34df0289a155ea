#pragma once
// A view that fills its bounds with a background colour (none until one is
// set: it then draws nothing). Setting a colour equal to the current one
// changes nothing and asks for no repaint. Not opaque: what lies behind
// shows through a translucent colour. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QColor>

class QvBackgroundView : public QvView
{
    Q_OBJECT

public:
    explicit QvBackgroundView(QWidget *parent = nullptr);
    ~QvBackgroundView() override;

    [[nodiscard]] const QColor &background() const { return _background; }
    void setBackground(const QColor &background);
    [[nodiscard]] bool isOpaque() const { return false; }

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    QColor _background;
};
