#pragma once
// The rows of the object model, one table per area. QvEntityModel joins them
// and checks them once (targets exist, link and column names are unique).

#include "plugins/core-storage/Classes/Entities/QvEntityDescriptor.h"

#include <span>

namespace qv {

std::span<const EntityDescriptor> userEntities();       // users, devices, macros, user- and device-level records
std::span<const EntityDescriptor> profileEntities();    // the profile kinds and their settings records
std::span<const EntityDescriptor> assignmentEntities(); // key and button assignments, key maps, pages
std::span<const EntityDescriptor> lightingEntities();   // LEDs, effect lists, layers and tier lists
std::span<const EntityDescriptor> calibrationEntities(); // surface calibration lists of devices
std::span<const EntityDescriptor> statisticsEntities();  // usage statistics per device, edition and layout

} // namespace qv
