#pragma once
// The platform's colour well, as the skinned well needs it: a colour, the
// enabled state, and a click that opens a colour dialog whose choice
// becomes the well's colour (colorChanged()). It draws a plain swatch of
// its colour. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QColor>

class QvPlainColorWell : public QvView
{
    Q_OBJECT

public:
    explicit QvPlainColorWell(QWidget *parent = nullptr);
    ~QvPlainColorWell() override;

    [[nodiscard]] const QColor &color() const { return _color; }
    // Redraws.
    void setColor(const QColor &color);

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

signals:
    void colorChanged(const QColor &color);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QColor _color = Qt::white;
};
