#include "frameworks/storage-sdk/Classes/QvUtility/XMLDocWrapper.h"

#include "frameworks/storage-sdk/Classes/QvUtility/XMLRequestFields.h"

#include <algorithm>
#include <array>

namespace qv::sdk {

using namespace XMLRequestFields;

namespace {

const QString kRoot = QStringLiteral("COP");

XMLDocument userDocument(const QVariantMap &request)
{
    XMLDocument document(kRoot);
    addUser(document.rootElement(), request);
    return document;
}

// Device plug-in and unplug reports.
XMLDocument devicePluginDocument(const QVariantMap &request)
{
    XMLDocument document(kRoot);
    XMLElement &root = document.rootElement();
    addUser(root, request);
    add(root.addChild(QStringLiteral("DeviceList")).addChild(QStringLiteral("Device")), request,
        {"PID", "VID", "SN"});
    return document;
}

enum class ListRequest { Get, Write, Delete };

// Profiles and macros: the list element, its entry element and the key of
// the entry's name.
struct ListKind
{
    const char *list;
    const char *entry;
    const char *nameKey;
};
constexpr ListKind kProfiles {"ProfileList", "Profile", "ProfileName"};
constexpr ListKind kMacros {"MacroList", "Macro", "MacroName"};

XMLDocument listDocument(const QVariantMap &request, const ListKind &kind, ListRequest kindOfRequest)
{
    XMLDocument document(kRoot);
    XMLElement &root = document.rootElement();
    addUser(root, request);
    XMLElement &device = root.addChild(QStringLiteral("DeviceList")).addChild(QStringLiteral("Device"));
    add(device, request, {"PID", "VID"});
    add(device, QStringLiteral("Name"), request, QStringLiteral("DeviceName"));
    XMLElement &list = device.addChild(QLatin1String(kind.list));
    if (kindOfRequest == ListRequest::Get)
        return document;
    XMLElement &entry = list.addChild(QLatin1String(kind.entry));
    add(entry, QStringLiteral("Name"), request, QLatin1String(kind.nameKey));
    if (kindOfRequest == ListRequest::Write)
        entry.addChild(QStringLiteral("Content"),
                       XMLDocWrapper::generateXMLString(request.value(QStringLiteral("Contents")).toMap()));
    return document;
}

void addProduct(XMLElement &root, const QVariantMap &request)
{
    XMLElement &product = root.addChild(QStringLiteral("Product"));
    add(product, QStringLiteral("Name"), request, QStringLiteral("ProductName"));
    add(product, request, {"Version"});
}

XMLDocument settingDocument(const QVariantMap &request, bool withData)
{
    XMLDocument document(kRoot);
    XMLElement &root = document.rootElement();
    addUser(root, request);
    XMLElement &setting = root.addChild(QStringLiteral("Setting"));
    add(setting, request, {"Name", "Path", "OriginalSize"});
    if (withData)
        add(setting, QStringLiteral("Data"), request, QStringLiteral("Contents"));
    else
        setting.addChild(QStringLiteral("Data"));
    addProduct(root, request);
    return document;
}

XMLElement &addPlatform(XMLElement &root, const QVariantMap &request)
{
    XMLElement &platform = root.addChild(QStringLiteral("Platform"));
    add(platform, request, {"OS", "OSVer", "Locale"});
    return platform;
}

// A Device of a sync query.
void addSyncDevice(XMLElement &deviceList, const QVariantMap &device)
{
    XMLElement &element = deviceList.addChild(QStringLiteral("Device"));
    add(element, device, {"PID", "VID"});
    element.addChild(QStringLiteral("ModuleList"));
}

struct BuilderEntry
{
    int operation;
    int subCode;
    XMLDocWrapper::Builder builder;
};

constexpr std::array kBuilders {
    BuilderEntry {1, 0, &XMLDocWrapper::createXMLDocumentForLogin},
    BuilderEntry {2, 0, &XMLDocWrapper::createXMLDocumentForSignUp},
    BuilderEntry {3, 0, &XMLDocWrapper::createXMLDocumentForUpdateUser},
    BuilderEntry {4, 100, &XMLDocWrapper::createXMLDocumentForGetSWUpdate},
    BuilderEntry {4, 101, &XMLDocWrapper::createXMLDocumentForGetFWUpdate},
    BuilderEntry {4, 102, &XMLDocWrapper::createXMLDocumentForGetProductInfo},
    BuilderEntry {4, 103, &XMLDocWrapper::createXMLDocumentForSyncGet},
    BuilderEntry {4, 104, &XMLDocWrapper::createXMLDocumentForProductGet},
    BuilderEntry {5, 0, &XMLDocWrapper::createXMLDocumentForGetProfiles},
    BuilderEntry {6, 0, &XMLDocWrapper::createXMLDocumentForCreateProfiles},
    BuilderEntry {7, 0, &XMLDocWrapper::createXMLDocumentForUpdateProfiles},
    BuilderEntry {8, 0, &XMLDocWrapper::createXMLDocumentForDeleteProfiles},
    BuilderEntry {9, 0, &XMLDocWrapper::createXMLDocumentForGetMacros},
    BuilderEntry {10, 0, &XMLDocWrapper::createXMLDocumentForCreateMacros},
    BuilderEntry {11, 0, &XMLDocWrapper::createXMLDocumentForUpdateMacros},
    BuilderEntry {12, 0, &XMLDocWrapper::createXMLDocumentForDeleteMacros},
    BuilderEntry {13, 0, &XMLDocWrapper::createXMLDocumentForGetSettings},
    BuilderEntry {14, 0, &XMLDocWrapper::createXMLDocumentForGetSettingsList},
    BuilderEntry {15, 0, &XMLDocWrapper::createXMLDocumentForCreateSettings},
    BuilderEntry {16, 0, &XMLDocWrapper::createXMLDocumentForUpdateSettings},
    BuilderEntry {17, 0, &XMLDocWrapper::createXMLDocumentForDeleteSettings},
    BuilderEntry {18, 0, &XMLDocWrapper::createXMLDocumentForLogout},
    BuilderEntry {19, 0, &XMLDocWrapper::createXMLDocumentForDevicePlugin},
    BuilderEntry {20, 0, &XMLDocWrapper::createXMLDocumentForDevicePlugout},
    BuilderEntry {21, 0, &XMLDocWrapper::createXMLDocumentForGetUser},
    BuilderEntry {22, 0, &XMLDocWrapper::createXMLDocumentForGetSettingsList},
    BuilderEntry {24, 0, &XMLDocWrapper::createXMLDocumentForSendWarrantyInfo},
    BuilderEntry {25, 0, &XMLDocWrapper::createXMLDocumentForGetWarrantyInfo},
    BuilderEntry {26, 0, &XMLDocWrapper::createXMLDocumentForRemoveWarrantyInfo},
    BuilderEntry {27, 0, &XMLDocWrapper::createXMLDocumentForGetThisDeviceWarrantyInfo},
};

} // namespace

XMLDocWrapper::Builder XMLDocWrapper::builderForOperation(int operation, int subCode)
{
    if (operation != 4)
        subCode = 0;
    const auto found = std::find_if(kBuilders.begin(), kBuilders.end(), [&](const BuilderEntry &entry) {
        return entry.operation == operation && entry.subCode == subCode;
    });
    return found == kBuilders.end() ? nullptr : found->builder;
}

XMLDocument XMLDocWrapper::createXMLDocumentForLogin(const QVariantMap &request)
{
    XMLDocument document(kRoot);
    add(document.rootElement().addChild(QStringLiteral("User")), request, {"ID", "Password"});
    return document;
}

XMLDocument XMLDocWrapper::createXMLDocumentForLogout(const QVariantMap &request)
{
    return userDocument(request);
}

XMLDocument XMLDocWrapper::createXMLDocumentForGetUser(const QVariantMap &request)
{
    return userDocument(request);
}

XMLDocument XMLDocWrapper::createXMLDocumentForGetWarrantyInfo(const QVariantMap &request)
{
    return userDocument(request);
}

XMLDocument XMLDocWrapper::createXMLDocumentForSignUp(const QVariantMap &request)
{
    static const std::array<QString, 3> kKeys {QStringLiteral("ID"), QStringLiteral("Password1"),
                                               QStringLiteral("Password2")};
    XMLDocument document(kRoot);
    XMLElement &user = document.rootElement().addChild(QStringLiteral("User"));
    const auto count = std::min<qsizetype>(request.size(), qsizetype(kKeys.size()));
    for (qsizetype i = 0; i < count; ++i)
        add(user, kKeys[i], request, kKeys[i]);
    return document;
}

XMLDocument XMLDocWrapper::createXMLDocumentForUpdateUser(const QVariantMap &request)
{
    XMLDocument document(kRoot);
    XMLElement &user = document.rootElement().addChild(QStringLiteral("User"));
    // The keys name the elements: one that is no element name would write
    // markup of the caller's making, so it is left out.
    for (auto entry = request.cbegin(); entry != request.cend(); ++entry) {
        if (XMLElement::isValidName(entry.key()))
            user.addChild(entry.key(), textOf(entry.value()));
    }
    return document;
}

XMLDocument XMLDocWrapper::createXMLDocumentForDevicePlugin(const QVariantMap &request)
{
    return devicePluginDocument(request);
}

XMLDocument XMLDocWrapper::createXMLDocumentForDevicePlugout(const QVariantMap &request)
{
    return devicePluginDocument(request);
}

XMLDocument XMLDocWrapper::createXMLDocumentForGetSWUpdate(const QVariantMap &request)
{
    XMLDocument document(kRoot);
    XMLElement &root = document.rootElement();
    addUser(root, request);
    add(root.addChild(QStringLiteral("Platform")), request, {"OS", "Locale"});
    XMLElement &device = root.addChild(QStringLiteral("DeviceList")).addChild(QStringLiteral("Device"));
    add(device, request, {"PID", "VID"});
    add(device, QStringLiteral("Name"), request, QStringLiteral("DeviceName"));
    add(device.addChild(QStringLiteral("Firmware")), QStringLiteral("Version"), request,
        QStringLiteral("FirmwareVersion"));
    add(device.addChild(QStringLiteral("Driver")), QStringLiteral("Version"), request,
        QStringLiteral("SoftwareVersion"));
    device.addChild(QStringLiteral("ProfileList"));
    device.addChild(QStringLiteral("MacroList"));
    device.addChild(QStringLiteral("ModuleList"));
    return document;
}

XMLDocument XMLDocWrapper::createXMLDocumentForGetFWUpdate(const QVariantMap &request)
{
    static const std::array<QString, 3> kKeys {QStringLiteral("PID"), QStringLiteral("VID"),
                                               QStringLiteral("Name")};
    XMLDocument document(kRoot);
    XMLElement &device = document.rootElement().addChild(QStringLiteral("DeviceList")).addChild(
        QStringLiteral("Device"));
    qsizetype entries = request.size();
    entries -= request.contains(QStringLiteral("ID")) ? 1 : 0;
    entries -= request.contains(QStringLiteral("Token")) ? 1 : 0;
    const qsizetype count = std::clamp<qsizetype>(entries - 1, 0, qsizetype(kKeys.size()));
    for (qsizetype i = 0; i < count; ++i)
        add(device, kKeys[i], request, kKeys[i]);
    add(device.addChild(QStringLiteral("Firmware")), QStringLiteral("Version"), request,
        QStringLiteral("FirmwareVersion"));
    return document;
}

XMLDocument XMLDocWrapper::createXMLDocumentForGetProductInfo(const QVariantMap &request)
{
    XMLDocument document(kRoot);
    XMLElement &root = document.rootElement();
    addUser(root, request);
    XMLElement &device = root.addChild(QStringLiteral("DeviceList")).addChild(QStringLiteral("Device"));
    device.addChild(QStringLiteral("PID"), QString::number(integerOf(request.value(QStringLiteral("PID")))));
    device.addChild(QStringLiteral("VID"), QString::number(integerOf(request.value(QStringLiteral("VID")))));
    add(device, request, {"SN"});
    return document;
}

XMLDocument XMLDocWrapper::createXMLDocumentForSyncGet(const QVariantMap &request)
{
    static const QStringList kNotDevices {QStringLiteral("OS"), QStringLiteral("OSVer"), QStringLiteral("Locale"),
                                          QStringLiteral("ID"), QStringLiteral("Token"), QStringLiteral("ForAppID")};
    XMLDocument document(kRoot);
    XMLElement &root = document.rootElement();
    addPlatform(root, request);
    XMLElement &deviceList = root.addChild(QStringLiteral("DeviceList"));
    if (request.contains(QStringLiteral("PID"))) {
        addSyncDevice(deviceList, request);
        return document;
    }
    for (const QVariantMap &device : dictionaryEntries(request, kNotDevices))
        addSyncDevice(deviceList, device);
    return document;
}

XMLDocument XMLDocWrapper::createXMLDocumentForProductGet(const QVariantMap &request)
{
    XMLDocument document(kRoot);
    XMLElement &root = document.rootElement();
    addPlatform(root, request);
    XMLElement &product = root.addChild(QStringLiteral("Product"));
    add(product, QStringLiteral("Name"), request, QStringLiteral("ProductName"));
    product.addChild(QStringLiteral("DeviceList"));
    product.addChild(QStringLiteral("ModuleList"));
    return document;
}

XMLDocument XMLDocWrapper::createXMLDocumentForGetProfiles(const QVariantMap &request)
{
    return listDocument(request, kProfiles, ListRequest::Get);
}

XMLDocument XMLDocWrapper::createXMLDocumentForCreateProfiles(const QVariantMap &request)
{
    return listDocument(request, kProfiles, ListRequest::Write);
}

XMLDocument XMLDocWrapper::createXMLDocumentForUpdateProfiles(const QVariantMap &request)
{
    return listDocument(request, kProfiles, ListRequest::Write);
}

XMLDocument XMLDocWrapper::createXMLDocumentForDeleteProfiles(const QVariantMap &request)
{
    return listDocument(request, kProfiles, ListRequest::Delete);
}

XMLDocument XMLDocWrapper::createXMLDocumentForGetMacros(const QVariantMap &request)
{
    return listDocument(request, kMacros, ListRequest::Get);
}

XMLDocument XMLDocWrapper::createXMLDocumentForCreateMacros(const QVariantMap &request)
{
    return listDocument(request, kMacros, ListRequest::Write);
}

XMLDocument XMLDocWrapper::createXMLDocumentForUpdateMacros(const QVariantMap &request)
{
    return listDocument(request, kMacros, ListRequest::Write);
}

XMLDocument XMLDocWrapper::createXMLDocumentForDeleteMacros(const QVariantMap &request)
{
    return listDocument(request, kMacros, ListRequest::Delete);
}

XMLDocument XMLDocWrapper::createXMLDocumentForGetSettings(const QVariantMap &request)
{
    return settingDocument(request, false);
}

XMLDocument XMLDocWrapper::createXMLDocumentForCreateSettings(const QVariantMap &request)
{
    return settingDocument(request, true);
}

XMLDocument XMLDocWrapper::createXMLDocumentForUpdateSettings(const QVariantMap &request)
{
    return settingDocument(request, true);
}

XMLDocument XMLDocWrapper::createXMLDocumentForDeleteSettings(const QVariantMap &request)
{
    return settingDocument(request, false);
}

XMLDocument XMLDocWrapper::createXMLDocumentForGetSettingsList(const QVariantMap &request)
{
    XMLDocument document(kRoot);
    XMLElement &root = document.rootElement();
    addUser(root, request);
    add(root.addChild(QStringLiteral("Setting")), request, {"Name", "Path"});
    addProduct(root, request);
    return document;
}

} // namespace qv::sdk
