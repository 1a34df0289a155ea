#pragma once
// A sensitivity stage's cell: the info box picture ("sensitivity_infobox",
// its highlight form while active or pressed) under the platform's title;
// the cell's own image is not drawn. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvActivePictureButtonCell.h"

class QvSensitivityStageButtonCell : public QvActivePictureButtonCell
{
public:
    void drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *view) override;

protected:
    [[nodiscard]] const Pictures &pictures() const override;
};
