// The cost an import pays per lighting layer: one effect question with 20
// plug-ins installed, where the reader lists the plug-ins folder and reads
// the property lists up to the product's again at every call. The product
// asked about is the last one listed. The plug-ins live in a temporary root.
#include "apps/updater/QvDevicePluginsPlistUtilities.h"
#include "platform/foundation/PropertyList.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using qv::updater::QvDevicePluginsPlistUtilities;

constexpr int kPlugIns = 20;
constexpr qint32 kFirstPID = 3000;

void BM_IsEffectSupported(benchmark::State &state)
{
    const QvDevicePluginsPlistUtilities &reader = QvDevicePluginsPlistUtilities::sharedDevicePluginsPlistUtilities();
    const qint64 last = kFirstPID + kPlugIns - 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.isEffect(QStringLiteral("spectrum"), last));
}

BENCHMARK(BM_IsEffectSupported)->Unit(benchmark::kMicrosecond);

// Twenty copies of a fixture plug-in, each with its own product id.
bool installPlugIns()
{
    const QVariantMap fixture = qv::PropertyList::readFile(
        QStringLiteral(QV_PLUGIN_FIXTURES "/Draxen/DraxenConfigurator.bundle/Contents/Resources/Draxen.plist")).toMap();
    if (fixture.isEmpty())
        return false;
    for (int n = 0; n < kPlugIns; ++n) {
        const QString name = QStringLiteral("Bench%1").arg(n, 2, 10, QLatin1Char('0'));
        const QString folder = QStringLiteral("%1%2/%2Configurator.bundle/Contents/Resources")
                                   .arg(QvDevicePluginsPlistUtilities::pluginsFolder(), name);
        QVariantMap list = fixture;
        QVariantMap defaults = list.value(QStringLiteral("Default Settings")).toMap();
        QVariantMap settings = defaults.value(QStringLiteral("DeviceSettings")).toMap();
        settings.insert(QStringLiteral("PID"), kFirstPID + n);
        defaults.insert(QStringLiteral("DeviceSettings"), settings);
        list.insert(QStringLiteral("Default Settings"), defaults);
        if (!QDir().mkpath(folder)
            || !qv::PropertyList::writeFile(folder + QLatin1Char('/') + name + QStringLiteral(".plist"), list,
                                            qv::PlistFormat::Xml))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    qputenv("QV_APP_SUPPORT_DIR", root.path().toUtf8());
    if (!installPlugIns()) {
        std::fputs("could not install the bench plug-ins\n", stderr);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
