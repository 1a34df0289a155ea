#pragma once
// The cloud paths of settings items: building them (and the list patterns
// that ask the cloud for a device's items), classifying them, and taking the
// device name and profile UUID out of them; and telling tier lists from
// lighting layers. Every path part and pattern is one constant here. Pure
// functions; any thread.
#include <QString>
#include <QVariant>

namespace qv::updater {

class QvSettingsXMLUtilities
{
public:
    static constexpr QChar kSeparator = u'\\';
    static constexpr char kDevices[] = "Devices";
    static constexpr char kProfiles[] = "Profiles";
    static constexpr char kRGBLayers[] = "RGBLayers";
    static constexpr char kCalibration[] = "Calibration";
    static constexpr char kMacros[] = "Macros";
    static constexpr char kInterDevice[] = "InterDevice";
    static constexpr char kCalibrationName[] = "CustomCalibration.xml";
    static constexpr char kItemExtension[] = ".xml";
    static constexpr QChar kWildcard = u'%';

    // xmlTypeFromPath
    static constexpr int kTypeProfiles = 0;
    static constexpr int kTypeRGBLayers = 1;
    static constexpr int kTypeMacros = 2;
    static constexpr int kTypeOther = -1;
    // typeOfRGBXML
    static constexpr int kTierList = 0;
    static constexpr int kLayer = 1;
    static constexpr int kNeither = -1;

    // Builders. A device name or UUID that is empty or holds the separator
    // or the wildcard would change what the path means or widen a pattern:
    // such a part gives an empty result, and nothing should be sent or
    // stored under it.
    static QString profilePath(const QString &device);
    static QString layerPath(const QString &device, const QString &profileUUID);
    static QString calibrationPath(const QString &device);
    static QString macroPath() { return QLatin1String(kMacros); }
    static QString interDevicePath() { return QLatin1String(kInterDevice); }
    // "<uuid>.xml"; empty for a refused UUID.
    static QString itemName(const QString &uuid);
    static QString calibrationName() { return QLatin1String(kCalibrationName); }
    // "%Devices\<device>\Profiles%": the device's profiles and, through the
    // trailing wildcard, their layers and tier lists.
    static QString profileListPattern(const QString &device);
    static QString calibrationListPattern(const QString &device);
    // True for a part that may go into a path.
    static bool isSafeComponent(const QString &part);

    // False for nothing, an empty string, list or map; true otherwise (a
    // number, even 0).
    static bool isValidObject(const QVariant &object);
    static int xmlTypeFromPath(const QVariant &path);
    // Component 1; null when there is none.
    static QString deviceNameFromXMLPath(const QVariant &path);
    // Component 3; null when there is none.
    static QString profileUUIDFromRGBLayerPath(const QVariant &path);
    // By the document's root element: "Tiers" a tier list, "RGBLayer" a
    // layer, anything else (or no document) neither.
    static int typeOfRGBXML(const QString &document);
};

} // namespace qv::updater
