// Cost of the wave and starlight effects on the 6 x 22 and 7 x 23 key
// matrices: a wave tick, the build of a whole wave pass, and one starlight
// frame (taking it and the producer step that replaces it).
#include "bench/lighting/QvPrismelBenchMatrix.h"
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/QvPrismelStarlightEffect.h"
#include "engine/lighting/QvPrismelWaveEffect.h"

#include <benchmark/benchmark.h>

namespace qv {
namespace {

using prismelbench::matrices;
using prismelbench::matrixKeys;

QVariantMap rainbowPattern()
{
    QVariantList stops;
    const double colours[][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}};
    for (int i = 0; i < 6; ++i)
        stops.append(QVariantMap{{"red", colours[i][0]}, {"green", colours[i][1]}, {"blue", colours[i][2]},
                                 {"marker", i * 20}});
    return {{"stops", stops}};
}

QVariantMap waveSettings(const benchmark::State &state, qint64 angle, double width)
{
    return QvPrismelLayer::effectSettings(matrixKeys(state.range(0), state.range(1)),
                                          {{"pattern", rainbowPattern()},
                                           {"angle", angle},
                                           {"width", width},
                                           {"trigger", "AUTO"},
                                           {"endOption", "NEVER"}});
}

void waveTick(benchmark::State &state)
{
    QvPrismelWaveEffect effect;
    effect.setMatrixMaxRows(state.range(0));
    effect.setMatrixMaxColumns(state.range(1));
    effect.setEffectSettings(waveSettings(state, 45, 30));
    for (auto _ : state) {
        std::optional<QvPrismelFrame> frame = effect.getFrame();
        benchmark::DoNotOptimize(frame);
        effect.nextFrame();
    }
}

void wavePass(benchmark::State &state)
{
    QvPrismelWaveEffect effect;
    effect.setMatrixMaxRows(state.range(0));
    effect.setMatrixMaxColumns(state.range(1));
    const QVariantMap settings[] = {waveSettings(state, 45, 30), waveSettings(state, 135, 40)};
    int variant = 0;
    for (auto _ : state) {
        effect.setEffectSettings(settings[variant ^= 1]);
        std::optional<QvPrismelFrame> frame = effect.getFrame();
        benchmark::DoNotOptimize(frame);
    }
}

void starlightFrame(benchmark::State &state)
{
    QvPrismelStarlightEffect effect;
    effect.setEnabled(true);
    effect.setMatrixMaxRows(state.range(0));
    effect.setMatrixMaxColumns(state.range(1));
    effect.clearAllFrames();
    effect.setEffectSettings(
        QvPrismelLayer::effectSettings(matrixKeys(state.range(0), state.range(1)), {{"random", true}, {"duration", 3}}));
    effect.waitUntilFramesReady();
    for (auto _ : state) {
        std::optional<QvPrismelFrame> frame = effect.getFrame();
        benchmark::DoNotOptimize(frame);
        effect.waitUntilFramesReady();
    }
}

BENCHMARK(waveTick)->Apply(matrices);
BENCHMARK(wavePass)->Apply(matrices);
BENCHMARK(starlightFrame)->Apply(matrices);

} // namespace
} // namespace qv
