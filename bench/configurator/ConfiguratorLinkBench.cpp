// The configurator's link cost over real ports. A request: the plug-in
// interface's sender encodes a dictionary and sends it to a served engine
// port, one exchange (message and empty answer) per 32768-byte chunk. A
// reply: the engine's one-way chunks to the configurator's reply port,
// reassembled, decoded, filtered and delivered as a reply operation to the
// main window controller's delegate on the reply queue.
#include "apps/configurator/QvConfiguratorReplyPort.h"
#include "apps/configurator/QvEngineRequestSender.h"
#include "apps/configurator/QvPluginInterface.h"
#include "Common/QvCoreUtility.h"
#include "engine/core/EnginePortNames.h"
#include "testing/configurator-fakes/QvRecordingMainController.h"
#include "testing/engine-peer/QvEnginePortRecorder.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

struct PrivateRoot
{
    PrivateRoot() { qputenv("QV_TMP_DIR", dir.path().toUtf8()); }
    QTemporaryDir dir;
};

QVariantMap requestOfSize(qsizetype bytes)
{
    return {{"ProductID", 0x04D2}, {"ResponseMsgPortName", ""}, {"Blob", QByteArray(bytes, 'q')}};
}

void BM_PluginInterfaceRequest(benchmark::State &state)
{
    PrivateRoot root;
    std::atomic<int> chunks {0};
    auto engine = QvConfiguratorReplyPort::open(QLatin1String(EnginePortNames::kEngine),
                                                [&](qint32, const QByteArray &) { ++chunks; });
    if (!engine) {
        state.SkipWithError("cannot serve the engine port");
        return;
    }
    const QVariantMap request = requestOfSize(state.range(0));
    for (auto _ : state)
        QvEngineRequestSender::sendRequestToRemotePort(request, 6, QLatin1String(EnginePortNames::kEngine));
    state.counters["chunks_per_request"] = double(chunks.load()) / double(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_ReplyToReplyOperation(benchmark::State &state)
{
    PrivateRoot root;
    QvRecordingMainController main;
    QvPluginInterface interface(nullptr);
    if (!interface.isMessagePortRunning()) {
        state.SkipWithError("cannot serve the reply port");
        return;
    }
    interface.setPluginInterfaceDelegate(&main);
    interface.setConfiguratorOperationPelluxDelegate(&main);
    // Nothing loaded: the device list (56) passes the filter.
    const QVariantMap reply {{"AttachedDevices", QVariantList {0x04D2}}, {"Blob", QByteArray(state.range(0), 'r')}};
    for (auto _ : state) {
        main.record.clear();
        if (!QvEnginePortRecorder::sendReply(56, reply) || !main.record.waitFor(1, "connectedDevices")) {
            state.SkipWithError("the reply did not arrive");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

} // namespace

BENCHMARK(BM_PluginInterfaceRequest)->Arg(1024)->Arg(1024 * 1024)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReplyToReplyOperation)->Arg(1024)->Arg(1024 * 1024)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
