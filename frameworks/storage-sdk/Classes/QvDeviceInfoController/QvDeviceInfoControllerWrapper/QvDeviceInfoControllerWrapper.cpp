#include "frameworks/storage-sdk/Classes/QvDeviceInfoController/QvDeviceInfoControllerWrapper/QvDeviceInfoControllerWrapper.h"

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudTransport.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvResourceFetch.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceController.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvCloudKeys.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvComponentDocuments.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyStatus.h"

#include <QUrl>

namespace qv::sdk {

namespace {

const QString kName = QStringLiteral("Name");
const QString kModule = QStringLiteral("Module");
const QString kModuleList = QStringLiteral("ModuleList");
const QString kDownloadURL = QStringLiteral("DownloadURL");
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

} // namespace

void QvDeviceInfoControllerWrapper::willSend(const QVariantMap &request)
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

std::optional<QByteArray> QvDeviceInfoControllerWrapper::fetchDocument(const QString &address, QString *error) const
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty()) {
        *error = QStringLiteral("Not an https address: %1").arg(address);
        return std::nullopt;
    }
    QvResourceFetch fetch([&owner = owner()] { return owner.isClosing(); }, QvCloudTransport::transferTimeout());
    std::optional<QByteArray> body = fetch.fetch(url);
    if (!body)
        *error = QStringLiteral("The document at %1 could not be fetched").arg(address);
    return body;
}

QVariantMap QvDeviceInfoControllerWrapper::moduleContents(const QVariant &modules) const
{
    QVariantMap contents;
    for (const QVariant &module : elementsOf(modules)) {
        QString error;
        const std::optional<QByteArray> document = fetchDocument(textOf(child(module, kDownloadURL)), &error);
        if (!document)
            continue;
        const QVariantMap record = QvComponentDocuments::moduleRecord(QString::fromUtf8(*document));
        const QString name = record.value(kName).toString();
        if (!name.isEmpty())
            contents.insert(name, record);
    }
    return contents;
}

std::optional<QVariantMap> QvDeviceInfoControllerWrapper::syncDevice(const QVariantMap &device) const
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
    QString error;
    const std::optional<QByteArray> document = fetchDocument(textOf(child(module, kDownloadURL)), &error);
    const std::optional<QVariantList> records =
        document ? QvComponentDocuments::componentListRecords(*document, &error) : std::nullopt;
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
