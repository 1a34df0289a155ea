// Cost of the ripple and fire effects on the 6 x 22 and 7 x 23 key
// matrices: building a ripple on a key press, a ripple tick, generating the
// fire's 500-frame loop, and a fire tick.
#include "bench/lighting/QvPrismelBenchMatrix.h"
#include "engine/lighting/QvPrismelFireEffect.h"
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/QvPrismelRippleEffect.h"

#include <benchmark/benchmark.h>

namespace qv {
namespace {

using prismelbench::matrices;
using prismelbench::matrixKeys;

QVariantMap rippleSettings(const benchmark::State &state)
{
    const QVariantList stops{QVariantMap{{"red", 1}, {"green", 0}, {"blue", 0}, {"marker", 0}},
                             QVariantMap{{"red", 0}, {"green", 0}, {"blue", 1}, {"marker", 100}}};
    return QvPrismelLayer::effectSettings(matrixKeys(state.range(0), state.range(1)),
                                          {{"pattern", QVariantMap{{"stops", stops}}}, {"width", 3}, {"speed", 25}});
}

void configureRipple(QvPrismelRippleEffect &effect, const benchmark::State &state)
{
    effect.setMatrixMaxRows(state.range(0));
    effect.setMatrixMaxColumns(state.range(1));
    effect.setLayout(1);
    effect.setEffectSettings(rippleSettings(state));
}

// A key press: the whole ripple is built before the next frame request.
void ripplePress(benchmark::State &state)
{
    QvPrismelRippleEffect effect;
    configureRipple(effect, state);
    for (auto _ : state) {
        state.PauseTiming();
        effect.stopEffect();
        effect.setEffectSettings(rippleSettings(state));
        state.ResumeTiming();
        effect.keyPressEventAtRow(3, 10, true);
        benchmark::DoNotOptimize(effect.pendingFrameCount());
    }
}

// A frame request while ripples from every key of row 3 run.
void rippleTick(benchmark::State &state)
{
    QvPrismelRippleEffect effect;
    configureRipple(effect, state);
    for (auto _ : state) {
        if (effect.pendingFrameCount() == 0) {
            state.PauseTiming();
            for (int column = 0; column < state.range(1); ++column)
                effect.keyPressEventAtRow(3, column, true);
            effect.pendingFrameCount();
            state.ResumeTiming();
        }
        std::optional<QvPrismelFrame> frame = effect.getFrame();
        benchmark::DoNotOptimize(frame);
    }
}

QVariantMap fireSettings(const benchmark::State &state, double green)
{
    const QVariantList colours{QVariantMap{{"red", 1}, {"green", green}, {"blue", 0}},
                               QVariantMap{{"red", 1}, {"green", 1}, {"blue", 0}}};
    return QvPrismelLayer::effectSettings(matrixKeys(state.range(0), state.range(1)), {{"colors", colours}});
}

void configureFire(QvPrismelFireEffect &effect, const benchmark::State &state)
{
    effect.setEnabled(true);
    effect.setMatrixMaxRows(state.range(0));
    effect.setMatrixMaxColumns(state.range(1));
    effect.startEffect();
}

// A settings change: 100 simulated steps, 500 frames, every key of the matrix.
void fireGeneration(benchmark::State &state)
{
    QvPrismelFireEffect effect;
    configureFire(effect, state);
    const QVariantMap settings[] = {fireSettings(state, 0), fireSettings(state, 0.5)};
    int variant = 0;
    for (auto _ : state) {
        effect.setEffectSettings(settings[variant ^= 1]);
        effect.waitUntilFramesReady();
    }
}

void fireTick(benchmark::State &state)
{
    QvPrismelFireEffect effect;
    configureFire(effect, state);
    effect.setEffectSettings(fireSettings(state, 0));
    effect.waitUntilFramesReady();
    for (auto _ : state) {
        std::optional<QvPrismelFrame> frame = effect.getFrame();
        benchmark::DoNotOptimize(frame);
        effect.nextFrame();
    }
}

BENCHMARK(ripplePress)->Apply(matrices);
BENCHMARK(rippleTick)->Apply(matrices);
BENCHMARK(fireGeneration)->Apply(matrices)->Unit(benchmark::kMillisecond);
BENCHMARK(fireTick)->Apply(matrices);

} // namespace
} // namespace qv
