#pragma once
// An engine device object as the lighting compositor uses it: commands go
// through the command dispatcher on the caller's thread with no reply, each
// with a full parameter block as the platform methods read it.

#include "engine/lighting/QvPrismelLightingDevice.h"

#include <memory>

class QvDevice;

namespace qv {

class QvPrismelDeviceLink final : public QvPrismelLightingDevice
{
public:
    // The parameter block the platform methods read.
    static constexpr std::size_t parameterBlockSize = 256;

    explicit QvPrismelDeviceLink(std::shared_ptr<QvDevice> device);
    ~QvPrismelDeviceLink() override;

    quint16 productID() const override;
    bool isDeviceAttached() const override;
    QString deviceType() const override;
    // Parameters beyond the block are not sent.
    int executeCommandToDevice(quint16 platform, quint8 commandType, quint16 commandID,
                               std::span<const quint8> parameters) override;
    void setHidDriverDelegate(QvDeviceHidDriverProtocol *delegate) override;

private:
    std::shared_ptr<QvDevice> _device;
};

} // namespace qv
