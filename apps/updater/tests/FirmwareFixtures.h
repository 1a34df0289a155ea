#pragma once
// A flasher delegate that sends the transfers to a simulated USB device and
// keeps the reports, and the firmware lines of testing/simdevices.
#include "apps/updater/Firmware/QvFWUpdaterProtocol.h"
#include "platform/usb/UsbBackend.h"
#include "testing/simdevices/QvFirmwareImageText.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <memory>
#include <mutex>

namespace qv::updater::testing {

using qv::simdevices::intelLine;
using qv::simdevices::pattern;
using qv::simdevices::s1Line;
using qv::simdevices::s3Line;

// The transfers go to the device; the reports are kept. Any thread.
class RecordingFlasherDelegate final : public QvFWUpdaterProtocol
{
public:
    struct Report
    {
        double points = 0;
        bool finished = false;
        bool cancelled = false;
        QString name;
    };

    explicit RecordingFlasherDelegate(std::unique_ptr<qv::usb::UsbDevice> device) : _device(std::move(device)) {}

    bool connectToDevice(quint16) override { return true; }
    int writeToDevice(quint8 request, quint16 value, quint16 index, quint16 length, quint8 *data) override
    {
        return transfer(0x40, request, value, index, length, data);
    }
    int readFromDevice(quint8 request, quint16 value, quint16 index, quint16 length, quint8 *data) override
    {
        return transfer(0xC0, request, value, index, length, data);
    }
    void postupdateBar(double points, bool isFinish, const QString &name) override
    {
        std::lock_guard guard(_lock);
        _reports.append({points, isFinish, false, name});
    }
    void postFWUpdaterCancelledWithProductName(const QString &name) override
    {
        std::lock_guard guard(_lock);
        _reports.append({0, false, true, name});
    }
    bool isThisDeviceConnected(quint16) override { return present; }
    void setFWUpdatingCancelled() override { ++cancelledMarks; }

    [[nodiscard]] QList<Report> reports() const
    {
        std::lock_guard guard(_lock);
        return _reports;
    }
    [[nodiscard]] double total() const
    {
        double sum = 0;
        for (const Report &report : reports())
            sum += report.points;
        return sum;
    }
    [[nodiscard]] bool cancelled() const
    {
        for (const Report &report : reports())
            if (report.cancelled)
                return true;
        return false;
    }
    [[nodiscard]] bool finished() const
    {
        const QList<Report> all = reports();
        return !all.isEmpty() && all.last().finished;
    }

    std::atomic<bool> present = true;
    std::atomic<int> cancelledMarks = 0;

private:
    int transfer(quint8 type, quint8 request, quint16 value, quint16 index, quint16 length, quint8 *data)
    {
        if (!_device)
            return int(0xE00002BC);
        const auto moved = _device->controlTransfer({type, request, value, index}, std::span<quint8>(data, length),
                                                    std::chrono::milliseconds(1000));
        return moved ? 0 : int(0xE00002BC);
    }

    std::unique_ptr<qv::usb::UsbDevice> _device;
    mutable std::mutex _lock;
    QList<Report> _reports;
};

} // namespace qv::updater::testing
