#include "Drivers/QuorvikHid/QvMacroMgr.h"

namespace qv {

using namespace kernel;

OSPtr<QvMacroMgr> QvMacroMgr::NewInstance(QvHidDevice *device)
{
    if (!device)
        return {};
    auto manager = OSMake<QvMacroMgr>();
    if (!manager->init())
        return {};
    manager->m_device = device;
    return manager;
}

void QvMacroMgr::DeleteInstance(OSPtr<QvMacroMgr> manager)
{
    (void)manager;
}

void QvMacroMgr::ResetMacros() {}

void QvMacroMgr::AddMacro(std::span<const std::uint8_t>) {}

void QvMacroMgr::KillMacroWithMappingChanges(OSData *) {}

void QvMacroMgr::ExecuteMacro(std::int32_t, std::int32_t, const HidEvent &) {}

std::string QvMacroMgr::GetMacroIdString(std::int32_t id)
{
    return "QvMacro_" + std::to_string(id);
}

} // namespace qv
