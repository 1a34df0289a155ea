// Start-up fill of the storage cache for a store of 50 devices with 4
// profiles each and 500 macros, beside the plain store fetch of the same
// records (no conversion, no maps). The store lives in a temporary root.
#include "engine/storage/QvCoreDataCache.h"
#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"
#include "plugins/core-storage/tests/BundleTestSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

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

void BM_CacheFillAtStartUp(benchmark::State &state)
{
    for (auto _ : state) {
        auto cache = qv::QvCoreDataCache::create();
        benchmark::DoNotOptimize(cache->getMacrosInDictionary());
    }
}

void BM_PlainStoreFetch(benchmark::State &state)
{
    auto storage = qv::QvCoreStorageLoader::sharedQvCoreDataStorage();
    for (auto _ : state) {
        auto user = storage->getActiveUserObject();
        benchmark::DoNotOptimize(user->macros());
        for (const QVariant &device : user->devices().value_or(QVariantList()))
            benchmark::DoNotOptimize(user->profilesForDevice(device.toMap().value("DeviceName").toString()));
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
    if (!storage || !fillStore(*storage)) {
        fprintf(stderr, "cannot fill the store\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
