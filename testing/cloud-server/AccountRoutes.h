#pragma once
// The test service's accounts besides the sign-in: sign-up ("/1/user/put",
// User/{ID, Password1, Password2}), account update and password change
// ("/1/user/post"), account details ("/1/user/get") and the logout of a
// token ("/1/login/delete"). A request names its account by a token that a
// sign-in gave; ownerOf() also serves the other services. Runs on the
// server's thread.

#include "testing/cloud-server/CloudRoutes.h"

#include <array>
#include <optional>

namespace qv::cloudserver {

class CloudStore;

class AccountRoutes
{
public:
    static constexpr char kMissingIDCode[] = "2001";
    static constexpr char kPasswordsDifferCode[] = "2002";
    static constexpr char kAccountExistsCode[] = "2003";
    static constexpr char kNotSignedInCode[] = "2004";
    static constexpr char kWrongPasswordCode[] = "2005";
    static constexpr std::array<const char *, 17> kFields {
        "FirstName", "LastName", "Nickname", "Avatar", "BirthYear", "BirthMonth", "BirthDay", "Gender", "PhoneNumber",
        "PhoneType", "LoginID", "Address1", "Address2", "City", "State", "Zipcode", "Country"};

    static void install(CloudRoutes &routes, CloudStore &store);

    // The text at the path below the document element, "" (never a null
    // text, which SQL would bind as NULL) when it is missing or empty.
    [[nodiscard]] static QString text(const CopElement &element, const QStringList &path);

    // The server id of the session of COP/User/Token, or nothing.
    [[nodiscard]] static std::optional<QString> signedIn(const CopElement &document, const CloudStore &store);
    // Whose data a request reads and writes: the signed-in account, else
    // the text of COP/User/ID.
    [[nodiscard]] static QString ownerOf(const CopElement &document, const CloudStore &store);

    [[nodiscard]] static CloudAnswer signUp(const CloudRequest &request, CloudStore &store);
    [[nodiscard]] static CloudAnswer update(const CloudRequest &request, CloudStore &store);
    [[nodiscard]] static CloudAnswer details(const CloudRequest &request, const CloudStore &store);
    [[nodiscard]] static CloudAnswer logout(const CloudRequest &request, CloudStore &store);
};

} // namespace qv::cloudserver
