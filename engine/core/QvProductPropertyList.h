#pragma once
// The device plug-ins' product property lists, as the engine reads them:
// where they are, the scan that turns them into registration requests, and
// the settings a product's device manager is created with. Main thread.

#include <QList>
#include <QString>
#include <QVariantMap>

namespace QvProductKey {
inline constexpr char defaultSettings[] = "Default Settings";
inline constexpr char deviceSettings[] = "DeviceSettings";
inline constexpr char productString[] = "ProductString";
inline constexpr char pid[] = "PID";
inline constexpr char dockPid[] = "DockPID";
inline constexpr char deviceType[] = "DeviceType";
inline constexpr char presetPatterns[] = "Preset Patterns";
inline constexpr char deviceConfiguration[] = "Device Configuration";
inline constexpr char platformUsed[] = "Platform Used";
inline constexpr char deviceInfo[] = "Device Info";
inline constexpr char specialEffects[] = "Special Effects";
inline constexpr char majorVersion[] = "MajorVersion";
inline constexpr char minorVersion[] = "MinorVersion";
inline constexpr char singleControlDeviceIllumination[] = "SingleControlDeviceIllumination";
inline constexpr char shouldScaleDPI[] = "ShouldScaleDPI";
inline constexpr char surfaceCalibrationVersion[] = "SurfaceCalibrationVersion";
inline constexpr char supportsVelmora1_0[] = "SupportsVelmora1_0";
inline constexpr char minDPI[] = "MinDPI";
} // namespace QvProductKey

// The keys of a registration request (FindQuorvikDevice:).
namespace QvRegistrationKey {
inline constexpr char defaultQvPlistPath[] = "DefaultQvPlistPath";
inline constexpr char productID[] = "ProductID";
inline constexpr char productName[] = "ProductName";
inline constexpr char dockID[] = "DockID";
} // namespace QvRegistrationKey

class QvProductPropertyList
{
public:
    static constexpr quint16 kDefaultPlatform = 0x2500;
    static constexpr quint16 kHeadsetPlatform = 0xC000;

    // "Quorvik/PlugIns" under the user's application support folder.
    [[nodiscard]] static QString pluginsFolder();
    // "<folder>/<name>Configurator.bundle/Contents/Resources/<name>.plist"
    [[nodiscard]] static QString productListPath(const QString &folderPath, const QString &name);
    // Whether a path names a file inside the plug-ins folder.
    [[nodiscard]] static bool isInPluginsFolder(const QString &path);

    // One request {"DefaultQvPlistPath", "ProductID", "ProductName",
    // optional "DockID"} per plug-in folder that holds a readable product
    // list, in folder-name order. Hidden entries, packages and plain files
    // are skipped; a list without "PID" gives a request without "ProductID".
    [[nodiscard]] static QList<QVariantMap> registrationRequests();

    // The whole list; empty when the file cannot be read as a dictionary.
    [[nodiscard]] static QVariantMap read(const QString &path);

    // What a product's manager is created with: "Default Settings",
    // "Preset Patterns" (when present), "Device Configuration" (the list's
    // own, else the engine's fallback, on platform 0xC000 for a headset) and
    // "Special Effects" (from "Device Info", when present).
    [[nodiscard]] static QVariantMap managerSettings(const QVariantMap &productList);

    // The engine's own application property list (a built-in resource).
    [[nodiscard]] static QVariantMap engineApplicationPropertyList();
};
