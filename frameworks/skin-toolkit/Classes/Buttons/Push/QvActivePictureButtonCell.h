#pragma once
// What the sensitivity-stage and mat-thumbnail cells share: an active flag,
// and a picture stretched over the frame (its highlight form while active or
// pressed) under the title, with no bezel. Each class gives its pictures.
// Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainButtonCell.h"

class QvActivePictureButtonCell : public QvPlainButtonCell
{
public:
    QvActivePictureButtonCell();

    [[nodiscard]] bool isActive() const { return _isActive; }
    void setIsActive(bool active) { _isActive = active; }

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;

protected:
    struct Pictures
    {
        QvSkinImage normal;
        QvSkinImage highlight;
    };
    [[nodiscard]] virtual const Pictures &pictures() const = 0;
    [[nodiscard]] static Pictures load(const char *normal, const char *highlight, QvImageRole normalRole,
                                       QvImageRole highlightRole);

private:
    bool _isActive = false;
};
