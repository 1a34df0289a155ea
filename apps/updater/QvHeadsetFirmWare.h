#pragma once
// What the headset query classes share: the platform test against the
// device table, opening the headset (the maker's vendor id and the product
// id must both match), and report sends and reads with a time limit, each
// read after a 100 ms pause on the current clock. One object serves one
// question: the caller makes it, asks and drops it. A query blocks its
// thread for its pauses and reads; any one thread at a time.
#include "platform/hid/HidBackend.h"

#include <QtGlobal>

#include <chrono>
#include <memory>
#include <span>

namespace qv::updater {

class QvDeviceInfo;

class QvHeadsetFirmWare
{
public:
    // Where headsets are found and what the table says of them.
    struct Access
    {
        std::shared_ptr<qv::hid::HidBackend> backend;
        quint16 vendorID = 0;
        const QvDeviceInfo *deviceInfo = nullptr;
    };

    static constexpr int kSendFailed = 252;
    static constexpr int kReadFailed = 253;
    static constexpr std::chrono::milliseconds kTransferTimeLimit {1000};
    static constexpr std::chrono::milliseconds kReadPause {100};

    QvHeadsetFirmWare(Access access, quint16 platform);
    virtual ~QvHeadsetFirmWare();
    QvHeadsetFirmWare(const QvHeadsetFirmWare &) = delete;
    QvHeadsetFirmWare &operator=(const QvHeadsetFirmWare &) = delete;

    // The product's "platform" in the device table is this class's.
    [[nodiscard]] bool supportsProduct(quint16 productId) const;
    [[nodiscard]] static bool isPlatformOf(const QvDeviceInfo &deviceInfo, quint16 productId, quint16 platform);

    [[nodiscard]] bool connectToDevice(quint16 productId);
    void disconnectDevice();
    [[nodiscard]] bool isDeviceConnected() const { return _devHID != nullptr; }

    // The edition id; 0 on any failure. Opens and closes the headset.
    [[nodiscard]] quint8 requestEditionIdForProduct(quint16 productId);
    // The platform's edition exchange on the open headset.
    [[nodiscard]] virtual quint8 queryEditionId() = 0;

    // The buffer leads with its report id. 0, or kSendFailed.
    int setHIDReportWithType(int reportType, std::span<const quint8> buffer);
    // Pauses, then reads the report into the buffer, id first; the buffer is
    // left as it was on failure. 0, or kReadFailed.
    int getHIDReportWithType(int reportType, quint8 reportID, std::span<quint8> buffer);

protected:
    // Runs the question between opening and closing the headset.
    template <typename T, typename Question>
    T ask(quint16 productId, T failure, Question question)
    {
        if (!isDeviceConnected() && !connectToDevice(productId))
            return failure;
        T result = question();
        disconnectDevice();
        return result;
    }

private:
    Access _access;
    quint16 _platform;
    std::unique_ptr<qv::hid::HidDevice> _devHID;
};

} // namespace qv::updater
