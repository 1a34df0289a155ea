#pragma once
// A view that shows a picture of its own stretched over the drawn rectangle
// (nothing until one is set). A click on it ends any text editing in its
// window and goes no further. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QImage>

class QvViewWithBackgroundImage : public QvView
{
    Q_OBJECT

public:
    explicit QvViewWithBackgroundImage(QWidget *parent = nullptr);
    ~QvViewWithBackgroundImage() override;

    // Keeps a copy and redraws.
    void setBackgroundImage(const QImage &image);
    [[nodiscard]] const QImage &backgroundImage() const { return _backgroundImage; }

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage _backgroundImage;
};
