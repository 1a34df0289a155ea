#pragma once
// What the firmware file manager asks of its delegate (the main controller)
// once downloaded firmware is unpacked: collect the devices' versions. Main
// thread.

namespace qv::updater {

class QvFWMgrProtocol
{
public:
    virtual ~QvFWMgrProtocol() = default;
    virtual void runGetDeviceFW() = 0;
};

} // namespace qv::updater
