#pragma once
// The cell of a hot-spot key: over the device picture it draws the key's
// hover image, its highlight fill or pattern marking, and its selection
// outline, in the key's own shape (chosen by the cell's identifier), from
// the flags of the QvTransparentButton it draws in. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainButtonCell.h"

class QvTransparentKeyButtonCell : public QvPlainButtonCell
{
public:
    // Plain construction loads no hover images; the named initialisers do.
    QvTransparentKeyButtonCell &initTextCell(const QString &title);
    QvTransparentKeyButtonCell &initImageCell(const QvSkinImage &image);
    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] const QvSkinImage &keyHoverImage() const { return _keyHoverImage; }
    [[nodiscard]] const QvSkinImage &keyHoverDisabledImage() const { return _keyHoverDisabledImage; }

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *view) override;

private:
    void loadHoverImages();

    QvSkinImage _keyHoverImage;
    QvSkinImage _keyHoverDisabledImage;
};
