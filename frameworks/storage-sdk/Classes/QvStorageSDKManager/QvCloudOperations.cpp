#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudOperations.h"

#include "frameworks/storage-sdk/Classes/QvUtility/QvCoreUtility.h"

#include <array>

namespace qv::sdk {

namespace {

using Host = QvCloudOperations::Host;
using X = XMLDocWrapper;

constexpr std::array<QvCloudOperations::Operation, 31> kOperations {{
    {1, 0, 1, Host::API, "/1/login/get", "User/Login", &X::createXMLDocumentForLogin},
    {2, 0, 2, Host::API, "/1/user/put", "User/Signup", &X::createXMLDocumentForSignUp},
    {3, 0, 3, Host::API, "/1/user/post", "User/Update", &X::createXMLDocumentForUpdateUser},
    {4, 100, 100, Host::API, "/1/sync/get", "Settings/SyncGet", &X::createXMLDocumentForGetSWUpdate},
    {4, 101, 101, Host::API, "/1/firmware/get", "Settings/FirmwareGet", &X::createXMLDocumentForGetFWUpdate},
    {4, 102, 4, Host::API, "/1/deviceinfo/get", "Settings/ProductGet", &X::createXMLDocumentForGetProductInfo},
    {4, 103, 103, Host::API, "/1/sync/get", "Settings/SyncGet", &X::createXMLDocumentForSyncGet},
    {4, 104, 104, Host::API, "/1/product/get", "Settings/ProductGet", &X::createXMLDocumentForProductGet},
    {5, 0, 5, Host::API, "/1/deviceprofile/get", nullptr, &X::createXMLDocumentForGetProfiles},
    {6, 0, 6, Host::API, "/1/deviceprofile/put", nullptr, &X::createXMLDocumentForCreateProfiles},
    {7, 0, 7, Host::API, "/1/deviceprofile/post", nullptr, &X::createXMLDocumentForUpdateProfiles},
    {8, 0, 8, Host::API, "/1/deviceprofile/delete", nullptr, &X::createXMLDocumentForDeleteProfiles},
    {9, 0, 9, Host::API, "/1/macro/get", nullptr, &X::createXMLDocumentForGetMacros},
    {10, 0, 10, Host::API, "/1/macro/put", nullptr, &X::createXMLDocumentForCreateMacros},
    {11, 0, 11, Host::API, "/1/macro/post", nullptr, &X::createXMLDocumentForUpdateMacros},
    {12, 0, 12, Host::API, "/1/macro/delete", nullptr, &X::createXMLDocumentForDeleteMacros},
    {13, 0, 13, Host::API, "/1/setting/get", "Settings/Get", &X::createXMLDocumentForGetSettings},
    {14, 0, 14, Host::API, "/1/settingslist/get", "SettingsList/Get", &X::createXMLDocumentForGetSettingsList},
    {15, 0, 15, Host::API, "/1/setting/put", "Settings/Add", &X::createXMLDocumentForCreateSettings},
    {16, 0, 16, Host::API, "/1/setting/post", "Settings/Update", &X::createXMLDocumentForUpdateSettings},
    {17, 0, 17, Host::API, "/1/setting/delete", "Settings/Delete", &X::createXMLDocumentForDeleteSettings},
    {18, 0, 18, Host::API, "/1/login/delete", "User/Logout", &X::createXMLDocumentForLogout},
    {19, 0, 19, Host::API, "/1/deviceplugin/get", "Device/Plugin", &X::createXMLDocumentForDevicePlugin},
    {20, 0, 20, Host::API, "/1/deviceplugin/delete", "Device/Plugout", &X::createXMLDocumentForDevicePlugout},
    {21, 0, 21, Host::API, "/1/user/get", nullptr, &X::createXMLDocumentForGetUser},
    {22, 0, 22, Host::API, "/1/settingslist/get", "SettingsList/Get", &X::createXMLDocumentForGetSettingsList},
    {23, 0, 23, Host::Feedback, "/report/submit", "User/Login", nullptr},
    {24, 0, 24, Host::API, "/1/register/put", "Settings/SyncGet", &X::createXMLDocumentForSendWarrantyInfo},
    {25, 0, 25, Host::API, "/1/register/get", "Settings/FirmwareGet", &X::createXMLDocumentForGetWarrantyInfo},
    {26, 0, 26, Host::API, "/1/register/delete", "Settings/FirmwareGet",
     &X::createXMLDocumentForRemoveWarrantyInfo},
    {27, 0, 27, Host::API, "/1/register/get", "Settings/FirmwareGet",
     &X::createXMLDocumentForGetThisDeviceWarrantyInfo},
}};

} // namespace

const QvCloudOperations::Operation *QvCloudOperations::find(int operation, int subCode)
{
    if (operation != 4)
        subCode = 0;
    for (const Operation &entry : kOperations) {
        if (entry.operation == operation && entry.subCode == subCode)
            return &entry;
    }
    return nullptr;
}

std::span<const QvCloudOperations::Operation> QvCloudOperations::all()
{
    return kOperations;
}

QByteArray QvCloudOperations::userAgent(const char *action)
{
    return QStringLiteral("Velmora/%1 MacOSX/%2 %3")
        .arg(QvCoreUtility::getVelmora20Version(), QvCoreUtility::getSystemVersion(), QLatin1String(action))
        .toUtf8();
}

} // namespace qv::sdk
