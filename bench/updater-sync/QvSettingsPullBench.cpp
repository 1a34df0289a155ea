// The main thread's cost of one profile pull: a settings list of 200
// profiles with 10 lighting layers each (2200 cloud items) split, read,
// interpreted and compared with the store's settings-list entries, half of
// which are older than the cloud's. The store is an in-memory stand-in, so
// the figure is the pull side's own work.
#include "apps/updater/CloudSync/Pull/QvSettingsPullController.h"
#include "apps/updater/Documents/QvRGBLayerDocument.h"
#include "apps/updater/MainClasses/QvCoreDataController.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

using namespace qv::updater;

const QString kDevice = QStringLiteral("Bench Mouse");

struct StoreStandIn : QvDataSyncMessageDelegate
{
    QVariantMap entries;
    int writes = 0;
    int postDataToPellux(const QVariantMap &, int) override { return 0; }
    int postDataToCoreData(const QVariantMap &, int) override { return ++writes, 0; }
    void callCDBatchUpdateStartForDevice(const QString &) override {}
    void callCDBatchUpdateEndForDevice(const QString &) override {}
    void callSyncingProgress(bool, quint16) override {}
    QVariantMap coreDataSettingListForDevice(const QString &) override { return entries; }
    int writeLatestTimeStampToPlist(const QString &, const QVariant &) override { return 0; }
    void doneProcessingTimeStamps() override {}
    bool hasOffline() override { return false; }
    bool isQueuedForSync(const QVariantMap &) override { return false; }
};

struct Fixture
{
    QVariantMap reply;
    QVariantMap profileReply;
    QVariantMap lightReply;
    QVariantMap storeEntries;

    Fixture()
    {
        const QString profilePath = QStringLiteral("Devices\\%1\\Profiles").arg(kDevice);
        const QString layer = QString::fromUtf8(QvRGBLayerDocument::createXMLDataForRGBLayer(
            {{"effect", "WAVE"}, {"enabled", 1}, {"Version", 2.0},
             {"LayerKeys", QVariantList {QVariantMap {{"row", 1}, {"column", 2}, {"id", 0}}}}}));
        QVariantMap profiles, lights;
        for (int p = 0; p < 200; ++p) {
            const QString uuid = QStringLiteral("P%1").arg(p);
            const QVariantMap profile {{"UUID", uuid}, {"ProfileName", uuid}, {"Active", p == 0},
                                       {"Device", QVariantMap {{"PID", 2565}, {"DeviceType", "Mouse"}}}};
            const QString xml = QString::fromUtf8(QByteArray::fromBase64(
                QvCoreDataController::convertProfileDictToXML(profile).value_or(QString()).toLatin1()));
            const QString name = uuid + ".xml";
            profiles.insert(name, QVariantMap {{"Name", name}, {"Path", profilePath}, {"SaveTimestamp", "1500000001"}, {"Data", xml}});
            storeEntries.insert(name, QVariantMap {{"Name", name}, {"Path", profilePath},
                                                   {"SaveTimestamp", p % 2 ? "1500000000" : "1500000001"}});
            const QString lightPath = QStringLiteral("%1\\%2\\RGBLayers").arg(profilePath, uuid);
            for (int l = 0; l < 10; ++l) {
                const QString layerName = QStringLiteral("L%1_%2.xml").arg(p).arg(l);
                lights.insert(layerName, QVariantMap {{"Name", layerName}, {"Path", lightPath},
                                                      {"SaveTimestamp", "1500000001"}, {"Data", layer}});
            }
        }
        profileReply = {{"Contents", profiles}, {"ForAppID", "1300"}, {"ForProductName", kDevice}};
        lightReply = {{"Contents", lights}, {"ForAppID", "1300"}, {"ForProductName", kDevice}};
    }
};

void BM_InterpretAndCompareProfileList(benchmark::State &state)
{
    static Fixture fixture;
    int writes = 0;
    for (auto _ : state) {
        StoreStandIn store;
        store.entries = fixture.storeEntries;
        QvSettingsPullController pull(&store);
        pull.addProductToArray({{"Device Product ID", 2565}, {"Device String", kDevice}});
        const QVariantMap rgb = pull.processedRGBLayersFromPelluxData(fixture.lightReply, kDevice);
        pull.interpreter().interPretPelluxData(fixture.profileReply, kDevice, true);
        pull.interpreter().fixPelluxProfileDataWithRGBLayers(rgb, kDevice);
        pull.comparePelluxDataWithCDforProduct(kDevice);
        pull.interpreter().createSettingListArray(fixture.lightReply.value("Contents").toMap(), kDevice);
        pull.processRGBLayerPelluxData(fixture.lightReply, kDevice);
        writes = store.writes;
    }
    state.counters["store writes"] = writes;
}
BENCHMARK(BM_InterpretAndCompareProfileList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
