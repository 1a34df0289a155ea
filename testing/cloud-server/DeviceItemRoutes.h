#pragma once
// The test service's device profiles and macros: "/1/deviceprofile/*" and
// "/1/macro/*" ("get" lists, "put" and "post" store, "delete" removes) for
// the device of DeviceList/Device/{PID, VID}. An upload keeps its Base64
// Content; a download answers each entry unindented, as
// "<Profile><Name>n</Name><Content><dict>...</dict></Content></Profile>",
// the Content document read back as a property-list dictionary. Runs on
// the server's thread.

#include "testing/cloud-server/CloudRoutes.h"

namespace qv::cloudserver {

class CloudStore;

class DeviceItemRoutes
{
public:
    static constexpr char kNotFoundCode[] = "3004";

    struct Kind
    {
        const char *name;       // the table's kind
        const char *prefix;     // of the paths
        const char *list;       // ProfileList
        const char *entry;      // Profile
    };
    static constexpr Kind kProfiles {"profile", "/1/deviceprofile/", "ProfileList", "Profile"};
    static constexpr Kind kMacros {"macro", "/1/macro/", "MacroList", "Macro"};

    static void install(CloudRoutes &routes, CloudStore &store);

    // The dictionary of an uploaded Content (Base64 of a "Content"
    // document) as property-list XML: an element with children is a
    // dictionary, any other its text; an "id" attribute joins the key after
    // a space. Empty when the Content is no such document.
    [[nodiscard]] static QByteArray contentDictionary(const QString &base64);
};

} // namespace qv::cloudserver
