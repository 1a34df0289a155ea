#include "frameworks/skin-toolkit/Classes/Slider/QvTickRecordingSliderCell.h"

QvTickRecordingSliderCell::QvTickRecordingSliderCell()
{
    setControlSize(0);
    setTickMarkPosition(QvTickMarkPosition::Above);
}

QRectF QvTickRecordingSliderCell::rectOfTickMarkAtIndex(int index) const
{
    _currentTickRect = QvPlainSliderCell::rectOfTickMarkAtIndex(index);
    return {};
}
