// Commands per second through the product queues and the dispatcher to
// devices that answer at once (a report sent and its answer read back), for
// one product and for eight products in parallel.
#include "engine/devices/CommandRecord.h"
#include "engine/devices/QvCommandQueue.h"
#include "engine/devices/QvDevice.h"
#include "engine/devices/QvPlatformRegistry.h"
#include "testing/device-fakes/QvFakeDeviceLinks.h"
#include "testing/device-fakes/QvScriptedPlatform.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

constexpr int kCommandsPerProduct = 1000;

void commandsThroughTheQueue(benchmark::State &state)
{
    const int products = int(state.range(0));
    QvScriptedPlatform platform(QvScriptedPlatform::exchange(16));
    QvPlatformRegistry::Override registered(0x2500, &platform);
    QvFakeDeviceLinks links;

    std::vector<std::shared_ptr<QvDevice>> devices;
    {
        // The settling time of each attach passes at once.
        qv::ManualClock clock;
        qv::ScopedClock scoped(clock);
        for (int i = 0; i < products; ++i) {
            const quint16 pid = quint16(0x6000 + products * 16 + i);
            devices.push_back(QvDevice::initWithPID(pid, "Bench", "Mouse", QVariantMap(), nullptr, links.services()));
            devices.back()->deviceFoundWithPIDServiceIsBluetoothAndConnection(pid, 1, false, 2);
            devices.back()->setReadDelay(0); // the device answers at once
        }
    }

    std::atomic<qint64> replies {0};
    int token = 0;
    qv::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("CommandReplyBench"), [&replies](const qv::Notification &) { ++replies; }, {}, &token);

    CommandRecord record;
    record.setPlatform(0x2500);
    record.setCommandClass(0x00);
    record.setCommand(0x0081);
    record.setAttempts(10);
    record.setReplyName("CommandReplyBench");
    record.setParameters(QByteArray(16, '\x5a'));
    const QByteArray data = record.toData();

    for (auto _ : state) {
        for (int n = 0; n < kCommandsPerProduct; ++n) {
            for (const auto &device : devices)
                QvCommandQueue::executeCommandToDevice(device.get(), data);
        }
        for (const auto &device : devices)
            QvCommandQueue::waitForAllOperationsToFinishedForDevice(device->productID());
    }
    qv::NotificationCenter::defaultCenter().removeObservers(&token);

    const qint64 expected = qint64(state.iterations()) * kCommandsPerProduct * products;
    if (replies.load() != expected)
        state.SkipWithError("a command was not answered");
    state.SetItemsProcessed(expected);
    state.counters["products"] = products;
}

BENCHMARK(commandsThroughTheQueue)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
