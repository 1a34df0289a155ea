#pragma once
// The firmware file manager: the downloaded firmware files and their list.
// The main controller makes it at its start and holds it; its operations come
// with the firmware code that implements it. Main thread (it unpacks on a
// thread of its own).

namespace qv::updater {

class QvFWFileManager
{
public:
    virtual ~QvFWFileManager() = default;

    // Moves and unpacks the downloaded firmware archives on its own thread.
    virtual void launchMoveUnzipInThread() {}
};

} // namespace qv::updater
