#pragma once
// The driver's property list: its personalities, its per-product set-up
// table and the maker's USB vendor id. The host loads it once at start;
// tests and the simulator load it too.
//
// Keys: "VendorID" (number), "IOKitPersonalities" (array of personality
// dictionaries; the vendor id is set on each as "idVendor" for USB
// interfaces and "VendorID" otherwise) and
// "QvProductSetup" (array of product entries, see QvProductTable):
//   { "ProductIDs": [ids], "Interfaces": { "<n>": rule }, "OtherInterfaces": rule,
//     "ReInitCombined": bool, "ReInitMouseCapabilities": n,
//     "SpecialKeyFallback": { "Interface": n, "Capabilities": n } }
//   rule: { "Setup": "Endpoints" | "ByPersonality" | "ByPersonalitySpecialKeyOnly" | "Refused",
//           "Endpoints": [ { "Endpoint": "Mouse" | "MouseNoEndpoint" | "Keyboard" |
//                            "KeyboardNoSystem" | "SpecialKey" | "Consumer",
//                            "Capabilities": n, "RecordWrapper": bool, "MapFunctionKeys": bool } ],
//           "Publish": "Keyboard" | "SpecialKey" }
// An entry without "Interfaces" sets every interface up by personality;
// an interface missing from "Interfaces" (and no "OtherInterfaces") is
// refused.

#include "Drivers/QuorvikHid/QvProductTable.h"
#include "platform/kernel/OSDictionary.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace qv {

class QvHidBundle
{
public:
    static constexpr const char *kFileName = "QuorvikHid.plist";

    struct Contents
    {
        std::uint32_t vendorId = 0;
        std::vector<kernel::OSPtr<kernel::OSDictionary>> personalities;
        std::shared_ptr<QvProductTable> table;
    };

    // The installed file under the resources folder.
    static QString defaultPath();
    static std::optional<Contents> load(const QString &path, QString *error);
    static std::optional<Contents> fromMap(const QVariantMap &map, QString *error);
    // Sets the vendor id on every personality (the caller's override).
    static void applyVendorId(Contents &contents, std::uint32_t vendorId);
    // A flat dictionary of numbers, strings, data and booleans.
    static kernel::OSPtr<kernel::OSDictionary> toDictionary(const QVariantMap &map);
};

} // namespace qv
