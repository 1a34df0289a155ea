#pragma once
// The routes of the device-information queries: software and firmware
// download addresses, device codes, the sync query's module documents and
// the product query's component list, answered from the products and
// components tables; and the documents these name, fetched by GET over the
// same https: generated module documents ("/module/<name>.xml"), component
// lists ("/componentlist/<PID>.xml") with each file's "SHA256" and
// "Signature", the files ("/file/<name>") and documents seeded as they stand.
// Owned by the server's thread.

#include "testing/cloud-server/CloudRoutes.h"

#include <QJsonObject>

#include <optional>

namespace qv::cloudserver {

class CloudStore;
class ComponentSigner;

class DeviceInfoRoutes
{
public:
    static void install(CloudRoutes &routes, CloudStore &store, const ComponentSigner &signer);
    // Seed keys: "products": [{"PID", "VID", "Name", "SN", "Code",
    // "components": [names], "moduleURLs": [...], "componentListURL" (one or
    // a list),
    // "softwareURL", "firmwareURL"}], "components": [{"Name",
    // "PackageVersion", "RebootRequired", "ReleaseNotes", "file" or
    // "fileBase64", "fileName" (served as "/file/<fileName>", else under its
    // Name)}],
    // "documents": {"<path>": "<text>"}. A URL that starts with "/" is on
    // this service.
    [[nodiscard]] static std::optional<QString> loadSeed(CloudStore &store, const QJsonObject &seed);
};

} // namespace qv::cloudserver
