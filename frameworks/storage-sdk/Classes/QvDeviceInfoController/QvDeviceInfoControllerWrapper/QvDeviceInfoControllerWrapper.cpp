#include "frameworks/storage-sdk/Classes/QvDeviceInfoController/QvDeviceInfoControllerWrapper/QvDeviceInfoControllerWrapper.h"

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudTransport.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvCloudKeys.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyStatus.h"
#include "frameworks/storage-sdk/Classes/QvUtility/ReplyTreeReader.h"

#include <QXmlStreamReader>

#include <algorithm>

#include <iterator>

namespace qv::sdk {

namespace {

const QString kName = QStringLiteral("Name");
const QString kModule = QStringLiteral("Module");
const QString kModuleList = QStringLiteral("ModuleList");
const QString kDownloadURL = QStringLiteral("DownloadURL");
const QString kReleaseNotes = QStringLiteral("ReleaseNotes");
const QString kContents = QStringLiteral("Contents");
const QString kForAppID = QStringLiteral("ForAppID");
const QString kPID = QStringLiteral("PID");
const QString kVID = QStringLiteral("VID");

QVariant child(const QVariant &element, const QString &name)
{
    return element.typeId() == QMetaType::QVariantMap ? element.toMap().value(name) : QVariant();
}

QString textOf(const QVariant &element)
{
    return child(element, QStringLiteral("text")).toString();
}

// The elements of an entry of the tree: one dictionary or a list of them.
QVariantList elementsOf(const QVariant &entry)
{
    if (entry.typeId() == QMetaType::QVariantList)
        return entry.toList();
    if (entry.typeId() == QMetaType::QVariantMap)
        return {entry};
    return {};
}

// Reading a component list: the fields of the Module being read.
struct ModuleText
{
    QVariantMap fields;
    QString current;  // the element whose text is being read
};

bool isRecordField(const QString &name)
{
    const auto matches = [&name](const char *field) { return name == QLatin1String(field); };
    return std::any_of(std::begin(QvDeviceInfoControllerWrapper::kRecordFields),
                       std::end(QvDeviceInfoControllerWrapper::kRecordFields), matches)
        || std::any_of(std::begin(QvDeviceInfoControllerWrapper::kCheckFields),
                       std::end(QvDeviceInfoControllerWrapper::kCheckFields), matches);
}

} // namespace

std::optional<QString> QvDeviceInfoControllerWrapper::textOfTag(const QString &document, const QString &name)
{
    const QString open = QStringLiteral("<%1>").arg(name);
    const QString close = QStringLiteral("</%1>").arg(name);
    const qsizetype start = document.indexOf(open);
    if (start < 0)
        return std::nullopt;
    const qsizetype from = start + open.size();
    const qsizetype end = document.indexOf(close, from);
    if (end < 0)
        return std::nullopt;
    return document.mid(from, end - from);
}

QString QvDeviceInfoControllerWrapper::getFileNameFromXML(const QString &document)
{
    return textOfTag(document, kName).value_or(QString());
}

QString QvDeviceInfoControllerWrapper::getVersionFromXML(const QString &document)
{
    return textOfTag(document, QStringLiteral("PackageVersion")).value_or(QString());
}

QString QvDeviceInfoControllerWrapper::getFileSizeFromXML(const QString &document)
{
    return textOfTag(document, QStringLiteral("FileSize")).value_or(QString());
}

QString QvDeviceInfoControllerWrapper::getIsRebootRequiredFromXML(const QString &document)
{
    return textOfTag(document, QStringLiteral("RebootRequired")).value_or(QString());
}

QString QvDeviceInfoControllerWrapper::getDownloadURLFromXML(const QString &document)
{
    return textOfTag(document, kDownloadURL).value_or(QString()).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

std::optional<QString> QvDeviceInfoControllerWrapper::getReleaseNotesFromXML(const QString &document)
{
    return textOfTag(document, kReleaseNotes);
}

QVariantMap QvDeviceInfoControllerWrapper::moduleRecord(const QString &document)
{
    QVariantMap record {
        {kName, getFileNameFromXML(document)},
        {QStringLiteral("PackageVersion"), getVersionFromXML(document)},
        {QStringLiteral("FileSize"), getFileSizeFromXML(document)},
        {QStringLiteral("RebootRequired"), getIsRebootRequiredFromXML(document)},
        {kDownloadURL, getDownloadURLFromXML(document)},
    };
    if (const std::optional<QString> notes = getReleaseNotesFromXML(document))
        record.insert(kReleaseNotes, *notes);
    for (const char *check : kCheckFields) {
        if (const std::optional<QString> value = textOfTag(document, QLatin1String(check)))
            record.insert(QLatin1String(check), *value);
    }
    return record;
}

std::optional<QVariantList> QvDeviceInfoControllerWrapper::componentListRecords(const QByteArray &document,
                                                                                QString *error)
{
    QVariantList records;
    std::optional<ModuleText> module;
    QString currentElement;
    int depth = 0;
    QXmlStreamReader reader(document);
    reader.setNamespaceProcessing(true);
    reader.setEntityExpansionLimit(0);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            reader.raiseError(QStringLiteral("A document type declaration is not accepted"));
            break;
        case QXmlStreamReader::EntityReference:
            reader.raiseError(QStringLiteral("Entity '%1' is not accepted").arg(reader.name()));
            break;
        case QXmlStreamReader::StartElement:
            if (++depth > ReplyTreeReader::kMaxDepth) {
                reader.raiseError(QStringLiteral("Elements nested deeper than %1 levels").arg(ReplyTreeReader::kMaxDepth));
                break;
            }
            currentElement = reader.name().toString();
            if (currentElement == kModule) {
                module.emplace();
                for (const char *field : kRecordFields)
                    module->fields.insert(QLatin1String(field), QString());
            } else if (module && isRecordField(currentElement) && !module->fields.contains(currentElement)) {
                module->fields.insert(currentElement, QString());
            }
            break;
        case QXmlStreamReader::Characters:
            // Text counts only inside the field's own element: the layout
            // between elements never joins a value.
            if (module && isRecordField(currentElement)) {
                QString text = reader.text().toString();
                if (currentElement != kReleaseNotes)
                    text.remove(u'\n');
                QVariant &field = module->fields[currentElement];
                field = field.toString() + text;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            currentElement.clear();
            if (module && reader.name() == kModule) {
                if (!module->fields.value(kName).toString().isEmpty())
                    records.append(module->fields);
                module.reset();
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        if (error)
            *error = QStringLiteral("The component list is not well formed: %1 (line %2)")
                         .arg(reader.errorString())
                         .arg(reader.lineNumber());
        return std::nullopt;
    }
    return records;
}

void QvDeviceInfoControllerWrapper::keepRequestFields(const QVariantMap &request)
{
    mTheAppID = request.value(kForAppID);
}

void QvDeviceInfoControllerWrapper::parseDeviceInfoData()
{
    switch (operation().subCode) {
    case 102:
        readProductInfo();
        break;
    case 103:
        readSyncList();
        break;
    case 104:
        readProductList();
        return;
    default:
        readDownloadURL();
        break;
    }
    if (mTheAppID.isValid())
        mParsedDataDict.insert(kForAppID, mTheAppID.toString());
    mTheAppID = QVariant();
}

void QvDeviceInfoControllerWrapper::readProductInfo()
{
    const QVariant deviceList = child(child(mWebDataDict, QStringLiteral("COP")), QStringLiteral("DeviceList"));
    if (!deviceList.isValid())
        return;
    const QVariant device = child(deviceList, QStringLiteral("Device"));
    for (const QString &name : {kPID, kVID, QStringLiteral("SN")})
        mParsedDataDict.insert(name, textOf(child(device, name)));
    mParsedDataDict.insert(QStringLiteral("Code"), textOf(child(child(device, QStringLiteral("Data")), QStringLiteral("Code"))));
}

void QvDeviceInfoControllerWrapper::readDownloadURL()
{
    const QVariantMap &tree = mWebDataDict;
    if (QvReplyStatus::plainStatus(tree) != QStringLiteral("1") || QvReplyStatus::message(tree) != QStringLiteral("1"))
        return;
    const std::optional<QString> url = QvReplyStatus::textAtPath(
        tree, {QStringLiteral("COP"), QStringLiteral("DeviceList"), QStringLiteral("Device"),
               QStringLiteral("Firmware"), kDownloadURL});
    mParsedDataDict.insert(kDownloadURL, url.value_or(QString()).remove(u'\n'));
}

QVariantMap QvDeviceInfoControllerWrapper::moduleContents(const QVariant &modules)
{
    QVariantMap contents;
    for (const QVariant &module : elementsOf(modules)) {
        const QvCloudTransport::Fetched fetched = QvCloudTransport::fetch(textOf(child(module, kDownloadURL)));
        if (!fetched.body)
            continue;
        const QVariantMap record = moduleRecord(QString::fromUtf8(*fetched.body));
        const QString name = record.value(kName).toString();
        if (!name.isEmpty())
            contents.insert(name, record);
    }
    return contents;
}

std::optional<QVariantMap> QvDeviceInfoControllerWrapper::syncDevice(const QVariantMap &device)
{
    const QVariant modules = child(device.value(kModuleList), kModule);
    if (!modules.isValid())
        return std::nullopt;
    return QVariantMap {{kContents, moduleContents(modules)},
                        {kName, textOf(device.value(kName))},
                        {kPID, textOf(device.value(kPID))},
                        {kVID, textOf(device.value(kVID))}};
}

void QvDeviceInfoControllerWrapper::readSyncList()
{
    const QVariant devices =
        child(child(child(mWebDataDict, QStringLiteral("COP")), QStringLiteral("DeviceList")), QStringLiteral("Device"));
    if (devices.typeId() == QMetaType::QVariantMap) {
        if (const std::optional<QVariantMap> read = syncDevice(devices.toMap())) {
            for (auto entry = read->cbegin(); entry != read->cend(); ++entry)
                mParsedDataDict.insert(entry.key(), entry.value());
        }
    } else if (devices.typeId() == QMetaType::QVariantList) {
        QVariantList read;
        for (const QVariant &device : devices.toList()) {
            if (const std::optional<QVariantMap> entry = syncDevice(device.toMap()))
                read.append(*entry);
        }
        mParsedDataDict.insert(QStringLiteral("Devices"), read);
    }
}

void QvDeviceInfoControllerWrapper::readProductList()
{
    const QVariant module = child(child(child(child(mWebDataDict, QStringLiteral("COP")), QStringLiteral("Product")),
                                        kModuleList),
                                  kModule);
    if (module.typeId() != QMetaType::QVariantMap) {
        if (mTheAppID.isValid())
            mParsedDataDict.insert(kForAppID, mTheAppID.toString());
        mTheAppID = QVariant();
        return;
    }
    mTheAppID = QVariant();
    const QVariant operationNumber = mParsedDataDict.value(QLatin1String(keys::kOperation));
    const QvCloudTransport::Fetched fetched = QvCloudTransport::fetch(textOf(child(module, kDownloadURL)));
    QString error = fetched.error;
    const std::optional<QVariantList> records =
        fetched.body ? componentListRecords(*fetched.body, &error) : std::nullopt;
    if (!records) {
        mParsedDataDict = {{QLatin1String(keys::kServerStatus), error},
                           {QLatin1String(keys::kOperation), operationNumber}};
        return;
    }
    QVariantMap contents;
    for (const QVariant &record : *records)
        contents.insert(record.toMap().value(kName).toString(), record);
    mParsedDataDict.insert(kContents, contents);
}

} // namespace qv::sdk
