#pragma once
// The macro manager of one device: keeps the uploaded macros and plays them
// when a key or button starts one. The nub owns it. Until the macro store
// is in place it keeps nothing and plays nothing.

#include "Drivers/QuorvikHid/QvHidRecords.h"
#include "platform/kernel/IOService.h"
#include "platform/kernel/OSData.h"

#include <span>
#include <string>

namespace qv {

class QvHidDevice;

class QvMacroMgr final : public kernel::IOService
{
    QV_KERNEL_CLASS(QvMacroMgr, kernel::IOService)
public:
    static kernel::OSPtr<QvMacroMgr> NewInstance(QvHidDevice *device);
    static void DeleteInstance(kernel::OSPtr<QvMacroMgr> manager);

    // Empties the store (request 100).
    void ResetMacros();
    // Stores a macro record: an event header of type 3, the playing flag,
    // the started marker and the macro's bytes (request 101).
    void AddMacro(std::span<const std::uint8_t> record);
    // Before a mapping table is installed: stops the playbacks it no
    // longer starts.
    void KillMacroWithMappingChanges(kernel::OSData *table);
    void ExecuteMacro(std::int32_t macroId, std::int32_t playMode, const HidEvent &event);
    static std::string GetMacroIdString(std::int32_t id);

private:
    QvHidDevice *m_device = nullptr; // the nub owns the manager
};

} // namespace qv
