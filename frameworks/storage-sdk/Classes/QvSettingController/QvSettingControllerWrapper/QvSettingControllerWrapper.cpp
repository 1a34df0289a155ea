#include "frameworks/storage-sdk/Classes/QvSettingController/QvSettingControllerWrapper/QvSettingControllerWrapper.h"

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvResourceFetch.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceController.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvCloudKeys.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyStatus.h"
#include "frameworks/storage-sdk/Classes/QvUtility/XMLDocWrapper.h"
#include "frameworks/storage-sdk/Classes/QvUtility/XMLRequestFields.h"

#include <QStringDecoder>

namespace qv::sdk {

namespace {

constexpr int kSettingsList = 14;
constexpr int kCreateItem = 15;
constexpr int kDeleteItem = 17;
constexpr int kDevicesList = 22;

const QString kCOP = QStringLiteral("COP");
const QString kName = QStringLiteral("Name");
const QString kPath = QStringLiteral("Path");
const QString kData = QStringLiteral("Data");
const QString kContents = QStringLiteral("Contents");
const QString kShouldDecode = QStringLiteral("ShouldDecodeAddonData");
const QString kForProductName = QStringLiteral("ForProductName");
const QString kForAppID = QStringLiteral("ForAppID");
const QString kForMigration = QLatin1String(keys::kForMigration);

bool isList(int operation)
{
    return operation == kSettingsList || operation == kDevicesList;
}

// The Setting elements of COP/SettingsList: one element counts as a list of one.
QVariantList settingElements(const QVariantMap &tree)
{
    const QVariant settings =
        tree.value(kCOP).toMap().value(QStringLiteral("SettingsList")).toMap().value(QStringLiteral("Setting"));
    if (settings.typeId() == QMetaType::QVariantList)
        return settings.toList();
    if (settings.typeId() == QMetaType::QVariantMap)
        return {settings};
    return {};
}

std::optional<QString> childText(const QVariantMap &element, const QString &name)
{
    return QvReplyStatus::textAtPath(element, {name});
}

void insertIfPresent(QVariantMap &map, const QString &key, const std::optional<QString> &value)
{
    if (value)
        map.insert(key, *value);
}

} // namespace

void QvSettingControllerWrapper::willSend(const QVariantMap &request)
{
    mSettingOperation = operation().operation;
    if (isList(mSettingOperation)) {
        if (request.contains(kForMigration))
            mIsForMigration = request.value(kForMigration).toBool();
        mShouldDecodeContentData = request.contains(kShouldDecode) ? request.value(kShouldDecode).toBool() : true;
        if (request.contains(kForProductName))
            mTheProductName = XMLRequestFields::textOf(request.value(kForProductName));
        if (request.contains(kForAppID))
            mTheAppID = XMLRequestFields::textOf(request.value(kForAppID));
    }
    if (mSettingOperation == kCreateItem || mSettingOperation == kDeleteItem) {
        if (request.contains(kName))
            mTheName = XMLRequestFields::textOf(request.value(kName));
        if (request.contains(kPath))
            mThePath = XMLRequestFields::textOf(request.value(kPath));
    }
}

void QvSettingControllerWrapper::parseSettingResponseData()
{
    // "Operation", "Setting-Status" and "Message" come from the common
    // reading.
    insertIfPresent(mParsedDataDict, QLatin1String(keys::kTimestamp),
                    QvReplyStatus::textAtPath(mWebDataDict, {kCOP, QStringLiteral("RequestStatus"),
                                                             QLatin1String(keys::kTimestamp)}));
    const std::optional<QString> product =
        QvReplyStatus::textAtPath(mWebDataDict, {kCOP, QStringLiteral("Product"), kName});
    if (product && !product->isEmpty())
        mParsedDataDict.insert(QStringLiteral("Product"), *product);
    if (mSettingOperation == kSettingsList)
        mParsedDataDict.insert(kContents, itemsList(settingElements(mWebDataDict)));
    else if (mSettingOperation == kDevicesList)
        mParsedDataDict.insert(kContents, devicesList(settingElements(mWebDataDict)));
    insertIfPresent(mParsedDataDict, kForProductName, mTheProductName);
    insertIfPresent(mParsedDataDict, kForAppID, mTheAppID);
    mTheProductName.reset();
    mTheAppID.reset();
    insertIfPresent(mParsedDataDict, kName, mTheName);
    insertIfPresent(mParsedDataDict, kPath, mThePath);
    mParsedDataDict.insert(kForMigration, mIsForMigration);
    mParsedDataDict.insert(kShouldDecode, mShouldDecodeContentData);
}

QVariantMap QvSettingControllerWrapper::itemsList(const QVariantList &settings) const
{
    QvResourceFetch fetch([&owner = owner()] { return owner.isClosing(); });
    QVariantMap items;
    for (const QVariant &entry : settings) {
        const QVariantMap setting = entry.toMap();
        const std::optional<QString> name = childText(setting, kName);
        if (!name)
            continue;  // nothing to file it under
        QVariantMap item;
        for (const QString &key : {kName, kPath, QStringLiteral("OriginalSize"), QStringLiteral("SaveTimestamp")})
            insertIfPresent(item, key, childText(setting, key));
        if (setting.contains(kData)) {
            if (const std::optional<QString> address = childText(setting, kData))
                insertIfPresent(item, kData, itemData(*address, fetch));
        }
        items.insert(*name, item);
    }
    return items;
}

std::optional<QString> QvSettingControllerWrapper::itemData(const QString &address, QvResourceFetch &fetch) const
{
    const std::optional<QByteArray> bytes = fetch.fetch(QUrl(address.trimmed(), QUrl::StrictMode));
    if (!bytes)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(*bytes);
    if (utf8.hasError())
        return std::nullopt;  // not text
    return mShouldDecodeContentData ? XMLDocWrapper::decodeBase64(text) : text;
}

QVariantMap QvSettingControllerWrapper::devicesList(const QVariantList &settings)
{
    QVariantMap devices;
    for (const QVariant &entry : settings) {
        std::optional<QString> path = childText(entry.toMap(), kPath);
        if (!path || *path == u"Macros")
            continue;
        path->remove(QStringLiteral("Devices\\"));
        path->remove(QStringLiteral("\\Profiles"));
        devices.insert(*path, *path);
    }
    return devices;
}

} // namespace qv::sdk
