#pragma once
// A panel filled with one colour; with a border, a grey outline 3 points in
// from its left and bottom edges and 5 points in from its right and top
// edges, black within, so the colour shows only as a margin. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QColor>

class QvColoredView : public QvView
{
    Q_OBJECT

public:
    // Black, no border.
    explicit QvColoredView(QWidget *parent = nullptr);
    ~QvColoredView() override;

    void initWithFrameAndColor(const QRectF &frame, const QColor &color);

    [[nodiscard]] const QColor &color() const { return _color; }
    [[nodiscard]] bool hasBorder() const { return _hasBorder; }
    // The view is not redrawn by itself.
    void setHasBorder(bool hasBorder) { _hasBorder = hasBorder; }

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    QColor _color;
    bool _hasBorder = false;
};
