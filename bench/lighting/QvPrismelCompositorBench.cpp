// Cost of the compositor on the 6 x 22 key matrix with four layers (ripple
// on top, fire, wave, static at the bottom): composing one frame (wall time,
// and CPU time over all threads), and the
// CPU time the running timer takes per second of lighting (25 ticks of
// composing and sending to a device that answers at once).
#include "bench/lighting/QvPrismelBenchMatrix.h"
#include "engine/lighting/QvPrismelEffectsManager.h"
#include "testing/lighting-fakes/QvFakePrismelDeviceManager.h"
#include "testing/lighting-fakes/QvFakePrismelLightingDevice.h"

#include "platform/foundation/Clock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace qv {
namespace {

using prismelbench::matrixKeys;

constexpr qint64 kRows = 6;
constexpr qint64 kColumns = 22;

QVariantList rowKeys(int firstRow, int lastRow)
{
    QVariantList keys;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < kColumns; ++column)
            keys.append(QVariantMap{{"row", row}, {"column", column}, {"groupid", 0}});
    }
    return keys;
}

QVariantMap layer(const QString &uuid, const QString &effect, const QVariantList &keys, const QVariantMap &settings)
{
    return {{"uuid", uuid}, {"effect", effect}, {"enabled", 1}, {"layerKeys", keys},
            {"groups", QVariantMap{{"0", settings}}}};
}

QVariantMap rainbow()
{
    QVariantList stops;
    const double colours[][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}};
    for (int i = 0; i < 6; ++i)
        stops.append(QVariantMap{{"red", colours[i][0]}, {"green", colours[i][1]}, {"blue", colours[i][2]},
                                 {"marker", i * 20}});
    return {{"stops", stops}};
}

// A compositor showing the four layers; the ripple answers key presses.
struct FourLayers
{
    QvFakePrismelDeviceManager manager;
    std::shared_ptr<QvFakePrismelLightingDevice> device = std::make_shared<QvFakePrismelLightingDevice>();
    std::unique_ptr<QvPrismelEffectsManager> lighting =
        QvPrismelEffectsManager::initWithDevice(device, 0x2500, &manager);
    int presses = 0;

    FourLayers()
    {
        const QVariantList all = matrixKeys(kRows, kColumns);
        const QVariantList layers{
            layer("ripple", "RIPPLE", all, {{"pattern", rainbow()}, {"width", 3}, {"speed", 25}}),
            layer("fire", "FIRE", rowKeys(0, 1),
                  {{"colors", QVariantList{QVariantMap{{"red", 1}, {"green", 0}, {"blue", 0}},
                                           QVariantMap{{"red", 1}, {"green", 1}, {"blue", 0}}}}}),
            layer("wave", "WAVE", rowKeys(2, 3),
                  {{"pattern", rainbow()}, {"angle", 45}, {"width", 30}, {"trigger", "AUTO"}, {"endOption", "NEVER"}}),
            layer("static", "STATIC", all, {{"colors", QVariantList{QVariantMap{{"red", 0}, {"green", 0}, {"blue", 1}}}}}),
        };
        lighting->setMultipleLayerSettings(layers);
        lighting->setLayers({"ripple", "fire", "wave", "static"});
        lighting->waitUntilIdle();
    }

    // Every 25th call a key press starts a ripple.
    void maybePress()
    {
        if (presses++ % 25 == 0)
            device->pressKey(0x0A, 7, true); // row 3, column 6
    }
};

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The wall time per frame is the benchmark's time; cpu_us_per_frame is the
// CPU time of all the process's threads (the effects' queues included) per
// frame.
void composedFrame(benchmark::State &state)
{
    FourLayers c;
    for (int i = 0; i < 50; ++i) // the fire's frames are made on its own queue
        c.lighting->prepareNextFrame();
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        c.maybePress();
        c.lighting->prepareNextFrame();
    }
    const double cpu = processCpuSeconds() - cpuStart;
    state.counters["cpu_us_per_frame"] = cpu * 1e6 / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

// The time reported is the process CPU time of 25 ticks: one second of
// lighting.
void runningTimerCpuPerLitSecond(benchmark::State &state)
{
    ManualClock clock;
    ScopedClock scoped(clock);
    FourLayers c;
    c.lighting->startEffects();
    c.lighting->waitUntilIdle();
    for (auto _ : state) {
        const double start = processCpuSeconds();
        for (int tick = 0; tick < 25; ++tick) {
            c.maybePress();
            clock.advance(std::chrono::milliseconds(QvPrismelEffectsManager::refreshRate));
            c.lighting->waitUntilIdle();
        }
        state.SetIterationTime(processCpuSeconds() - start);
    }
    c.lighting->stopEffects();
    // Device commands per second of lighting (7 a tick on 6 rows).
    state.counters["commands"] =
        benchmark::Counter(double(c.device->commands().size()), benchmark::Counter::kAvgIterations);
}

BENCHMARK(composedFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(runningTimerCpuPerLitSecond)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
