#pragma once
// The test service's settings items, kept under their Product and Path:
// "/1/setting/put" and "/post" store an item's Data, "/delete" removes it,
// "/get" says whether it is there, and "/1/settingslist/get" lists the
// items under a path (all of them for an empty one) with a Data URL each
// that the service itself serves over https ("GET /1/settingdata?id=...").
// Runs on the server's thread.

#include "testing/cloud-server/CloudRoutes.h"

namespace qv::cloudserver {

class CloudStore;

class SettingRoutes
{
public:
    static constexpr char kNotFoundCode[] = "4004";
    static constexpr char kDataPath[] = "/1/settingdata";

    static void install(CloudRoutes &routes, CloudStore &store);
};

} // namespace qv::cloudserver
