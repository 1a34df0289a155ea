#include "frameworks/storage-sdk/Classes/QvWarrantyController/QvWarrantyControllerWrapper/QvWarrantyControllerWrapper.h"

#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyStatus.h"

namespace qv::sdk {

namespace {

using Keys = std::initializer_list<const char *>;

constexpr Keys kRegisteredDevice {"PID", "VID", "X-Warranty-Code", "WarrantyExpire", "ProdCode", "ProdName", "SN",
                                  "ResultCode", "PurchaseCountry", "PurchaseDate", "ResultMsg", "Beyond-S-Time"};
constexpr Keys kRegisteredItem {"X-Warranty-Code", "WarrantyExpire", "ResultCode", "ResultMsg", "ProdCode",
                                "ProdName", "SN", "PurchaseCountry", "PurchaseDate", "Beyond-S-Time"};
constexpr Keys kRemovedDevice {"PID", "VID", "ResultCode", "ResultMsg"};
constexpr Keys kResult {"ResultCode", "ResultMsg"};
constexpr Keys kListedItem {"ProdName", "ProdCode", "SN", "X-Warranty-Code", "WarrantyExpire", "ResultCode",
                            "ResultMsg", "PurchaseCountry", "PurchaseDate", "Beyond-S-Time"};
constexpr Keys kListedDevice {"ProdName", "ProdCode", "SN", "PID", "X-Warranty-Code", "WarrantyExpire",
                              "ResultCode", "ResultMsg", "PurchaseCountry", "PurchaseDate", "Beyond-S-Time"};

const QString kCOP = QStringLiteral("COP");

QVariantMap record(const QVariantMap &element, Keys keys)
{
    QVariantMap read;
    for (const char *key : keys)
        read.insert(QLatin1String(key), element.value(QLatin1String(key)).toMap().value(QStringLiteral("text")).toString());
    return read;
}

// The elements of a list in one of its shapes: the list holding one element
// or several, or several lists holding one each; nothing for another shape.
QVariantList listedElements(const QVariant &lists, const QString &kind)
{
    if (lists.typeId() == QMetaType::QVariantMap) {
        const QVariant elements = lists.toMap().value(kind);
        if (elements.typeId() == QMetaType::QVariantMap)
            return {elements};
        if (elements.typeId() == QMetaType::QVariantList)
            return elements.toList();
        return {};
    }
    QVariantList elements;
    for (const QVariant &list : lists.toList()) {
        const QVariant element = list.toMap().value(kind);
        if (element.typeId() != QMetaType::QVariantMap)
            return {};
        elements.append(element);
    }
    return elements;
}

} // namespace

void QvWarrantyControllerWrapper::parseDeviceInfoData()
{
    const std::optional<QString> status = QvReplyStatus::plainStatus(mWebDataDict);
    switch (operation().operation) {
    case 24:
        if (status == QStringLiteral("-1"))
            break;
        storeSingle(QStringLiteral("DeviceContents"), QStringLiteral("Device"), kRegisteredDevice);
        storeSingle(QStringLiteral("ItemContents"), QStringLiteral("Item"), kRegisteredItem);
        storeSingle(QStringLiteral("PlatformContents"), QStringLiteral("Platform"), kRegisteredItem);
        break;
    case 26:
        storeSingle(QStringLiteral("DeviceContents"), QStringLiteral("Device"), kRemovedDevice);
        storeSingle(QStringLiteral("ItemContents"), QStringLiteral("Item"), kResult);
        storeSingle(QStringLiteral("PlatformContents"), QStringLiteral("Platform"), kResult);
        break;
    case 25:
        storeNumbered(QStringLiteral("ItemContents"), QStringLiteral("Item"), kListedItem, false);
        break;
    case 27:
        storeNumbered(QStringLiteral("ItemContents"), QStringLiteral("Item"), kListedItem, false);
        storeNumbered(QStringLiteral("DeviceContents"), QStringLiteral("Device"), kListedDevice, true);
        break;
    default:
        break;
    }
}

void QvWarrantyControllerWrapper::storeSingle(const QString &contentsKey, const QString &kind, Keys keys)
{
    const QVariant list = mWebDataDict.value(kCOP).toMap().value(kind + QStringLiteral("List"));
    if (!list.isValid())
        return;
    // One element is expected; of several, the first is read.
    const QVariantList elements = listedElements(list, kind);
    if (elements.isEmpty())
        return;
    mParsedDataDict.insert(contentsKey, QVariantMap {{kind, record(elements.front().toMap(), keys)}});
}

void QvWarrantyControllerWrapper::storeNumbered(const QString &contentsKey, const QString &kind, Keys keys,
                                                bool skipUnknown)
{
    const QVariant lists = mWebDataDict.value(kCOP).toMap().value(kind + QStringLiteral("List"));
    if (!lists.isValid())
        return;
    QVariantMap contents;
    int position = 0;
    for (const QVariant &element : listedElements(lists, kind)) {
        ++position;
        const QVariantMap read = record(element.toMap(), keys);
        if (skipUnknown && read.value(QStringLiteral("ResultCode")) == QLatin1String(kUnknownDeviceResult))
            continue;
        contents.insert(QString::number(position), read);
    }
    mParsedDataDict.insert(contentsKey, contents);
}

} // namespace qv::sdk
