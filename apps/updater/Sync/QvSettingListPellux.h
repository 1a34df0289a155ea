#pragma once
// The settings-list side's readers of cloud documents: macros (also those
// kept as offline data), inter-device functions, calibration lists and
// profiles. The conversions are pure and need no object; any thread.
#include <QString>
#include <QVariantMap>

namespace qv::updater {

class QvSettingListPellux
{
public:
    // Without an "EventList" the result has no "event".
    [[nodiscard]] static QVariantMap parseXMLDataToMacroDict(const QString &xml);
    [[nodiscard]] static QVariantMap parseXMLDataToInterDeviceDict(const QString &xml);
    [[nodiscard]] static QVariantMap convertCalibrationXMLToDict(const QString &xml);
    [[nodiscard]] static QVariantMap convertProfileXMLToDict(const QString &xml);
    // A new name of "<UUID>.xml" gives the profile that UUID.
    [[nodiscard]] static QVariantMap convertProfileXMLToDict(const QString &xml, const QString &newName);
};

} // namespace qv::updater
