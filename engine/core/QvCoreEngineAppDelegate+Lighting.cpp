// Lighting-layer requests: save, delete and read a profile's layers, and
// write layers to, or read them from, a zip archive of layer and tier-list
// documents. Archives are built and unpacked in a fresh private working
// folder. Main thread; the zip tools run as child processes and are waited
// for.
#include "engine/core/QvCoreEngineAppDelegate.h"

#include "Common/QvCoreUtility.h"
#include "Common/QvStringUUID.h"
#include "engine/core/EngineHandlerSupport.h"
#include "engine/core/QvLayerArchive.h"
#include "engine/storage/layerdoc/QvCoreDataFormatter.h"
#include "engine/storage/layerdoc/QvLayerFileName.h"
#include "engine/storage/layerdoc/QvXmlElement.h"
#include "platform/foundation/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <array>
#include <map>

Q_LOGGING_CATEGORY(lcLightingHandlers, "qv.engine.lighting")

using namespace EngineRequestKeys;
using namespace EngineHandlerSupport;
using qv::QvCoreDataFormatter;
using qv::QvLayerFileName;

namespace {

constexpr char kRGBLayers[] = "RGBLayers";
constexpr char kExportSettingsPath[] = "ExportSettingsPath";
constexpr char kExportRGBLayerList[] = "ExportRGBLayerList";
constexpr char kExportStatus[] = "ExportStatus";
constexpr char kImportSettingsPath[] = "ImportSettingsPath";
constexpr char kImportRGBLayerList[] = "kImportRGBLayerList";
constexpr char kReturnStatus[] = "ReturnStatus";
constexpr char kUuid[] = "uuid";
constexpr char kEnabled[] = "enabled";
constexpr char kEffect[] = "effect";
constexpr char kLayerKeys[] = "layerKeys";
constexpr char kTiers[] = "Tiers";
constexpr char kTier[] = "Tier";
constexpr char kTierList[] = "tiers";
constexpr char kLevel[] = "level";
constexpr char kTierUUID[] = "UUID";
constexpr char kVersion[] = "Version";
constexpr char kDeviceType[] = "DeviceType";
constexpr char kPID[] = "PID";
constexpr char kXmlExtension[] = "xml";
constexpr char kWorkingFolderPrefix[] = "RGBLayer";
constexpr char kArchiveCopy[] = "import.zip";
constexpr char kContents[] = "contents";
constexpr qsizetype kDocumentSuffixLength = sizeof kXmlExtension; // ".xml"

constexpr qint32 kGetDeviceRGBLayersAnswer = 94;
constexpr qint32 kExportRGBLayersAnswer = 97;
constexpr qint32 kImportRGBLayersAnswer = 98;

constexpr int kImportRejected = -1;
// Layer keys of the underglow row and column positions.
constexpr std::array kUnderglowKeys {0, 100, 200, 300, 400, 500};

int productIdOf(const QVariantMap &request)
{
    return QvCoreEngineAppDelegate::productIdFromValue(valueOf(request, kProductID)).value_or(0);
}

int replyProductId(const QvDeviceManager *manager)
{
    const QvDeviceInterface *device = manager ? manager->device() : nullptr;
    return device ? int(device->productID()) : 0;
}

// A fresh private working folder, removed with everything in it at the end.
class WorkingFolder
{
public:
    explicit WorkingFolder(int productId)
        : _path(qv::Paths::makeWorkingFolder(QLatin1String(kWorkingFolderPrefix) + QString::number(productId)))
    {
    }
    ~WorkingFolder()
    {
        if (!_path.isEmpty())
            QDir(_path).removeRecursively();
    }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

    [[nodiscard]] bool isValid() const { return !_path.isEmpty(); }
    [[nodiscard]] QString filePath(const QString &name) const { return QDir(_path).filePath(name); }

private:
    QString _path;
};

bool writeAtomically(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

std::optional<QString> readText(const QString &path)
{
    // Unpacked entries were checked; a link that appears anyway is not followed.
    if (QFileInfo(path).isSymLink())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

// The text of the root's last child of that name; none without one.
std::optional<QString> lastChildText(const qv::QvXmlElement &root, const QString &name)
{
    std::optional<QString> text;
    for (const auto &child : root.children()) {
        if (child->name() == name)
            text = child->text();
    }
    return text;
}

QString trimmedQuotes(QString text)
{
    while (text.startsWith(u'"'))
        text.remove(0, 1);
    while (text.endsWith(u'"'))
        text.chop(1);
    return text;
}

QString documentName(const QString &name)
{
    return name + u'.' + QLatin1String(kXmlExtension);
}

// The import of one archive, in the working folder.
class LayerImport
{
public:
    LayerImport(const QvCoreEngineAppDelegate &delegate, int productId, const WorkingFolder &folder)
        : _delegate(delegate), _productId(productId), _contents(folder.filePath(QLatin1String(kContents)))
    {
    }

    // 0, or -1 for an archive that is refused or gives no layer.
    int run(const QString &archive, const WorkingFolder &folder)
    {
        const QString copy = folder.filePath(QLatin1String(kArchiveCopy));
        if (!QFile::copy(archive, copy) || !QDir().mkpath(_contents))
            return 0;
        QStringList entries;
        switch (QvLayerArchive::checkEntries(copy, &entries)) {
        case QvLayerArchive::Check::Unreadable:
            return 0;
        case QvLayerArchive::Check::Unsafe:
            qCWarning(lcLightingHandlers) << "layer archive refused: an entry is not a plain file at its root";
            return kImportRejected;
        case QvLayerArchive::Check::Safe:
            break;
        }
        if (!QvCoreUtility::unzipSourcePath(copy, _contents))
            return 0;
        for (const QString &entry : std::as_const(entries)) {
            const QFileInfo unpacked(QDir(_contents).filePath(entry));
            if (unpacked.isSymLink() || !unpacked.isFile())
                return kImportRejected;
        }
        // Listed from the private copy, which cannot change meanwhile.
        _names = QvCoreUtility::orderedFilesWithExtension(QLatin1String(kXmlExtension), copy);

        findTierDocument();
        if (_hasTierDocument && !isAccepted())
            return kImportRejected;
        buildLevelMap();
        readLayers();
        orderResult();
        return _result.isEmpty() ? kImportRejected : 0;
    }

    QVariantList &result() { return _result; }
    [[nodiscard]] const std::optional<QString> &sourceProductId() const { return _sourceProductId; }

private:
    std::optional<QString> readEntry(const QString &name) const
    {
        if (!QvLayerArchive::isSafeEntryName(name))
            return std::nullopt;
        return readText(QDir(_contents).filePath(name));
    }

    void findTierDocument()
    {
        for (const QString &name : std::as_const(_names)) {
            const std::optional<QString> text = readEntry(name);
            if (!text || !text->contains(QLatin1String(kTiers)))
                continue;
            const QVariantMap parsed = QvCoreDataFormatter::parseXMLDataToRGBTierDict(*text, QvStringUUID::UUIDString());
            for (const QVariant &value : parsed.value(QLatin1String(kTierList)).toList()) {
                const QVariantMap tier = value.toMap();
                if (tier.contains(QLatin1String(kLevel)) && tier.contains(QLatin1String(kTierUUID)))
                    _tiers[tier.value(QLatin1String(kLevel)).toLongLong()] =
                        trimmedQuotes(tier.value(QLatin1String(kTierUUID)).toString());
            }
            _hasTierDocument = true;
            const auto root = qv::QvXmlElement::fromDocument(*text);
            if (!root || root->name() != QLatin1String(kTiers))
                continue;
            if (!_version)
                _version = lastChildText(*root, QLatin1String(kVersion));
            if (!_sourceProductId)
                _sourceProductId = lastChildText(*root, QLatin1String(kPID));
            return;
        }
    }

    [[nodiscard]] bool isAccepted() const
    {
        const std::optional<QString> own = _delegate.advancedPrismelEffectLayerVersionForDevice(_productId);
        if (!_version || !_sourceProductId || !own)
            return false;
        bool ok = false;
        const int source = _sourceProductId->trimmed().toInt(&ok);
        if (!ok)
            return false;
        if (own->toDouble() < _version->toDouble()
            && !_delegate.deviceShouldExcemptLayerVersionCheckFromDevice(_productId, source))
            return false;
        return _delegate.deviceShouldAcceptLayersFromDevice(_productId, source);
    }

    void buildLevelMap()
    {
        if (!_hasTierDocument) {
            for (qsizetype i = 0; i < _names.size(); ++i)
                _levels.insert(QString::number(i), _names.at(i).chopped(kDocumentSuffixLength));
            return;
        }
        for (auto name = _names.crbegin(); name != _names.crend(); ++name) {
            const std::optional<QString> text = readEntry(*name);
            if (!text || !text->contains(QLatin1String(kTiers)))
                continue;
            const auto root = qv::QvXmlElement::fromDocument(*text);
            if (!root)
                continue;
            if (root->name() != QLatin1String(kTiers))
                return;
            for (const auto &tier : root->children()) {
                if (tier->name() != QLatin1String(kTier))
                    continue;
                for (const auto &uuid : tier->children()) {
                    if (uuid->name() == QLatin1String(kTierUUID))
                        _levels.insert(tier->attribute(QLatin1String(kLevel)).value_or(QString()), uuid->text());
                }
            }
            return;
        }
    }

    void readLayers()
    {
        for (qsizetype i = _levels.size() - 1; i >= 0; --i) {
            const auto level = _levels.constFind(QString::number(i));
            if (level == _levels.cend())
                continue;
            const QString name = level.value();
            // Names come from the archive; only uuids become file names.
            const std::optional<QString> fileName = QvLayerFileName::documentFileName(name);
            if (!fileName)
                continue;
            const std::optional<QString> text = readEntry(*fileName);
            if (!text)
                continue;
            const QString uuid = QvStringUUID::UUIDString();
            const std::optional<QVariantMap> stored = QvCoreDataFormatter::convertRGBLayerXMLToDict(*text, uuid);
            if (!stored)
                continue;
            for (auto tier = _tiers.begin(); tier != _tiers.end(); ++tier) {
                if (tier->second == name) {
                    tier->second = uuid;
                    break;
                }
            }
            const QVariant effect = stored->value(QLatin1String(kEffect));
            if (!effect.isValid() || !_delegate.isEffect(effect.toString(), _productId))
                continue;
            if (const auto layer = QvCoreDataFormatter::convertCoreDataToRGBLayerDictionary(*stored))
                _layers.insert(uuid, *layer);
        }
    }

    void orderResult()
    {
        if (!_tiers.empty()) {
            for (auto tier = _tiers.crbegin(); tier != _tiers.crend(); ++tier) {
                const auto layer = _layers.constFind(tier->second);
                if (layer != _layers.cend())
                    _result.append(layer.value());
            }
            return;
        }
        if (_hasTierDocument)
            return;
        for (auto name = _names.crbegin(); name != _names.crend(); ++name) {
            const std::optional<QString> text = readEntry(*name);
            if (!text)
                continue;
            const auto stored = QvCoreDataFormatter::convertRGBLayerXMLToDict(*text, QvStringUUID::UUIDString());
            if (const auto layer = QvCoreDataFormatter::convertCoreDataToRGBLayerDictionary(stored))
                _result.append(*layer);
        }
    }

    const QvCoreEngineAppDelegate &_delegate;
    const int _productId;
    const QString _contents;
    QStringList _names;
    bool _hasTierDocument = false;
    std::optional<QString> _version;
    std::optional<QString> _sourceProductId;
    std::map<qint64, QString> _tiers;  // level -> layer uuid
    QMap<QString, QString> _levels;    // level text -> document name
    QMap<QString, QVariant> _layers;   // new uuid -> layer
    QVariantList _result;
};

// Drops the underglow keys of every layer.
void trimUnderglowKeys(QVariantList &layers)
{
    for (QVariant &value : layers) {
        QVariantMap layer = value.toMap();
        if (!layer.contains(QLatin1String(kLayerKeys)))
            continue;
        QVariantMap keys = layer.value(QLatin1String(kLayerKeys)).toMap();
        for (auto key = keys.begin(); key != keys.end();) {
            bool ok = false;
            const int position = key.key().toInt(&ok);
            if (ok && std::find(kUnderglowKeys.begin(), kUnderglowKeys.end(), position) != kUnderglowKeys.end())
                key = keys.erase(key);
            else
                ++key;
        }
        layer.insert(QLatin1String(kLayerKeys), keys);
        value = layer;
    }
}

// The path of an import request: percent escapes replaced, "file://" removed.
QString importPath(const QVariantMap &request)
{
    QString path = QUrl::fromPercentEncoding(valueOf(request, kImportSettingsPath).toString().toUtf8());
    path.remove(QStringLiteral("file://"));
    return path;
}

} // namespace

void QvCoreEngineAppDelegate::SetDeviceRGBLayers(const QVariantMap &request)
{
    if (QvDeviceManager *manager = managerForRequest(*this, request))
        manager->setRGBLayers(valueOf(request, kDeviceSettingsDictionary).toMap().value(QLatin1String(kRGBLayers)).toMap(),
                              valueOf(request, kProfileID));
}

void QvCoreEngineAppDelegate::DeleteDeviceRGBLayers(const QVariantMap &request)
{
    if (QvDeviceManager *manager = managerForRequest(*this, request))
        manager->deleteRGBLayers(
            valueOf(request, kDeviceSettingsDictionary).toMap().value(QLatin1String(kRGBLayers)).toList(),
            valueOf(request, kProfileID));
}

void QvCoreEngineAppDelegate::GetDeviceRGBLayers(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    const QVariant profileId = valueOf(request, kProfileID);
    const QVariant layers = manager->getAllRGBLayersForProfile(profileId);
    if (layers.typeId() != QMetaType::QVariantMap)
        return;
    QVariantMap payload = devicePayload(manager->device(), kRGBLayers, layers);
    if (profileId.isValid())
        payload.insert(QLatin1String(kProfileID), profileId);
    answerRequest(request, kGetDeviceRGBLayersAnswer, payload);
}

void QvCoreEngineAppDelegate::ExportRGBLayers(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    bool exported = false;
    if (manager) {
        const int productId = productIdOf(request);
        const QString archive = valueOf(request, kExportSettingsPath).toString();
        const WorkingFolder folder(productId);
        bool complete = folder.isValid() && !archive.isEmpty();
        const auto add = [&](const QString &fileName, const QByteArray &document) {
            const QString path = folder.filePath(fileName);
            complete = writeAtomically(path, document) && QvCoreUtility::zipSourcePath(path, archive) && complete;
        };
        QStringList positions; // uuids of the layers written, in list order
        if (folder.isValid()) {
            for (const QVariant &value : valueOf(request, kExportRGBLayerList).toList()) {
                if (value.typeId() != QMetaType::QVariantMap)
                    continue;
                const auto stored = QvCoreDataFormatter::convertRGBLayerDictionaryToCoreData(value.toMap());
                if (!stored || !stored->value(QLatin1String(kEnabled)).toBool() || !stored->contains(QLatin1String(kUuid)))
                    continue;
                const QString uuid = stored->value(QLatin1String(kUuid)).toString();
                const std::optional<QString> fileName = QvLayerFileName::documentFileName(uuid);
                if (!fileName) {
                    qCWarning(lcLightingHandlers) << "layer not exported: its uuid cannot name a file";
                    complete = false;
                    continue;
                }
                const QByteArray document = QvCoreDataFormatter::createXMLDataForRGBLayerDict(*stored);
                if (document.isEmpty())
                    continue;
                add(*fileName, document);
                positions.append(uuid);
            }
        }
        if (!positions.isEmpty()) {
            // Level 0 names the last layer written.
            QVariantMap levels;
            for (qsizetype position = positions.size() - 1, level = 0; position >= 0; --position, ++level)
                levels.insert(QString::number(level), positions.at(position));
            const QvDeviceInterface *device = manager->device();
            const QVariantMap tiers {
                {QLatin1String(kVersion), advancedPrismelEffectLayerVersionForDevice(productId).value_or(QStringLiteral("0"))},
                {QLatin1String(kDeviceType), device ? device->deviceType().toUpper() : QString()},
                {QLatin1String(kPID), QString::number(productId)},
                {QLatin1String(kUuid), levels},
            };
            const QByteArray document = QvCoreDataFormatter::createXMLDataForRGBTierLayersDict(tiers);
            if (document.isEmpty())
                complete = false;
            else
                add(documentName(QvStringUUID::UUIDString()), document);
            exported = complete;
        }
    }
    answerRequest(request, kExportRGBLayersAnswer,
                  {{QLatin1String(kProductID), replyProductId(manager)}, {QLatin1String(kExportStatus), exported}});
}

void QvCoreEngineAppDelegate::ImportRGBLayers(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    QVariantList layers;
    int status = 0;
    const QString path = importPath(request);
    if (manager && !path.isEmpty() && QFileInfo(path).isFile()) {
        const int productId = productIdOf(request);
        const WorkingFolder folder(productId);
        if (folder.isValid()) {
            LayerImport import(*this, productId, folder);
            status = import.run(path, folder);
            if (status == 0) {
                layers = std::move(import.result());
                const std::optional<QString> &source = import.sourceProductId();
                if (isUnderglowLEDSupportedByDevice(productId)
                    && (!source || !isUnderglowLEDSupportedByDevice(source->trimmed().toInt())))
                    trimUnderglowKeys(layers);
            }
        }
    }
    answerRequest(request, kImportRGBLayersAnswer,
                  {{QLatin1String(kProductID), replyProductId(manager)},
                   {QLatin1String(kImportRGBLayerList), layers},
                   {QLatin1String(kReturnStatus), status}});
}
