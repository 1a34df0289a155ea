#pragma once
// The request documents of the cloud service: one builder a request kind,
// each taking the caller's request dictionary and returning the "COP"
// document that the service controller sends; the "Contents" encoding of
// profile and macro uploads and the Base64 reading of settings lists.
// Stateless; any thread.

#include "frameworks/storage-sdk/Classes/QvUtility/XMLDocument.h"

#include <QString>
#include <QVariantMap>

namespace qv::sdk {

class XMLDocWrapper
{
public:
    using Builder = XMLDocument (*)(const QVariantMap &request);

    static XMLDocument createXMLDocumentForLogin(const QVariantMap &request);
    static XMLDocument createXMLDocumentForSignUp(const QVariantMap &request);
    static XMLDocument createXMLDocumentForUpdateUser(const QVariantMap &request);
    static XMLDocument createXMLDocumentForGetSWUpdate(const QVariantMap &request);
    static XMLDocument createXMLDocumentForGetFWUpdate(const QVariantMap &request);
    static XMLDocument createXMLDocumentForGetProductInfo(const QVariantMap &request);
    static XMLDocument createXMLDocumentForSyncGet(const QVariantMap &request);
    static XMLDocument createXMLDocumentForProductGet(const QVariantMap &request);
    static XMLDocument createXMLDocumentForGetProfiles(const QVariantMap &request);
    static XMLDocument createXMLDocumentForCreateProfiles(const QVariantMap &request);
    static XMLDocument createXMLDocumentForUpdateProfiles(const QVariantMap &request);
    static XMLDocument createXMLDocumentForDeleteProfiles(const QVariantMap &request);
    static XMLDocument createXMLDocumentForGetMacros(const QVariantMap &request);
    static XMLDocument createXMLDocumentForCreateMacros(const QVariantMap &request);
    static XMLDocument createXMLDocumentForUpdateMacros(const QVariantMap &request);
    static XMLDocument createXMLDocumentForDeleteMacros(const QVariantMap &request);
    static XMLDocument createXMLDocumentForGetSettings(const QVariantMap &request);
    static XMLDocument createXMLDocumentForCreateSettings(const QVariantMap &request);
    static XMLDocument createXMLDocumentForUpdateSettings(const QVariantMap &request);
    static XMLDocument createXMLDocumentForDeleteSettings(const QVariantMap &request);
    static XMLDocument createXMLDocumentForGetSettingsList(const QVariantMap &request);
    static XMLDocument createXMLDocumentForLogout(const QVariantMap &request);
    static XMLDocument createXMLDocumentForDevicePlugin(const QVariantMap &request);
    static XMLDocument createXMLDocumentForDevicePlugout(const QVariantMap &request);
    static XMLDocument createXMLDocumentForGetUser(const QVariantMap &request);
    static XMLDocument createXMLDocumentForSendWarrantyInfo(const QVariantMap &request);
    static XMLDocument createXMLDocumentForGetWarrantyInfo(const QVariantMap &request);
    static XMLDocument createXMLDocumentForRemoveWarrantyInfo(const QVariantMap &request);
    static XMLDocument createXMLDocumentForGetThisDeviceWarrantyInfo(const QVariantMap &request);

    // The builder of a request code (operation 4 with its sub-code); null
    // for a code without a request document (the feedback upload, 23) or
    // outside the table.
    [[nodiscard]] static Builder builderForOperation(int operation, int subCode = 0);

    // The Base64 text, in lines of 64 characters joined by CR LF, of the
    // "Content" document built from the dictionary. A key that is not an
    // element name (after the id split) and a value nested deeper than the
    // document's five levels are left out.
    [[nodiscard]] static QString generateXMLString(const QVariantMap &contents);
    // The bytes of Base64 text, characters outside the alphabet skipped,
    // read as UTF-8, or as Latin-1 when they are not valid UTF-8.
    [[nodiscard]] static QString decodeBase64(const QString &text);
};

} // namespace qv::sdk
