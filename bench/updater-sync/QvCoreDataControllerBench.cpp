// The two costs of the updater's store bridge that grow with the store: a
// read of a macro that is not there (all ten tries, each making the store
// reload), and a 90-layer list pushed in chunks of 30 with its settings-list
// entries and one announcement. The store lives in a temporary root.
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/MainClasses/QvSessionlessMetaDataDelegate.h"
#include "plugins/core-storage/tests/BundleTestSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using qv::updater::QvCoreDataController;

qv::updater::QvSessionlessMetaDataDelegate delegate;
std::unique_ptr<QvCoreDataController> bridge;

void BM_ReadMissingAllTries(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bridge->getMacroUUID(QStringLiteral("no-such-macro")));
}

void BM_PushLayerList(benchmark::State &state)
{
    const int layers = int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        // New uuids every round, so every round adds rather than replaces.
        QVariantList items;
        for (int n = 0; n < layers; ++n) {
            const QString uuid = QStringLiteral("r%1-l%2").arg(round).arg(n);
            items << QVariantMap {{"Name", uuid + ".xml"},
                                  {"Path", "Devices\\Bench Mouse\\Profiles\\P1\\RGBLayers"},
                                  {"SaveTimestamp", 1500000000},
                                  {"Data", QVariantMap {{"uuid", uuid}, {"enabled", 1}, {"effect", "STATIC"}}}};
        }
        ++round;
        if (bridge->pushRGBLayerListToCoreData(items, QStringLiteral("P1"), QStringLiteral("Bench Mouse")) != 0)
            state.SkipWithError("the store refused the list");
    }
}

BENCHMARK(BM_ReadMissingAllTries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PushLayerList)->Arg(90)->Unit(benchmark::kMillisecond)->Iterations(10);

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
    bridge = QvCoreDataController::initWithDelegate(&delegate);
    if (!bridge || !bridge->hasStorage() || bridge->directSwitchToUser(QStringLiteral("bench")) != 0
        || bridge->addDeviceWithDetails({{"DeviceName", "Bench Mouse"}}) != 0
        || bridge->pushToCoreData({{"Name", "P1.xml"},
                                   {"Path", "Devices\\Bench Mouse\\Profiles"},
                                   {"Product", "Bench Mouse"},
                                   {"Data", QVariantMap {{"UUID", "P1"}, {"ProfileName", "Bench"}}}},
                                  1)
               != 0) {
        fprintf(stderr, "cannot fill the store\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bridge.reset();
    return 0;
}
