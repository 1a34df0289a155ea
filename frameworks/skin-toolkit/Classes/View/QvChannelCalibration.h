#pragma once
// One surround channel of the calibration dial: its identifier, its
// direction and limits (radians, in the dial's own coordinates), where it
// sits and its two drawing flags. The plug-in makes and shares the records;
// the dial places the circle and handle rectangles and changes the angle.
// Main thread.

#include <QRectF>
#include <QString>
#include <QVariant>

class QvChannelCalibration
{
public:
    QVariant mChannel;
    float mAngle = 0.0f;
    float mAngleMinimum = 0.0f;
    float mAngleMaximum = 0.0f;
    QRectF mPositionControlRect;
    QRectF mRadiusControlRect;
    QRectF mAngleControlRect;
    bool mShouldDrawTick = false;
    bool mCalibrated = false;

    // The channel, the angle, the three rectangles and the two flags, one per line.
    [[nodiscard]] QString description() const;
};
