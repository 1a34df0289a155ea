// A settings list of 100 items answered by the local test cloud service over
// HTTPS: the time from the request until its reply arrives, each item's Data
// fetched in turn on the client's parse queue. This serial fetch is what
// every settings pull costs. "items_per_s" is the fetch rate.
#include "frameworks/storage-sdk/Classes/Interface/QvStorageSDKInterface.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudSettings.h"
#include "testing/cloud-server/CloudServerProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using qv::sdk::QvCloudSettings;
using qv::sdk::QvStorageSDKInterface;

constexpr int kItems = 100;
const QString kPath = QStringLiteral("Devices\\Bench Pad\\Profiles");

class LastReply : public qv::sdk::QvPelluxStorageControllerDelegate
{
public:
    void didReceiveResponse(const QVariantMap &reply) override
    {
        last = reply;
        ++count;
    }
    QVariantMap last;
    int count = 0;
};

// Runs the main event loop until the delegate has heard one more reply.
bool waitForReply(LastReply &delegate, int before)
{
    QElapsedTimer timer;
    timer.start();
    while (delegate.count == before && timer.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return delegate.count > before;
}

void BM_SettingsListOf100Items(benchmark::State &state)
{
    qv::cloudserver::CloudServerProcess server;
    if (const auto error = server.start()) {
        state.SkipWithError(error->toStdString().c_str());
        return;
    }
    QvCloudSettings::setOverride(QLatin1String(QvCloudSettings::kCloudAPIHost),
                                 QStringLiteral("127.0.0.1:%1").arg(server.port()));
    QvCloudSettings::setOverride(QLatin1String(QvCloudSettings::kCloudTrustedCAFile), server.caPath());

    LastReply delegate;
    const auto client = QvStorageSDKInterface::init();
    client->SetDelegate(&delegate);
    // A profile-sized item: a few KB of Base64.
    const QString data = QString::fromLatin1(QByteArray(3000, 'p').toBase64());
    for (int i = 0; i < kItems; ++i) {
        const int before = delegate.count;
        client->CreateSettingsWithInfo({{QStringLiteral("ID"), QStringLiteral("bench@example.com")},
                                        {QStringLiteral("Name"), QStringLiteral("Item %1").arg(i)},
                                        {QStringLiteral("Path"), kPath},
                                        {QStringLiteral("OriginalSize"), 3000},
                                        {QStringLiteral("Contents"), data}});
        if (!waitForReply(delegate, before)) {
            state.SkipWithError("an item was not stored");
            return;
        }
    }

    const QVariantMap request {{QStringLiteral("ID"), QStringLiteral("bench@example.com")},
                               {QStringLiteral("Path"), kPath}};
    for (auto _ : state) {
        const int before = delegate.count;
        client->GetSettingsListWithInfo(request);
        if (!waitForReply(delegate, before)) {
            state.SkipWithError("no reply came");
            return;
        }
        const QVariantMap items = delegate.last.value(QStringLiteral("Contents")).toMap();
        if (items.size() != kItems || !items.first().toMap().contains(QStringLiteral("Data"))) {
            state.SkipWithError("the list is not complete");
            return;
        }
    }
    state.counters["items_per_s"] =
        benchmark::Counter(double(kItems) * double(state.iterations()), benchmark::Counter::kIsRate);
    client->SetDelegate(nullptr);
}
BENCHMARK(BM_SettingsListOf100Items)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
