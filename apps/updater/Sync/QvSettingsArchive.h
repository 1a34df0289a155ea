#pragma once
// The settings archive: a zip file of a device's profiles (with their
// lighting layers and tier lists) and the macros they use, as settings
// documents in the folders "Macros", "Profiles" and
// "Profiles/<profile>/RGBLayers". The export writes one from the store; the
// import checks a whole archive before it stores anything of it, then
// converts its items for the target device, stores them and applies the
// lighting rules of imports.
//
// An archive comes from outside: it is copied into a private working folder
// of this request (removed when the request ends, whatever happens) and
// unpacked there only through the checked archive class; an archive whose
// entries are unsafe, beyond the bounds, out of layout order or unreadable
// is refused whole, with a reason. The paths of a request come from another
// process and are taken only as absolute local paths without "..".
// Main thread; every call blocks.
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace qv::updater {

class QvCoreDataController;
class QvDeviceInfo;
class QvDevicePluginsPlistUtilities;
class QvImportStore;
class QvMigrationService;

class QvSettingsArchive
{
public:
    static constexpr char kExtension[] = "QuorvikVelmora";

    // The limits an archive must keep; read from the updater's settings
    // ("SettingsArchiveMaxEntries", "SettingsArchiveMaxUnpackedBytes",
    // "SettingsArchiveMaxFileBytes"), these values where unset.
    struct Bounds
    {
        qint64 maxEntries = 1000;
        qint64 maxUnpackedBytes = qint64(64) * 1024 * 1024;
        qint64 maxFileBytes = qint64(64) * 1024 * 1024;
        [[nodiscard]] static Bounds fromSettings();
    };

    struct Outcome
    {
        Outcome(bool done, QString why = {}, QString file = {})
            : ok(done), reason(std::move(why)), path(std::move(file))
        {
        }
        bool ok = false;
        QString reason; // why it was refused; empty on success
        QString path;   // the archive written or read
        // The device's store name, and what the export wrote or the import stored.
        QString device;
        int profiles = 0;
        int macros = 0;
    };

    struct Parts
    {
        QvCoreDataController &store;
        QvMigrationService &migration;
        const QvDeviceInfo &devices;
        const QvDevicePluginsPlistUtilities &plugins;
        QvImportStore &sink;
        Bounds bounds;
    };

    explicit QvSettingsArchive(Parts parts) : _parts(parts) {}

    // {"PID", "ExportSettingsPath", "ExportProfileList", "ExportMacroList"}.
    Outcome exportSettingsToFile(const QVariantMap &request);
    // {"ImportSettingsPath", "ImportToDevicePID", ...}: ok only when every
    // item chosen was stored.
    Outcome importSettingsFromFile(const QVariantMap &request);
    // A layer archive into the target's active profile (no flow calls it).
    Outcome importRGBLayersFromFile(const QVariantMap &request, const QString &activeProfile);
    // Layer items ({"Data": document, "Path", "Name"}) into the profile: a
    // layer whose UUID the profile holds gets a new one, and the new layers
    // go on top of the profile's first tier list. The number refused.
    int migrateRGBLayerDict(const QVariantList &items, const QString &profile, const QString &product);

    // The UUID of the first tier list of the folder, in listing order; null
    // when none or the folder cannot be listed.
    [[nodiscard]] static QString findTierFileNameFromRGBLayerDirectory(const QString &folder);
    // A path of a request (percent escapes and "file://" removed); none
    // unless it is absolute and has no ".." component.
    [[nodiscard]] static std::optional<QString> requestPath(const QVariant &value);
    // The data without assignments that start a program or open a location.
    [[nodiscard]] static QVariantMap withoutProgramAssignments(const QVariantMap &data);

private:
    // An import request's archive, unpacked for the receiving device.
    struct Unpacked
    {
        QString path;
        QString targetId;
        QString targetName;
        QString folder;
        QStringList entries;
    };
    // Resolves the request's archive path and receiving device (refused as
    // `unknownTarget` when the device is not known or `targetAccepted` is
    // false), unpacks the archive into a private working folder and hands it
    // to `use`; the refusal when a step fails. The folder goes when `use`
    // returns.
    Outcome withUnpackedArchive(const QVariantMap &request, bool targetAccepted, const QString &unknownTarget,
                                const std::function<Outcome(const Unpacked &)> &use) const;
    // The archive copied into the working folder, checked and unpacked.
    std::optional<QString> unpack(const QString &archive, const QString &workingFolder, QStringList *entries,
                                  QString *reason) const;
    Outcome importUnpacked(const QString &folder, const QStringList &entries, const QString &targetId,
                           const QString &targetName);

    Parts _parts;
};

} // namespace qv::updater
