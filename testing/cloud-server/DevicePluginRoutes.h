#pragma once
// The routes of device plug-in and plug-out reports and of the feedback
// host's "/report/submit": reports are recorded per signed-in account; a
// feedback upload is kept whole in the request log and answered with a
// plain text. Owned by the server's thread.

#include "testing/cloud-server/CloudRoutes.h"

namespace qv::cloudserver {

class CloudStore;

class DevicePluginRoutes
{
public:
    static constexpr char kFeedbackAnswer[] = "{\"status\":\"received\"}";

    static void install(CloudRoutes &routes, CloudStore &store);
};

} // namespace qv::cloudserver
