#pragma once
// Loads the driver module into the framework: registers its classes with
// the catalogue, installs its product table and adds its personalities.

#include "Drivers/QuorvikHid/QvProductTable.h"
#include "platform/kernel/IOCatalogue.h"
#include "platform/kernel/OSDictionary.h"

#include <memory>
#include <string_view>
#include <vector>

namespace qv {

class QuorvikHidModule
{
public:
    static constexpr std::string_view kBundleIdentifier = "com.quorvik.common.quorvikhid";

    static void RegisterClasses(kernel::IOCatalogue &catalogue);
    static void Load(kernel::IOCatalogue &catalogue, const std::vector<kernel::OSPtr<kernel::OSDictionary>> &personalities,
                     std::shared_ptr<const QvProductTable> table);
};

} // namespace qv
