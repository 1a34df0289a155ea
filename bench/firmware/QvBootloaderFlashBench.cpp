// A 64 KiB S1 image (16 data bytes a line; the bootloader's protected
// 0x1800-0x195F left out) flashed into the simulated bootloader, with the
// run's fixed pauses passing at once on a manual clock: the time a run takes
// and the transfers it sends.
#include "apps/updater/Firmware/QvFWUpdaterProtocol.h"
#include "apps/updater/Firmware/QvUpdaterSheath.h"
#include "platform/foundation/Clock.h"
#include "testing/simdevices/QvFirmwareImageText.h"
#include "testing/simdevices/QvSimulatedBootloader.h"

#include <benchmark/benchmark.h>

namespace {

constexpr quint16 kVendor = 0x1D7E;
constexpr quint16 kProduct = 33;

QByteArray image()
{
    QByteArray text = "S00600004844521B\n";
    for (int address = 0; address < 0x10000; address += 16) {
        if (address >= 0x1800 && address < 0x1960)
            continue;
        QByteArray data(16, '\0');
        for (int i = 0; i < 16; ++i)
            data[i] = char((address + i) & 0x7F);
        text += qv::simdevices::s1Line(quint16(address), data);
    }
    return text + "S9030000FC\n";
}

// The transfers go straight to the device; reports are dropped.
class Link final : public qv::updater::QvFWUpdaterProtocol
{
public:
    explicit Link(std::unique_ptr<qv::usb::UsbDevice> device) : _device(std::move(device)) {}
    bool connectToDevice(quint16) override { return true; }
    int writeToDevice(quint8 request, quint16 value, quint16 index, quint16 length, quint8 *data) override
    {
        return transfer(0x40, request, value, index, length, data);
    }
    int readFromDevice(quint8 request, quint16 value, quint16 index, quint16 length, quint8 *data) override
    {
        return transfer(0xC0, request, value, index, length, data);
    }
    void postupdateBar(double, bool, const QString &) override {}
    void postFWUpdaterCancelledWithProductName(const QString &) override {}
    bool isThisDeviceConnected(quint16) override { return true; }
    void setFWUpdatingCancelled() override {}

private:
    int transfer(quint8 type, quint8 request, quint16 value, quint16 index, quint16 length, quint8 *data)
    {
        return _device->controlTransfer({type, request, value, index}, std::span<quint8>(data, length),
                                        std::chrono::milliseconds(1000))
            ? 0
            : int(0xE00002BC);
    }
    std::unique_ptr<qv::usb::UsbDevice> _device;
};

void flashA64KiBImage(benchmark::State &state)
{
    const QByteArray text = image();
    qv::ManualClock clock;
    qv::ScopedClock scoped(clock);
    qint64 transfers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        qv::usb::SimulatedUsbBackend usb;
        const auto bootloader = std::make_shared<QvSimulatedBootloader>(kProduct);
        bootloader->attach(usb, kVendor);
        Link link(usb.findDevice(kVendor, QvSimulatedBootloader::kProductID));
        qv::updater::QvUpdaterSheath sheath(&link);
        sheath.set_productID(kProduct);
        sheath.set_isConnected(true);
        if (!sheath.loadImage(text)) {
            state.SkipWithError("image refused");
            return;
        }
        state.ResumeTiming();
        if (sheath.startFlashingProcess() != 0) {
            state.SkipWithError("flashing failed");
            return;
        }
        state.PauseTiming();
        transfers = bootloader->transfers().size();
        state.ResumeTiming();
    }
    state.counters["transfers"] = double(transfers);
    state.counters["image_bytes"] = double(text.size());
}
BENCHMARK(flashA64KiBImage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
