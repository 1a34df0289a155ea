#pragma once
// A mouse mat's thumbnail cell: the "prod_thumbnail" picture (its "ON" form
// while active or pressed) under a centred title in Titillium-Regular 15,
// white while enabled and grey while disabled. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvActivePictureButtonCell.h"

class QvMatThumbnailButtonCell : public QvActivePictureButtonCell
{
public:
    [[nodiscard]] QvTextAttributes textAttributes() const override;
    [[nodiscard]] QColor interiorColor() const override;

protected:
    [[nodiscard]] const Pictures &pictures() const override;
};
