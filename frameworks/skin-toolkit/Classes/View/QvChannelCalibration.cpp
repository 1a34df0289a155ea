#include "frameworks/skin-toolkit/Classes/View/QvChannelCalibration.h"

namespace {

QString rectText(const QRectF &r)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

QString QvChannelCalibration::description() const
{
    return QStringList {
        QStringLiteral("mChannel: %1").arg(mChannel.toString()),
        QStringLiteral("mAngle: %1").arg(mAngle),
        QStringLiteral("mPositionControlRect: %1").arg(rectText(mPositionControlRect)),
        QStringLiteral("mRadiusControlRect: %1").arg(rectText(mRadiusControlRect)),
        QStringLiteral("mAngleControlRect: %1").arg(rectText(mAngleControlRect)),
        QStringLiteral("mShouldDrawTick: %1").arg(mShouldDrawTick ? "YES" : "NO"),
        QStringLiteral("mCalibrated: %1").arg(mCalibrated ? "YES" : "NO"),
    }.join(u'\n');
}
