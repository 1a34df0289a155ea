#pragma once
// A toolbar strip filled with one colour: device white 0.2 when made in
// code, the given colour with initWithFrameAndColor(), and no colour (it
// draws nothing) when a nib makes it. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QColor>

class QvToolbarView : public QvView
{
    Q_OBJECT

public:
    explicit QvToolbarView(QWidget *parent = nullptr);
    ~QvToolbarView() override;

    void initWithFrameAndColor(const QRectF &frame, const QColor &color);
    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] const QColor &color() const { return _color; }

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    QColor _color;
};
