#pragma once
// The test service's sign-in: "/1/login/get" with COP/User/{ID, Password}
// answers Errno "1" with COP/User/{ID, Token} and RequestStatus/Timestamp
// for an account's right password; a wrong password (or an unknown ID) and
// a locked account answer an error Errno with their ErrorCode. Runs on the
// server's thread.

#include "testing/cloud-server/CloudRoutes.h"

namespace qv::cloudserver {

class CloudStore;

class LoginRoutes
{
public:
    static constexpr char kWrongPasswordCode[] = "1002";
    static constexpr char kLockedCode[] = "1003";

    static void install(CloudRoutes &routes, CloudStore &store);
    [[nodiscard]] static CloudAnswer login(const CloudRequest &request, CloudStore &store);
};

} // namespace qv::cloudserver
