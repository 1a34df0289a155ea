#include "apps/updater/qv-sync/QvSyncTool.h"

#include "apps/updater/Documents/QvCalibrationDocument.h"
#include "apps/updater/Documents/QvDataTrackingService.h"
#include "apps/updater/Documents/QvInterDeviceDocument.h"
#include "apps/updater/Documents/QvMacroDocument.h"
#include "apps/updater/Documents/QvProfileDocument.h"
#include "apps/updater/Documents/QvTierListDocument.h"
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/MainClasses/QvSessionlessMetaDataDelegate.h"
#include "apps/updater/UtilityClasses/QvSettingsXMLUtilities.h"
#include "engine/storage/layerdoc/QvCoreDataFormatter.h"
#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace qv::updater {
namespace {

constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

QString json(const QVariant &value)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(value.toMap())).toJson(QJsonDocument::Compact));
}

// A settings document's writer and reader; the file name (without its
// folder and extension) stands for the item's UUID where a reader needs one.
struct DocumentKind
{
    const char *name;
    QByteArray (*write)(const QVariantMap &);
    QVariantMap (*read)(const QString &text, const QString &uuid);
};

const DocumentKind kDocumentKinds[] = {
    {"profile",
     [](const QVariantMap &d) {
         return QvProfileDocument::createXMLDataForProfileDict(QvProfileDocument::fixedProfileDictWithOriginal(d));
     },
     [](const QString &t, const QString &) { return QvProfileDocument::convertProfileXMLToDict(t); }},
    {"macro", QvMacroDocument::createXMLDataForMacro,
     [](const QString &t, const QString &) { return QvMacroDocument::parseXMLDataToMacroDict(t); }},
    {"interdevice", QvInterDeviceDocument::createXMLDataForInterDevice,
     [](const QString &t, const QString &) { return QvInterDeviceDocument::parseXMLDataToInterDeviceDict(t); }},
    {"calibration", QvCalibrationDocument::createXMLDataForCalibrationList,
     [](const QString &t, const QString &) { return QvCalibrationDocument::convertCalibrationXMLToDict(t); }},
    {"tiers", QvTierListDocument::createXMLDataForTierList,
     [](const QString &t, const QString &u) {
         return QvTierListDocument::parseXMLDataToRGBTierDict(t, u);
     }},
    {"layer", [](const QVariantMap &d) { return qv::QvCoreDataFormatter::createXMLDataForRGBLayerDict(d); },
     [](const QString &t, const QString &) { return qv::QvCoreDataFormatter::convertRGBLayerXMLToDict(t); }},
    {"stats", [](const QVariantMap &d) { return QvDataTrackingService().xmlDataForDataDict(d).value_or(QByteArray()); },
     [](const QString &t, const QString &) { return QvDataTrackingService().dictForDataXML(t); }},
};

const DocumentKind *documentKind(const QString &name)
{
    for (const DocumentKind &kind : kDocumentKinds) {
        if (name == QLatin1String(kind.name))
            return &kind;
    }
    return nullptr;
}

} // namespace

void QvSyncTool::printHelp()
{
    _out << "Usage: qv-sync COMMAND [ARGUMENTS]\n"
            "Works on the settings store under the suite's roots (QV_SHARED_SUPPORT_DIR).\n"
            "\n"
            "Commands:\n"
            "  store users                       the store's users, the active one marked\n"
            "  store switch NAME                 makes NAME the active user (made when new)\n"
            "  store push TYPE ITEM.json         writes a cloud item into the store as the\n"
            "                                    updater does (TYPE: 0 macro, 1 profile,\n"
            "                                    9 inter-device function, 13 calibration,\n"
            "                                    22 lighting tier, 23 lighting layer,\n"
            "                                    24 layers of several profiles)\n"
            "  store settings-list DEVICE        the device's settings-list entries, one a line\n"
            "                                    (Macros and InterDevice are the account's lists)\n"
            "  path PATH                         what a setting path is: type, device, profile\n"
            "  doc to-xml KIND FILE.json         the document of a dictionary given in JSON\n"
            "  doc from-xml KIND FILE.xml        the dictionary (as JSON) a document reads as\n"
            "                                    (KIND: profile, macro, interdevice, calibration,\n"
            "                                    tiers, layer, stats; a tier list takes its UUID\n"
            "                                    from the file name)\n"
            "  addon toc FILE                    the version a table-of-contents file gives\n"
            "                                    (major.minor.patch)\n"
            "  addon watch FILE...               prints each change notification of the files\n"
            "                                    as it comes, until stopped\n"
            "  plugins PID                       the lighting of the installed plug-in of a product:\n"
            "                                    layer effects, tier version, underglow LEDs and\n"
            "                                    default LED effects\n"
            "  export-archive --pid PID --profiles UUID,... [--macros UUID,...] --to PATH\n"
            "                                    writes the profiles (with their lighting) and the\n"
            "                                    macros they use, and the macros listed, into the\n"
            "                                    settings archive PATH.QuorvikVelmora\n"
            "  import-archive FILE --to-pid PID  imports a settings archive into the device;\n"
            "                                    prints the import status and, when the file is\n"
            "                                    refused, why (nothing is then stored)\n"
            "  --help                            this text\n";
}

int QvSyncTool::run(const QStringList &arguments)
{
    const QString command = arguments.value(0);
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        printHelp();
        return kDone;
    }
    if (command == QLatin1String("store"))
        return store(arguments.mid(1));
    if (command == QLatin1String("path") && arguments.size() == 2)
        return path(arguments.at(1));
    if (command == QLatin1String("doc") && arguments.size() == 4)
        return doc(arguments.mid(1));
    if (command == QLatin1String("addon") && arguments.size() >= 3)
        return addOn(arguments.mid(1));
    if (command == QLatin1String("plugins") && arguments.size() == 2)
        return plugins(arguments.at(1));
    if (command == QLatin1String("export-archive") || command == QLatin1String("import-archive"))
        return archive(arguments);
    _err << "qv-sync: unknown or incomplete command; see qv-sync --help\n";
    return kUsage;
}

int QvSyncTool::store(const QStringList &arguments)
{
    const QString command = arguments.value(0);
    const bool known = (command == QLatin1String("users") && arguments.size() == 1)
                       || (command == QLatin1String("switch") && arguments.size() == 2)
                       || (command == QLatin1String("push") && arguments.size() == 3)
                       || (command == QLatin1String("settings-list") && arguments.size() == 2);
    if (!known) {
        _err << "qv-sync: unknown or incomplete store command; see qv-sync --help\n";
        return kUsage;
    }
    QString error;
    const std::shared_ptr<QvCoreDataStorageProtocol> storage = QvCoreStorageLoader::sharedQvCoreDataStorage(&error);
    if (!storage) {
        _err << "qv-sync: no store: " << error << '\n';
        return kUsage;
    }
    QvSessionlessMetaDataDelegate delegate;
    QvCoreDataController bridge(&delegate, storage);

    if (command == QLatin1String("users")) {
        const std::optional<QString> active = storage->getActiveUser();
        for (const QString &user : storage->getUsernames())
            _out << user << (active == user ? " (active)" : "") << '\n';
        return kDone;
    }
    if (command == QLatin1String("switch")) {
        const int result = bridge.directSwitchToUser(arguments.at(1));
        if (result != 0) {
            _err << "qv-sync: the store did not switch to " << arguments.at(1) << " (" << result << ")\n";
            return kRefused;
        }
        _out << "active user " << arguments.at(1) << '\n';
        return kDone;
    }
    if (command == QLatin1String("settings-list")) {
        if (!hasActiveUser(*storage))
            return kRefused;
        for (const QVariant &entry : bridge.settingListForDevice(arguments.at(1)))
            _out << json(entry) << '\n';
        return kDone;
    }
    // push
    bool numeric = false;
    const int type = arguments.at(1).toInt(&numeric);
    QFile file(arguments.at(2));
    if (!numeric) {
        _err << "qv-sync: the post type must be a number\n";
        return kUsage;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        _err << "qv-sync: cannot read " << arguments.at(2) << ": " << file.errorString() << '\n';
        return kUsage;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    if (!document.isObject()) {
        _err << "qv-sync: " << arguments.at(2) << " is not a JSON object"
             << (parse.error != QJsonParseError::NoError ? QStringLiteral(": ") + parse.errorString() : QString())
             << '\n';
        return kUsage;
    }
    if (!hasActiveUser(*storage))
        return kRefused;
    const int result = bridge.pushToCoreData(document.object().toVariantMap(), type);
    _out << "result " << result << '\n';
    return result == 0 ? kDone : kRefused;
}

bool QvSyncTool::hasActiveUser(QvCoreDataStorageProtocol &storage)
{
    if (storage.getActiveUser())
        return true;
    _err << "qv-sync: no active store user; make one with: qv-sync store switch NAME\n";
    return false;
}

int QvSyncTool::path(const QString &path)
{
    _out << "type " << QvSettingsXMLUtilities::xmlTypeFromPath(path) << '\n';
    const QString device = QvSettingsXMLUtilities::deviceNameFromXMLPath(path);
    const QString profile = QvSettingsXMLUtilities::profileUUIDFromRGBLayerPath(path);
    if (!device.isNull())
        _out << "device " << device << '\n';
    if (!profile.isNull())
        _out << "profile " << profile << '\n';
    return kDone;
}

int QvSyncTool::doc(const QStringList &arguments)
{
    const QString &direction = arguments.at(0);
    const DocumentKind *kind = documentKind(arguments.at(1));
    const bool toXml = direction == QLatin1String("to-xml");
    if (!kind || (!toXml && direction != QLatin1String("from-xml"))) {
        _err << "qv-sync: unknown document command or kind; see qv-sync --help\n";
        return kUsage;
    }
    QFile file(arguments.at(2));
    if (!file.open(QIODevice::ReadOnly)) {
        _err << "qv-sync: cannot read " << arguments.at(2) << ": " << file.errorString() << '\n';
        return kUsage;
    }
    const QByteArray contents = file.readAll();
    if (!toXml) {
        const QVariantMap read = kind->read(QString::fromUtf8(contents), QFileInfo(file).completeBaseName());
        if (read.isEmpty()) {
            _err << "qv-sync: " << arguments.at(2) << " reads as no " << kind->name << '\n';
            return kRefused;
        }
        _out << QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(read)).toJson(QJsonDocument::Indented));
        return kDone;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(contents, &parse);
    if (!document.isObject()) {
        _err << "qv-sync: " << arguments.at(2) << " is not a JSON object"
             << (parse.error != QJsonParseError::NoError ? QStringLiteral(": ") + parse.errorString() : QString())
             << '\n';
        return kUsage;
    }
    _out << QString::fromUtf8(kind->write(document.object().toVariantMap()));
    return kDone;
}

} // namespace qv::updater
