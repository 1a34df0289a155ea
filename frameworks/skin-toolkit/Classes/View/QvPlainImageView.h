#pragma once
// The platform's image view, as the flashing view needs it: an image drawn
// centred and scaled down proportionally to fit (never up). Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QImage>

class QvPlainImageView : public QvView
{
    Q_OBJECT

public:
    explicit QvPlainImageView(QWidget *parent = nullptr);
    ~QvPlainImageView() override;

    [[nodiscard]] const QImage &image() const { return _image; }
    // Redraws.
    void setImage(const QImage &image);

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    QImage _image;
};
