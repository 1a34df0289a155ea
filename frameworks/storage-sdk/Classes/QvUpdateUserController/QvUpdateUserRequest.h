#pragma once
// One account update (operation 3) or account details request (21): the
// common reading, with "GetUser-Status" = Errno for an update and, for the
// details, "Contents" with the 17 account fields of COP/User (each the
// empty text where the reply lacks it), whatever Errno says. Built on the
// caller's thread, parsed on the parse queue.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceRequest.h"

#include <array>

namespace qv::sdk {

class QvUpdateUserRequest : public QvServiceRequest
{
public:
    static constexpr std::array<const char *, 17> kAccountFields {
        "FirstName", "LastName", "Nickname", "Avatar", "BirthYear", "BirthMonth", "BirthDay", "Gender", "PhoneNumber",
        "PhoneType", "LoginID", "Address1", "Address2", "City", "State", "Zipcode", "Country"};

    using QvServiceRequest::QvServiceRequest;

    void parseUpdateUserData();

protected:
    void parseServiceReply() override { parseUpdateUserData(); }
};

} // namespace qv::sdk
