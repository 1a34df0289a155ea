// The offline data's two costs that grow with what was kept: keeping 500
// changes, each one rewriting "OFFLINE_DATA" whole in the user defaults, and
// replaying 500 kept macro changes through the store bridge's builders
// (a store read, the document and one removal, which rewrites the defaults,
// per record). The store and the defaults live in a temporary root.
#include "apps/updater/CloudSync/QvOfflineDataService.h"
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/MainClasses/QvSessionlessMetaDataDelegate.h"
#include "plugins/core-storage/tests/BundleTestSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace qv::updater;

const QString kUser = QStringLiteral("bench@example.com");

// Connected, counting what the builders route.
class CountingDelegate : public QvSessionlessMetaDataDelegate
{
public:
    qint32 dataChangesFromCoreData(const QVariantMap &, const QVariantMap &, const QVariantList &, int) override
    {
        ++routed;
        return 0;
    }
    bool isConnected() override { return true; }
    int routed = 0;
};

CountingDelegate delegate;
std::unique_ptr<QvCoreDataController> bridge;

QVariantMap macroRecord(int n)
{
    return {{QStringLiteral("UUID"), QStringLiteral("M%1").arg(n)}, {QStringLiteral("Offline post type"), 3}};
}

void BM_KeepOfflineChanges(benchmark::State &state)
{
    const int changes = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QvOfflineDataService offline;
        offline.initialize();
        offline.clearOfflineDataForUser(kUser);
        state.ResumeTiming();
        for (int n = 0; n < changes; ++n)
            offline.addToOfflineData(macroRecord(n), kUser);
    }
    state.SetItemsProcessed(state.iterations() * changes);
}

void BM_ReplayOfflineChanges(benchmark::State &state)
{
    const int changes = int(state.range(0));
    QvOfflineDataService offline;
    offline.initialize();
    bridge->setSyncServices(nullptr, &offline);
    bool complete = true;
    bridge->set_isOnline(true);
    for (auto _ : state) {
        state.PauseTiming();
        for (int n = 0; n < changes; ++n)
            offline.addToOfflineData(macroRecord(n), kUser);
        delegate.routed = 0;
        state.ResumeTiming();
        bridge->runOfflineDataConsumerThread(kUser);
        bridge->waitForOfflineReplays();
        complete = complete && delegate.routed == changes && !offline.userHasOfflineData(kUser);
    }
    bridge->setSyncServices(nullptr, nullptr);
    bridge->set_isOnline(false);
    if (!complete)
        state.SkipWithError(QStringLiteral("the replay posted %1 of %2").arg(delegate.routed).arg(changes).toUtf8().constData());
    state.SetItemsProcessed(state.iterations() * changes);
}

BENCHMARK(BM_KeepOfflineChanges)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReplayOfflineChanges)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    qputenv("QV_SHARED_SUPPORT_DIR", root.path().toLocal8Bit());
    qputenv("QV_PREFERENCES_DIR", (root.path() + QStringLiteral("/preferences")).toLocal8Bit());
    if (!qv::test::installBundle(root.path())) {
        fprintf(stderr, "cannot install the store bundle\n");
        return 1;
    }
    bridge = QvCoreDataController::initWithDelegate(&delegate);
    if (!bridge || !bridge->hasStorage() || bridge->directSwitchToUser(kUser) != 0) {
        fprintf(stderr, "cannot open the store\n");
        return 1;
    }
    for (int n = 0; n < 500; ++n) {
        const QString uuid = QStringLiteral("M%1").arg(n);
        if (bridge->pushToCoreData({{"Name", uuid + ".xml"}, {"Path", "Macros"}, {"Product", "Macros"},
                                    {"Data", QVariantMap {{"UUID", uuid}, {"MacroName", "Bench"}}}},
                                   0)
            != 0) {
            fprintf(stderr, "cannot fill the store\n");
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bridge.reset();
    return 0;
}
