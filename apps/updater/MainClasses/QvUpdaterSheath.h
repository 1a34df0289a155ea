#pragma once
// The firmware flasher that writes a device through the maker's USB
// bootloader. The main controller makes it at its start and holds it; its
// operations come with the flashing code that implements it. Main thread
// (flashing runs on a queue of its own).

namespace qv::updater {

class QvUpdaterSheath
{
public:
    virtual ~QvUpdaterSheath() = default;
};

} // namespace qv::updater
