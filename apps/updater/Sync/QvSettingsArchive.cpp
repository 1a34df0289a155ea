#include "apps/updater/Sync/QvSettingsArchive.h"

#include "apps/updater/Documents/QvMacroDocument.h"
#include "apps/updater/Documents/QvProfileDocument.h"
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/QvDevicePluginsPlistUtilities.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/Sync/QvImportLighting.h"
#include "apps/updater/Sync/QvImportStore.h"
#include "apps/updater/Sync/QvMigrationService.h"
#include "apps/updater/UtilityClasses/QvSettingsXMLUtilities.h"
#include "apps/updater/UtilityClasses/QvStringUUID.h"
#include "engine/storage/layerdoc/QvLayerFileName.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QUrl>

#include <sys/stat.h>

namespace qv::updater {

Q_LOGGING_CATEGORY(lcSettingsArchive, "qv.updater.archive")

namespace {

const QString kMacros = QStringLiteral("Macros");
const QString kProfiles = QStringLiteral("Profiles");
const QString kRGBLayers = QStringLiteral("RGBLayers");
const QString kData = QStringLiteral("Data");
const QString kName = QStringLiteral("Name");
const QString kPath = QStringLiteral("Path");
const QString kUUID = QStringLiteral("UUID");
const QString kOdlName = QStringLiteral("odlname");
const QString kContents = QStringLiteral("Contents");
const QString kXml = QStringLiteral(".xml");
const QString kCustom = QStringLiteral("CUSTOM");
const QString kEffect = QStringLiteral("Effect");
const QString kLEDEffectList = QStringLiteral("LEDEffectList");
const QString kProgramKeys[] = {QStringLiteral("Exe"), QStringLiteral("Path"), QStringLiteral("BundleID"),
                                QStringLiteral("URL")};

// Removes the folder and everything in it when the request ends.
class WorkingFolder
{
public:
    WorkingFolder() : _path(qv::Paths::makeWorkingFolder(QStringLiteral("qvupdater-"))) {}
    ~WorkingFolder()
    {
        if (!_path.isEmpty())
            QDir(_path).removeRecursively();
    }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;
    [[nodiscard]] const QString &path() const { return _path; }

private:
    QString _path;
};

QvSettingsArchive::Outcome refused(const QString &reason, const QString &path = {})
{
    qCWarning(lcSettingsArchive).noquote() << "settings archive refused:" << reason << path;
    return {false, reason, path};
}

// The kind of the path itself, links not followed.
enum class Kind { Missing, Regular, Folder, Other };
Kind kindOf(const QString &path, qint64 *size = nullptr)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return Kind::Missing;
    if (size)
        *size = qint64(info.st_size);
    if (S_ISREG(info.st_mode))
        return Kind::Regular;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    return Kind::Other;
}

QString withoutXml(QString name)
{
    if (name.endsWith(kXml))
        name.chop(kXml.size());
    return name;
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString decimalText(const QVariant &value)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? QString::number(number) : QString();
}

// Writes the document unless it is empty; false when nothing was written.
bool writeDocument(const QString &path, const QByteArray &document)
{
    if (document.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(document);
    return file.commit();
}

QString statusText(qv::ZipArchive::Status status)
{
    switch (status) {
    case qv::ZipArchive::Status::Ok: return QStringLiteral("done");
    case qv::ZipArchive::Status::CannotOpen: return QStringLiteral("the file is not a zip archive");
    case qv::ZipArchive::Status::UnsafeEntry: return QStringLiteral("the archive holds an unsafe entry");
    case qv::ZipArchive::Status::Unsupported: return QStringLiteral("the archive holds an entry that cannot be read");
    case qv::ZipArchive::Status::ReadFailed: return QStringLiteral("an entry of the archive did not read in full");
    case qv::ZipArchive::Status::WriteFailed: return QStringLiteral("a file could not be written");
    case qv::ZipArchive::Status::NothingToWrite: return QStringLiteral("there is nothing to write");
    }
    return {};
}

bool isUnsafeName(const QString &name)
{
    if (name.startsWith(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return true;
    const QStringList parts = name.split(u'/', Qt::SkipEmptyParts);
    return parts.contains(QStringLiteral("..")) || parts.isEmpty();
}

// Where one entry of the layout belongs.
struct LayoutEntry
{
    enum Kind { Macro, Profile, Lighting, Other } kind = Other;
    QString profileFolder; // Lighting: the profile folder's name
    QString fileName;
};

LayoutEntry layoutOf(const QString &entry)
{
    const QStringList parts = entry.split(u'/', Qt::SkipEmptyParts);
    LayoutEntry out;
    if (parts.isEmpty() || !parts.last().endsWith(kXml) || parts.last().endsWith(QStringLiteral(".DS_Store")))
        return out;
    out.fileName = parts.last();
    if (parts.size() == 2 && parts.at(0) == kMacros)
        out.kind = LayoutEntry::Macro;
    else if (parts.size() == 2 && parts.at(0) == kProfiles)
        out.kind = LayoutEntry::Profile;
    else if (parts.size() == 4 && parts.at(0) == kProfiles && parts.at(2) == kRGBLayers) {
        out.kind = LayoutEntry::Lighting;
        out.profileFolder = parts.at(1);
    }
    return out;
}

QString capitalised(QString type)
{
    if (!type.isEmpty())
        type[0] = type.at(0).toUpper();
    return type;
}

QVariantMap withoutProgramAssignmentsIn(const QVariantMap &map);

QVariantList withoutProgramAssignmentsIn(const QVariantList &list)
{
    QVariantList kept;
    for (const QVariant &value : list) {
        if (value.typeId() == QMetaType::QVariantMap) {
            const QVariantMap item = value.toMap();
            bool program = false;
            for (const QString &key : kProgramKeys)
                program |= !item.value(key).toString().isEmpty();
            if (!program)
                kept.append(withoutProgramAssignmentsIn(item));
        } else if (value.typeId() == QMetaType::QVariantList) {
            kept.append(QVariant(withoutProgramAssignmentsIn(value.toList())));
        } else {
            kept.append(value);
        }
    }
    return kept;
}

QVariantMap withoutProgramAssignmentsIn(const QVariantMap &map)
{
    QVariantMap out = map;
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (it.value().typeId() == QMetaType::QVariantMap)
            it.value() = withoutProgramAssignmentsIn(it.value().toMap());
        else if (it.value().typeId() == QMetaType::QVariantList)
            it.value() = withoutProgramAssignmentsIn(it.value().toList());
    }
    return out;
}

// Every converted item with its data cleared of program assignments.
QVariantMap withoutProgramAssignmentsInItems(const QVariantMap &items)
{
    QVariantMap out;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        QVariantMap item = it.value().toMap();
        item.insert(kData, QvSettingsArchive::withoutProgramAssignments(item.value(kData).toMap()));
        out.insert(it.key(), item);
    }
    return out;
}

} // namespace

QvSettingsArchive::Bounds QvSettingsArchive::Bounds::fromSettings()
{
    Bounds bounds;
    const qv::UserDefaults defaults{QLatin1String(constants::kDefaultsDomain)};
    const auto read = [&](const char *key, qint64 &into) {
        bool ok = false;
        const qint64 value = defaults.value(QLatin1String(key)).toLongLong(&ok);
        if (ok && value > 0)
            into = value;
    };
    read("SettingsArchiveMaxEntries", bounds.maxEntries);
    read("SettingsArchiveMaxUnpackedBytes", bounds.maxUnpackedBytes);
    read("SettingsArchiveMaxFileBytes", bounds.maxFileBytes);
    return bounds;
}

std::optional<QString> QvSettingsArchive::requestPath(const QVariant &value)
{
    QString path = QUrl::fromPercentEncoding(value.toString().toUtf8());
    path.remove(QStringLiteral("file://"));
    if (path.startsWith(QStringLiteral("file:")))
        path.remove(0, 5);
    if (path.isEmpty() || path.contains(QChar(0)) || !path.startsWith(u'/'))
        return std::nullopt;
    if (path.split(u'/', Qt::SkipEmptyParts).contains(QStringLiteral("..")))
        return std::nullopt;
    return QDir::cleanPath(path);
}

QVariantMap QvSettingsArchive::withoutProgramAssignments(const QVariantMap &data)
{
    return withoutProgramAssignmentsIn(data);
}

QString QvSettingsArchive::findTierFileNameFromRGBLayerDirectory(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists())
        return {};
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        if (QvSettingsXMLUtilities::typeOfRGBXML(readText(dir.filePath(name))) == QvSettingsXMLUtilities::kTierList)
            return QFileInfo(name).completeBaseName();
    }
    return {};
}

QvSettingsArchive::Outcome QvSettingsArchive::exportSettingsToFile(const QVariantMap &request)
{
    const QString product = _parts.migration.getSupportedProductNameForPID(decimalText(request.value("PID")));
    const std::optional<QString> chosen = requestPath(request.value(QStringLiteral("ExportSettingsPath")));
    if (product.isEmpty())
        return refused(QStringLiteral("the device is not known"));
    if (!chosen)
        return refused(QStringLiteral("the archive path is not an absolute local path"));
    const QFileInfo chosenInfo(*chosen);
    const QString name = chosenInfo.completeBaseName().isEmpty() ? chosenInfo.fileName() : chosenInfo.completeBaseName();
    const QString folder = chosenInfo.path();
    if (name.isEmpty() || name.startsWith(u'.'))
        return refused(QStringLiteral("the archive has no name"), *chosen);
    if (!QFileInfo(folder).isDir())
        return refused(QStringLiteral("the archive's folder does not exist"), folder);
    const QString target = QStringLiteral("%1/%2.%3").arg(folder, name, QLatin1String(kExtension));
    if (const Kind kind = kindOf(target); kind != Kind::Missing && kind != Kind::Regular)
        return refused(QStringLiteral("something other than a file is in the archive's place"), target);

    WorkingFolder working;
    if (working.path().isEmpty())
        return refused(QStringLiteral("no private working folder"));
    const QString staged = working.path() + QStringLiteral("/settings");
    if (!QDir().mkpath(staged + u'/' + kProfiles) || !QDir().mkpath(staged + u'/' + kMacros))
        return refused(QStringLiteral("the working folder could not be written"));

    QStringList profiles;
    for (const QVariant &entry : request.value(QStringLiteral("ExportProfileList")).toList()) {
        const QString uuid = entry.toMap().value(QStringLiteral("ProfileID")).toString();
        if (!qv::QvLayerFileName::isUUIDFileName(uuid))
            continue;
        const QVariantMap profile = _parts.store.getProfileUUID(uuid, product);
        if (profile.isEmpty())
            continue;
        profiles.append(uuid);
        (void)writeDocument(QStringLiteral("%1/%2/%3.xml").arg(staged, kProfiles, uuid),
                            QvCoreDataController::createXMLDataForProfileDict(
                                QvCoreDataController::fixedProfileDictWithOriginal(profile)));
        const QString lights = QStringLiteral("%1/%2/%3/%4").arg(staged, kProfiles, uuid, kRGBLayers);
        for (const QVariant &value : _parts.store.getRGBLayersWithProfileUUID(uuid, product)) {
            const QVariantMap layer = value.toMap();
            const QString layerId = layer.value(QStringLiteral("uuid")).toString();
            if (!qv::QvLayerFileName::isUUIDFileName(layerId) || !QDir().mkpath(lights))
                continue;
            (void)writeDocument(QStringLiteral("%1/%2.xml").arg(lights, layerId),
                                QvCoreDataController::createXMLDataForRGBLayer(layer));
        }
        const QVariantList tierLists = _parts.store.getRGBTierListsForProfile(uuid, product);
        if (tierLists.isEmpty())
            continue;
        QVariantMap tiers = tierLists.first().toMap();
        const QVariantMap info = _parts.devices.infoForPID(request.value(QStringLiteral("PID")).toLongLong());
        if (!info.isEmpty()) {
            if (info.contains(QStringLiteral("bPID"))) {
                const qint64 basePid = info.value(QStringLiteral("bPID")).toLongLong();
                tiers.insert(QStringLiteral("PID"), basePid);
                const QString version = _parts.plugins.tierXMLVersionForPid(basePid);
                if (!version.isEmpty())
                    tiers.insert(QStringLiteral("Version"), version);
            }
            if (info.contains(QStringLiteral("type")))
                tiers.insert(QStringLiteral("DeviceType"), info.value(QStringLiteral("type")).toString().toUpper());
        }
        QString tierId = tiers.value(QStringLiteral("uuid")).toString();
        if (tierId.isEmpty())
            tierId = QvStringUUID::UUIDString();
        if (qv::QvLayerFileName::isUUIDFileName(tierId) && QDir().mkpath(lights))
            (void)writeDocument(QStringLiteral("%1/%2.xml").arg(lights, tierId),
                                QvCoreDataController::createXMLDataForTierList(tiers));
    }

    int macrosWritten = 0;
    QStringList macros;
    for (const QVariant &entry : request.value(QStringLiteral("ExportMacroList")).toList())
        macros.append(entry.toMap().value(QStringLiteral("macroID")).toString());
    if (!profiles.isEmpty())
        for (const QString &uuid : _parts.store.getMacrosConnectedWithProfiles(profiles, product))
            if (!macros.contains(uuid))
                macros.append(uuid);
    for (const QString &uuid : std::as_const(macros)) {
        if (!qv::QvLayerFileName::isUUIDFileName(uuid))
            continue;
        const QVariantMap macro = _parts.store.getMacroUUID(uuid);
        if (!macro.isEmpty())
            macrosWritten += writeDocument(QStringLiteral("%1/%2/%3.xml").arg(staged, kMacros, uuid),
                                           QvCoreDataController::createXMLDataForMacro(macro));
    }
    // An archive without any of the chosen items would only mislead.
    if (profiles.isEmpty() && macrosWritten == 0)
        return refused(QStringLiteral("none of the chosen profiles and macros is in the store"), target);

    // A new file beside the old archive, renamed over it once complete, so
    // nothing of an earlier export stays in it.
    const QString fresh =
        QStringLiteral("%1/.%2.%3.%4").arg(folder, name, QLatin1String(kExtension), QvStringUUID::UUIDString());
    const qv::ZipArchive::Result zipped =
        qv::ZipArchive::create(fresh, staged, {kMacros, kProfiles}, {QStringLiteral("*.DS_Store")});
    if (!zipped.ok()) {
        QFile::remove(fresh);
        return refused(statusText(zipped.status), target);
    }
    if (const Kind kind = kindOf(target); (kind != Kind::Missing && kind != Kind::Regular)
                                          || ::rename(QFile::encodeName(fresh).constData(),
                                                      QFile::encodeName(target).constData())
                                                 != 0) {
        QFile::remove(fresh);
        return refused(QStringLiteral("the archive could not be put in place"), target);
    }
    Outcome done {true, {}, target};
    done.device = product;
    done.profiles = int(profiles.size());
    done.macros = macrosWritten;
    return done;
}

std::optional<QString> QvSettingsArchive::unpack(const QString &archive, const QString &workingFolder,
                                                 QStringList *entries, QString *reason) const
{
    const Bounds &bounds = _parts.bounds;
    qint64 size = 0;
    if (kindOf(archive, &size) != Kind::Regular) {
        *reason = QStringLiteral("the archive is not a regular file");
        return std::nullopt;
    }
    if (size > bounds.maxFileBytes) {
        *reason = QStringLiteral("the archive is larger than %1 bytes").arg(bounds.maxFileBytes);
        return std::nullopt;
    }
    // The copy is what is checked and unpacked, so the file cannot change
    // between the two.
    const QString copy = workingFolder + QStringLiteral("/archive.zip");
    if (!QFile::copy(archive, copy) || kindOf(copy, &size) != Kind::Regular || size > bounds.maxFileBytes) {
        *reason = QStringLiteral("the archive could not be copied");
        return std::nullopt;
    }
    QList<qv::ZipArchive::Entry> listed;
    if (const qv::ZipArchive::Result result = qv::ZipArchive::list(copy, &listed); !result.ok()) {
        *reason = statusText(result.status);
        return std::nullopt;
    }
    if (listed.size() > bounds.maxEntries) {
        *reason = QStringLiteral("the archive holds more than %1 entries").arg(bounds.maxEntries);
        return std::nullopt;
    }
    qint64 total = 0;
    for (const qv::ZipArchive::Entry &entry : std::as_const(listed)) {
        if (entry.kind == qv::ZipArchive::EntryKind::Link || entry.kind == qv::ZipArchive::EntryKind::Special) {
            *reason = QStringLiteral("the archive holds a link or special entry: %1").arg(entry.name);
            return std::nullopt;
        }
        if (isUnsafeName(entry.name)) {
            *reason = QStringLiteral("the archive holds an unsafe entry name: %1").arg(entry.name);
            return std::nullopt;
        }
        total += std::max<qint64>(entry.size, 0);
        if (total > bounds.maxUnpackedBytes) {
            *reason = QStringLiteral("the archive unpacks to more than %1 bytes").arg(bounds.maxUnpackedBytes);
            return std::nullopt;
        }
        if (entry.kind == qv::ZipArchive::EntryKind::File)
            entries->append(entry.name);
    }
    const QString folder = workingFolder + QStringLiteral("/unpacked");
    if (const qv::ZipArchive::Result result = qv::ZipArchive::extract(copy, folder); !result.ok()) {
        *reason = QStringLiteral("%1: %2").arg(statusText(result.status), result.detail);
        return std::nullopt;
    }
    return folder;
}

QvSettingsArchive::Outcome QvSettingsArchive::withUnpackedArchive(
    const QVariantMap &request, bool targetAccepted, const QString &unknownTarget,
    const std::function<Outcome(const Unpacked &)> &use) const
{
    const std::optional<QString> path = requestPath(request.value(QStringLiteral("ImportSettingsPath")));
    Unpacked archive;
    archive.targetId = decimalText(request.value(QStringLiteral("ImportToDevicePID")));
    archive.targetName = _parts.migration.getSupportedProductNameForPID(archive.targetId);
    if (!path)
        return refused(QStringLiteral("the archive path is not an absolute local path"));
    archive.path = *path;
    if (archive.targetName.isEmpty() || !targetAccepted)
        return refused(unknownTarget, archive.path);
    WorkingFolder working;
    if (working.path().isEmpty())
        return refused(QStringLiteral("no private working folder"), archive.path);
    QString reason;
    const std::optional<QString> folder = unpack(archive.path, working.path(), &archive.entries, &reason);
    if (!folder)
        return refused(reason, archive.path);
    archive.folder = *folder;
    return use(archive);
}

QvSettingsArchive::Outcome QvSettingsArchive::importSettingsFromFile(const QVariantMap &request)
{
    return withUnpackedArchive(request, true, QStringLiteral("the receiving device is not known"),
                               [this](const Unpacked &archive) {
                                   Outcome outcome = importUnpacked(archive.folder, archive.entries,
                                                                    archive.targetId, archive.targetName);
                                   outcome.path = archive.path;
                                   outcome.device = archive.targetName;
                                   if (!outcome.ok)
                                       qCWarning(lcSettingsArchive).noquote()
                                           << "settings archive import:" << outcome.reason << archive.path;
                                   return outcome;
                               });
}

QvSettingsArchive::Outcome QvSettingsArchive::importUnpacked(const QString &folder, const QStringList &entries, const QString &targetId,
                                                             const QString &targetName)
{
    // The whole archive is read and checked before anything is stored.
    QVariantMap macros;
    QStringList profileFiles;
    QVariantMap pending;
    QMap<QString, QStringList> lighting; // profile folder -> its documents, in archive order
    for (const QString &entry : entries) {
        const LayoutEntry where = layoutOf(entry);
        if (where.kind == LayoutEntry::Other)
            continue;
        const QString text = readText(folder + u'/' + entry);
        switch (where.kind) {
        case LayoutEntry::Macro:
            if (QvMacroDocument::parseXMLDataToMacroDict(text).isEmpty())
                return {false, QStringLiteral("a macro document does not read: %1").arg(entry), {}};
            macros.insert(where.fileName, QVariantMap {{kData, text}, {kPath, kMacros}, {kName, where.fileName}});
            break;
        case LayoutEntry::Profile:
            if (QvProfileDocument::convertProfileXMLToDict(text).isEmpty())
                return {false, QStringLiteral("a profile document does not read: %1").arg(entry), {}};
            profileFiles.append(where.fileName);
            pending.insert(where.fileName, QVariantMap {{kData, text},
                                                        {kPath, QvSettingsXMLUtilities::profilePath(targetName)},
                                                        {kName, where.fileName},
                                                        {kOdlName, where.fileName}});
            break;
        case LayoutEntry::Lighting: {
            // Only UUID names become store keys; other documents are ignored.
            if (!qv::QvLayerFileName::isUUIDFileName(withoutXml(where.fileName)))
                break;
            const int type = QvSettingsXMLUtilities::typeOfRGBXML(text);
            const bool reads = type == QvSettingsXMLUtilities::kTierList
                                 ? !QvImportLighting(QvImportLighting::kFromArchive, _parts.devices, _parts.plugins,
                                                     targetId, targetName)
                                        .tierList(text, withoutXml(where.fileName))
                                        .isEmpty()
                                 : type == QvSettingsXMLUtilities::kLayer
                                       && !qv::QvCoreDataFormatter::convertRGBLayerXMLToDict(
                                               text, qv::QvCoreDataFormatter::LayerDialect::Updater)
                                               .isEmpty();
            if (!reads)
                return {false, QStringLiteral("a lighting document does not read: %1").arg(entry), {}};
            lighting[where.profileFolder].append(where.fileName);
            break;
        }
        case LayoutEntry::Other: break;
        }
    }
    if (macros.isEmpty() && profileFiles.isEmpty())
        return {false, QStringLiteral("the archive holds no macro and no profile"), {}};

    QvImportLighting rules(QvImportLighting::kFromArchive, _parts.devices, _parts.plugins, targetId, targetName);
    if (!profileFiles.isEmpty()) {
        QString expected = _parts.migration.getDeviceTypeForProductName(targetName);
        if (expected.isEmpty())
            expected = _parts.devices.getDeviceTypeForPID(targetId.toLongLong());
        const QVariantMap first = QvProfileDocument::convertProfileXMLToDict(
            pending.value(profileFiles.first()).toMap().value(kData).toString());
        const QVariantMap device = first.value(QStringLiteral("Device")).toMap();
        rules.setSourceId(decimalText(device.value(QStringLiteral("PID"))));
        const QString type = device.value(QStringLiteral("DeviceType")).toString();
        if (!expected.isEmpty() && type.compare(capitalised(expected), Qt::CaseInsensitive) != 0)
            return {false, QStringLiteral("the archive's profiles are for a %1, not a %2").arg(type, capitalised(expected)), {}};
    }

    const QvImportStore::StoredMacros storedMacros =
        _parts.sink.storeConvertedMacros(_parts.migration, macros, targetName, withoutProgramAssignmentsInItems);
    const QVariantMap &macroMap = storedMacros.macroMap;
    int refusedItems = storedMacros.refused;
    int storedProfiles = 0;

    QMap<QString, QString> newProfileOf; // file name -> new UUID
    if (!pending.isEmpty()) {
        QVariantMap converted = _parts.migration.migratedProfileDictForPosting(
            {{kContents, pending}, {QStringLiteral("ForProductName"), targetName},
             {QStringLiteral("MacroMatchingKeys"), macroMap}});
        refusedItems += int(pending.size() - converted.size());
        // The lighting of each profile points at its own tier list.
        for (auto it = converted.begin(); it != converted.end(); ++it) {
            QVariantMap item = it.value().toMap();
            if (!item.contains(kOdlName) || !item.contains(kData))
                continue;
            QVariantMap data = item.value(kData).toMap();
            const QString tierId = findTierFileNameFromRGBLayerDirectory(
                QStringLiteral("%1/%2/%3/%4").arg(folder, kProfiles, withoutXml(item.value(kOdlName).toString()), kRGBLayers));
            QVariantList leds = data.value(kLEDEffectList).toList();
            for (QVariant &ledValue : leds) {
                QVariantMap led = ledValue.toMap();
                QVariantList settings = led.value(kLEDEffectList).toList();
                for (QVariant &settingValue : settings) {
                    QVariantMap setting = settingValue.toMap();
                    if (setting.value(kEffect).toString() == kCustom && !setting.contains(kUUID) && !tierId.isEmpty()) {
                        setting.insert(kUUID, tierId);
                        settingValue = setting;
                    }
                }
                led.insert(kLEDEffectList, settings);
                ledValue = led;
            }
            if (data.contains(kLEDEffectList))
                data.insert(kLEDEffectList, leds);
            if (data.value(QStringLiteral("LEDRGBMode")).toString() == QLatin1String("ADVANCED")) {
                QVariantList list = data.value(QStringLiteral("LEDList")).toList();
                for (QVariant &value : list) {
                    QVariantMap led = value.toMap();
                    if (led.value(QStringLiteral("id")).toString() == QLatin1String("BKLLED")
                        && led.value(kEffect).toString() != kCustom) {
                        led.insert(kEffect, kCustom);
                        value = led;
                        break;
                    }
                }
                data.insert(QStringLiteral("LEDList"), list);
            }
            item.insert(kData, data);
            it.value() = item;
        }
        // Layer acceptance, from the tier lists of the profile folders in order.
        for (const QString &file : std::as_const(profileFiles)) {
            const QString profileFolder = withoutXml(file);
            for (const QString &document : lighting.value(profileFolder)) {
                rules.noteSourceLighting();
                const QString text =
                    readText(QStringLiteral("%1/%2/%3/%4/%5").arg(folder, kProfiles, profileFolder, kRGBLayers, document));
                if (QvSettingsXMLUtilities::typeOfRGBXML(text) == QvSettingsXMLUtilities::kTierList)
                    rules.decideFromTierList(text);
            }
            if (rules.layersAccepted())
                break;
        }
        for (auto it = converted.begin(); it != converted.end(); ++it) {
            QVariantMap item = rules.adaptedProfile(it.value().toMap());
            item.insert(kData, withoutProgramAssignments(item.value(kData).toMap()));
            it.value() = item;
            newProfileOf.insert(item.value(kOdlName).toString(), withoutXml(item.value(kName).toString()));
        }
        refusedItems += _parts.sink.storeProfiles(converted, targetName);
        storedProfiles = int(converted.size());
    }

    bool lightingStored = true;
    if (rules.layersAccepted()) {
        _parts.sink.batchStart(targetName);
        for (const QString &file : std::as_const(profileFiles)) {
            const QString profile = newProfileOf.value(file);
            const QString profileFolder = withoutXml(file);
            if (profile.isEmpty())
                continue;
            rules.clearExclusionList();
            const QString lights = QStringLiteral("%1/%2/%3/%4").arg(folder, kProfiles, profileFolder, kRGBLayers);
            QVariantMap items;
            QStringList layerFiles;
            QStringList tierDocuments;
            for (const QString &document : lighting.value(profileFolder)) {
                const QString text = readText(lights + u'/' + document);
                if (QvSettingsXMLUtilities::typeOfRGBXML(text) != QvSettingsXMLUtilities::kLayer) {
                    tierDocuments.append(document);
                    continue;
                }
                const QString uuid = withoutXml(document);
                layerFiles.append(uuid);
                if (const std::optional<QVariantMap> layer = rules.importedLayer(text, uuid))
                    items.insert(document, rules.layerItem(*layer, profile, document, 0));
            }
            for (const QString &document : std::as_const(tierDocuments))
                lightingStored &= rules.storeTierList(rules.tierList(readText(lights + u'/' + document), withoutXml(document)),
                                                      profile, document, 0, _parts.sink);
            if (!items.isEmpty())
                lightingStored &= rules.storeLayerList({{profile, items}}, {{profile, layerFiles}}, _parts.sink);
        }
        _parts.sink.batchEnd(targetName);
    }
    if (refusedItems > 0)
        return {false, QStringLiteral("the store refused %1 of the archive's items").arg(refusedItems), {}};
    if (!lightingStored)
        return {false, QStringLiteral("the store refused the lighting of an imported profile"), {}};
    Outcome done {true};
    done.profiles = storedProfiles;
    done.macros = storedMacros.stored;
    return done;
}

QvSettingsArchive::Outcome QvSettingsArchive::importRGBLayersFromFile(const QVariantMap &request,
                                                                      const QString &activeProfile)
{
    return withUnpackedArchive(
        request, qv::QvLayerFileName::isUUIDFileName(activeProfile),
        QStringLiteral("the receiving device or its active profile is not known"), [&](const Unpacked &archive) {
            // The layers lie in the folder that bears the archive's name.
            const QString inner = QFileInfo(archive.path).completeBaseName();
            const QString lightsPath = QvSettingsXMLUtilities::layerPath(archive.targetName, activeProfile);
            QVariantList items;
            for (const QString &entry : archive.entries) {
                const QStringList parts = entry.split(u'/', Qt::SkipEmptyParts);
                if (parts.size() != 2 || parts.at(0) != inner
                    || !qv::QvLayerFileName::isUUIDFileName(withoutXml(parts.at(1))))
                    continue;
                const QString text = readText(archive.folder + u'/' + entry);
                if (QvSettingsXMLUtilities::typeOfRGBXML(text) != QvSettingsXMLUtilities::kLayer)
                    continue;
                if (qv::QvCoreDataFormatter::convertRGBLayerXMLToDict(text, qv::QvCoreDataFormatter::LayerDialect::Updater)
                        .isEmpty())
                    return refused(QStringLiteral("a layer document does not read: %1").arg(entry), archive.path);
                items.append(QVariantMap {{kData, text}, {kPath, lightsPath}, {kName, parts.at(1)}});
            }
            if (items.isEmpty())
                return refused(QStringLiteral("the archive holds no layer"), archive.path);
            const int refusedItems = migrateRGBLayerDict(items, activeProfile, archive.targetName);
            if (refusedItems > 0)
                return Outcome {false, QStringLiteral("the store refused %1 layers").arg(refusedItems), archive.path};
            Outcome done {true, {}, archive.path};
            done.device = archive.targetName;
            return done;
        });
}

int QvSettingsArchive::migrateRGBLayerDict(const QVariantList &items, const QString &profile, const QString &product)
{
    // New UUIDs for layers the profile already holds; the new ones go on
    // top of the profile's first tier list.
    QStringList held;
    for (const QVariant &value : _parts.store.getRGBLayersWithProfileUUID(profile, product))
        held.append(value.toMap().value(QStringLiteral("uuid")).toString());
    const QString lightsPath = QvSettingsXMLUtilities::layerPath(product, profile);
    QVariantList added;
    int refusedItems = 0;
    for (const QVariant &value : items) {
        const QVariantMap entry = value.toMap();
        QVariantMap layer = qv::QvCoreDataFormatter::convertRGBLayerXMLToDict(
                                entry.value(kData).toString(), withoutXml(entry.value(kName).toString()),
                                qv::QvCoreDataFormatter::LayerDialect::Updater)
                                .value_or(QVariantMap {});
        if (layer.isEmpty()) {
            ++refusedItems;
            continue;
        }
        if (held.contains(layer.value(QStringLiteral("uuid")).toString()))
            layer.insert(QStringLiteral("uuid"), QvStringUUID::UUIDString());
        const QString uuid = layer.value(QStringLiteral("uuid")).toString();
        const QVariantMap item {{kData, layer}, {kUUID, profile}, {QStringLiteral("Product"), product},
                                {kPath, lightsPath}, {kName, uuid + kXml}, {QStringLiteral("SaveTimestamp"), 0}};
        if (_parts.sink.postDataToCoreData(item, StorePostRGBLayer) != 0) {
            ++refusedItems;
            continue;
        }
        held.append(uuid);
        added.append(uuid);
    }
    const QVariantList tierLists = _parts.store.getRGBTierListsForProfile(profile, product);
    if (!added.isEmpty() && !tierLists.isEmpty()) {
        QVariantMap tiers = tierLists.first().toMap();
        QVariantList list = tiers.value(QStringLiteral("tiers")).toList();
        qint64 level = -1;
        for (const QVariant &tier : std::as_const(list))
            level = std::max(level, tier.toMap().value(QStringLiteral("level")).toLongLong());
        for (const QVariant &uuid : std::as_const(added))
            list.append(QVariantMap {{QStringLiteral("level"), ++level}, {kUUID, uuid}});
        tiers.insert(QStringLiteral("tiers"), list);
        const QVariantMap item {{kData, tiers}, {kUUID, profile}, {QStringLiteral("Product"), product},
                                {kPath, lightsPath}, {kName, tiers.value(QStringLiteral("uuid")).toString() + kXml},
                                {QStringLiteral("SaveTimestamp"), 0}};
        if (_parts.sink.postDataToCoreData(item, StorePostRGBTier) == 0)
            _parts.sink.queueTierList({{QStringLiteral("uuid"), tiers.value(QStringLiteral("uuid"))},
                                       {QStringLiteral("DeviceName"), product}, {kUUID, profile}});
        else
            ++refusedItems;
    }
    if (!added.isEmpty())
        _parts.sink.queueLayerList({{QStringLiteral("layerFiles"), added}, {QStringLiteral("DeviceName"), product},
                                    {kUUID, profile}});
    return refusedItems;
}

} // namespace qv::updater
