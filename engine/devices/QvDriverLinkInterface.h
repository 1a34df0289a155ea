#pragma once
// A device's kernel-extension link (QvDriverInterfaceComm): requests to the
// kernel extension's user client and the mouse acceleration. Shared by the
// device object and the threads that send through it; closeDevice may come
// while another thread sends, later requests answer 252. After closeDevice
// returns the link calls its delegate no more.

#include <QtGlobal>

#include <span>

class QvDriverLinkInterface
{
public:
    virtual ~QvDriverLinkInterface() = default;

    // The answer, if any, overwrites the request. 0 or 252.
    [[nodiscard]] virtual int sendRequest(std::span<quint8> request) = 0;
    virtual void setAccelerationWithValue(double value) = 0;
    virtual void closeDevice() = 0;
};
