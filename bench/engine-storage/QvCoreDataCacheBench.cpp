// Start-up fill of the storage cache for a store of 50 devices with 4
// profiles each and 500 macros, beside the plain store fetch of the same
// records (no conversion, no maps). The store lives in a temporary root.
// The plain fetch reads every record the fill must read: the macros, the
// inter-device functions, the device records, each device's calibration
// lists (active and local user) and profiles, and each profile's lighting
// layers; it hands its user objects back as the store client does.
#include "engine/storage/QvCoreDataCache.h"
#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"
#include "plugins/core-storage/tests/BundleTestSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kDevices = 50;
constexpr int kProfilesPerDevice = 4;
constexpr int kMacros = 500;

QString deviceName(int i)
{
    return QStringLiteral("Bench Mouse %1").arg(i);
}

bool fillStore(qv::QvCoreDataStorageProtocol &storage)
{
    if (storage.createNewUser("bench") != 0 || storage.switchToUser("bench") != 0)
        return false;
    qv::QvCoreDataController controller;
    if (controller.loadCoreData() != 0)
        return false;
    for (int m = 0; m < kMacros; ++m) {
        const QVariantMap macro{{"macroID", QStringLiteral("m-%1").arg(m)},
                                {"MacroName", QStringLiteral("Macro %1").arg(m)},
                                {"sequence", QVariantList{QVariantMap{{"page", 7}, {"argument", 4}, {"command", 1}},
                                                          QVariantMap{{"page", 7}, {"argument", 4}, {"command", 0}}}}};
        if (controller.addMacro(macro) != 0)
            return false;
    }
    for (int d = 0; d < kDevices; ++d) {
        if (controller.addDevice(deviceName(d), 0x1000 + d, 0x2f00, "Mouse") != 0)
            return false;
        for (int p = 0; p < kProfilesPerDevice; ++p) {
            const QVariantMap profile{{"ProfileID", QStringLiteral("p-%1-%2").arg(d).arg(p)},
                                      {"ProfileName", QStringLiteral("Profile %1").arg(p)}};
            if (controller.addProfile(profile, deviceName(d)) != 0)
                return false;
        }
    }
    return true;
}

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The fill runs on the cache's worker: cpu_ms is the CPU time of all the
// process's threads per fill.
void BM_CacheFillAtStartUp(benchmark::State &state)
{
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        auto cache = qv::QvCoreDataCache::create();
        benchmark::DoNotOptimize(cache->getMacrosInDictionary());
    }
    state.counters["cpu_ms"] = (processCpuSeconds() - cpuStart) * 1e3
                               / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_PlainStoreFetch(benchmark::State &state)
{
    auto storage = qv::QvCoreStorageLoader::sharedQvCoreDataStorage();
    for (auto _ : state) {
        auto user = storage->getActiveUserObject();
        auto local = storage->getLocalUserObject();
        benchmark::DoNotOptimize(user->macros());
        benchmark::DoNotOptimize(user->interDeviceFunctions());
        for (const QVariant &device : user->devices().value_or(QVariantList())) {
            const QString name = device.toMap().value("DeviceName").toString();
            benchmark::DoNotOptimize(user->calibrationListForDevice(name));
            if (local)
                benchmark::DoNotOptimize(local->calibrationListForDevice(name));
            for (const QVariant &profile : user->profilesForDevice(name).value_or(QVariantList())) {
                const QString id = profile.toMap().value("UUID").toString(); // the engine form's "ProfileID"
                benchmark::DoNotOptimize(user->getAllLayerSettingsForProfile(id, name));
            }
        }
        (void)storage->deleteUserObject(user);
        if (local)
            (void)storage->deleteLocalUserObject(local);
    }
}

BENCHMARK(BM_CacheFillAtStartUp)->Unit(benchmark::kMillisecond)->UseRealTime(); // the fill runs on the worker
BENCHMARK(BM_PlainStoreFetch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    qputenv("QV_SHARED_SUPPORT_DIR", root.path().toLocal8Bit());
    if (!qv::test::installBundle(root.path())) {
        fprintf(stderr, "cannot install the store bundle\n");
        return 1;
    }
    auto storage = qv::QvCoreStorageLoader::sharedQvCoreDataStorage();
    // The local user as the cache's first fill leaves it, so that either
    // benchmark may run alone.
    if (!storage || !fillStore(*storage) || storage->createNewLocalUser("bench") != 0) {
        fprintf(stderr, "cannot fill the store\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
