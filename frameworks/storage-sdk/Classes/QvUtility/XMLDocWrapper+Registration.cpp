// Product registration documents: sending, removing and querying the
// registrations of the user's products.
#include "frameworks/storage-sdk/Classes/QvUtility/XMLDocWrapper.h"

#include "frameworks/storage-sdk/Classes/QvUtility/XMLRequestFields.h"

#include "Common/QvVendorID.h"

namespace qv::sdk {

using namespace XMLRequestFields;

namespace {

const QString kRoot = QStringLiteral("COP");

// PlatformList when the request names an OS; then DeviceList when it names
// a PID, else ItemList.
void addRegisteredItems(XMLElement &root, const QVariantMap &request,
                        std::initializer_list<const char *> platformKeys,
                        std::initializer_list<const char *> deviceKeys,
                        std::initializer_list<const char *> itemKeys)
{
    if (request.contains(QStringLiteral("OS")))
        add(root.addChild(QStringLiteral("PlatformList")).addChild(QStringLiteral("Platform")), request,
            platformKeys);
    if (request.contains(QStringLiteral("PID")))
        add(root.addChild(QStringLiteral("DeviceList")).addChild(QStringLiteral("Device")), request, deviceKeys);
    else
        add(root.addChild(QStringLiteral("ItemList")).addChild(QStringLiteral("Item")), request, itemKeys);
}

} // namespace

XMLDocument XMLDocWrapper::createXMLDocumentForSendWarrantyInfo(const QVariantMap &request)
{
    XMLDocument document(kRoot);
    XMLElement &root = document.rootElement();
    XMLElement &user = root.addChild(QStringLiteral("User"));
    add(user, request, {"ID", "Token"});
    XMLElement &userInfo = user.addChild(QStringLiteral("userInfo"));
    add(userInfo, request, {"firstName", "lastName", "gender"});
    add(userInfo.addChild(QStringLiteral("shippingAddress")), request,
        {"city", "country", "line1", "line2", "line3", "name1", "name2", "phoneNumber", "postalCode", "state",
         "faxPhone", "companyName", "email"});
    add(root, request, {"ServiceCode"});
    addRegisteredItems(root, request,
                       {"OS", "OSVer", "Locale", "Arch", "Mfr", "SKU", "Model", "Sno", "PurchaseLoc",
                        "PurchaseCountry", "PurchaseDate", "X-Warranty-Code"},
                       {"PID", "VID", "SN", "PurchaseLoc", "PurchaseCountry", "PurchaseDate", "X-Warranty-Code"},
                       {"ProdCode", "SN", "PurchaseLoc", "PurchaseCountry", "PurchaseDate", "X-Warranty-Code"});
    return document;
}

XMLDocument XMLDocWrapper::createXMLDocumentForRemoveWarrantyInfo(const QVariantMap &request)
{
    XMLDocument document(kRoot);
    XMLElement &root = document.rootElement();
    addUser(root, request);
    add(root, request, {"ServiceCode"});
    addRegisteredItems(root, request, {"OS", "OSVer", "Locale", "Arch", "Mfr", "SKU", "Model", "Sno"},
                       {"PID", "VID", "SN"},
                       {"ProdCode", "SN", "PurchaseLoc", "PurchaseCountry", "PurchaseDate"});
    return document;
}

XMLDocument XMLDocWrapper::createXMLDocumentForGetThisDeviceWarrantyInfo(const QVariantMap &request)
{
    XMLDocument document(kRoot);
    XMLElement &root = document.rootElement();
    addUser(root, request);
    XMLElement &deviceList = root.addChild(QStringLiteral("DeviceList"));
    const QString vendorID = QString::number(QvVendorID::value());
    for (const QVariantMap &device : dictionaryEntries(request, {QStringLiteral("ID"), QStringLiteral("Token")})) {
        XMLElement &element = deviceList.addChild(QStringLiteral("Device"));
        add(element, QStringLiteral("PID"), device, QStringLiteral("Product id"));
        element.addChild(QStringLiteral("VID"), vendorID);
        add(element, QStringLiteral("SN"), device, QStringLiteral("DeviceSerialNumber"));
    }
    add(root, request, {"ServiceCode"});
    return document;
}

} // namespace qv::sdk
