// Cost of one frame of each effect on the 6 x 22 and 7 x 23 key matrices:
// the tick (getFrame, then nextFrame) and the rebuild after new settings.
#include "bench/lighting/QvPrismelBenchMatrix.h"
#include "engine/lighting/QvPrismelBlinkingEffect.h"
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/QvPrismelSpectrumCyclingEffect.h"
#include "engine/lighting/QvPrismelStaticEffect.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace qv {
namespace {

using prismelbench::matrices;
using prismelbench::matrixKeys;

QVariantMap fullMatrixSettings(qint64 rows, qint64 columns, int variant)
{
    const QVariantMap colour{{"red", 1}, {"green", 0.5}, {"blue", variant % 2 ? 0.25 : 0}};
    return QvPrismelLayer::effectSettings(matrixKeys(rows, columns), {{"colors", QVariantList{colour}}, {"speed", 5}});
}

template<typename Effect>
void tick(benchmark::State &state)
{
    Effect effect;
    effect.setMatrixMaxRows(state.range(0));
    effect.setMatrixMaxColumns(state.range(1));
    effect.setEffectSettings(fullMatrixSettings(state.range(0), state.range(1), 0));
    (void)effect.startEffect();
    for (auto _ : state) {
        std::optional<QvPrismelFrame> frame = effect.getFrame();
        benchmark::DoNotOptimize(frame);
        effect.nextFrame();
    }
}

template<typename Effect>
void rebuild(benchmark::State &state)
{
    Effect effect;
    const QVariantMap settings[] = {fullMatrixSettings(state.range(0), state.range(1), 0),
                                    fullMatrixSettings(state.range(0), state.range(1), 1)};
    int variant = 0;
    for (auto _ : state) {
        effect.setEffectSettings(settings[variant ^= 1]);
        std::optional<QvPrismelFrame> frame = effect.getFrame();
        benchmark::DoNotOptimize(frame);
    }
}

BENCHMARK(tick<QvPrismelStaticEffect>)->Apply(matrices);
BENCHMARK(tick<QvPrismelBlinkingEffect>)->Apply(matrices);
BENCHMARK(tick<QvPrismelSpectrumCyclingEffect>)->Apply(matrices);
BENCHMARK(rebuild<QvPrismelStaticEffect>)->Apply(matrices);
BENCHMARK(rebuild<QvPrismelBlinkingEffect>)->Apply(matrices);
BENCHMARK(rebuild<QvPrismelSpectrumCyclingEffect>)->Apply(matrices);

} // namespace
} // namespace qv

BENCHMARK_MAIN();
