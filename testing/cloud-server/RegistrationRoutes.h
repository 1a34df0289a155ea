#pragma once
// The routes of product registration: register (a Device, an Item or the
// computer's Platform), list an account's registrations, query devices and
// remove a registration, kept per signed-in account in the registrations
// table, each element answered with its ResultCode ("0" done, "6" not
// registered). A request without a signed-in token answers Errno "-1".
// Owned by the server's thread.

#include "testing/cloud-server/CloudRoutes.h"

namespace qv::cloudserver {

class CloudStore;

class RegistrationRoutes
{
public:
    static constexpr char kDone[] = "0";
    static constexpr char kNotRegistered[] = "6";
    static constexpr char kWarrantyExpire[] = "2029-12-31";

    static void install(CloudRoutes &routes, CloudStore &store);
};

} // namespace qv::cloudserver
