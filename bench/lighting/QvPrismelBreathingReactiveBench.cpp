// Cost of the breathing and reactive effects on the 6 x 22 and 7 x 23 key
// matrices: the tick (getFrame, then nextFrame), the rebuild after new
// settings, and a tick with every key of the matrix fading.
#include "bench/lighting/QvPrismelBenchMatrix.h"
#include "engine/lighting/QvPrismelBreathingEffect.h"
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/QvPrismelReactiveEffect.h"

#include <benchmark/benchmark.h>

namespace qv {
namespace {

using prismelbench::matrices;
using prismelbench::matrixKeys;

QVariantMap settingsFor(const benchmark::State &state, int variant, QVariantMap group)
{
    const QVariantMap colour{{"red", 1}, {"green", 0.5}, {"blue", variant % 2 ? 0.25 : 0}};
    group.insert("colors", QVariantList{colour, QVariantMap{{"random", true}}});
    return QvPrismelLayer::effectSettings(matrixKeys(state.range(0), state.range(1)), group);
}

const QVariantMap breathingGroup{{"duration", 7}, {"trigger", "AUTO"}, {"endOption", "NEVER"}};
const QVariantMap reactiveGroup{{"duration", 5}};

void breathingTick(benchmark::State &state)
{
    QvPrismelBreathingEffect effect;
    effect.setEffectSettings(settingsFor(state, 0, breathingGroup));
    for (auto _ : state) {
        std::optional<QvPrismelFrame> frame = effect.getFrame();
        benchmark::DoNotOptimize(frame);
        effect.nextFrame();
    }
}

void breathingRebuild(benchmark::State &state)
{
    QvPrismelBreathingEffect effect;
    const QVariantMap settings[] = {settingsFor(state, 0, breathingGroup), settingsFor(state, 1, breathingGroup)};
    int variant = 0;
    for (auto _ : state) {
        effect.setEffectSettings(settings[variant ^= 1]);
        std::optional<QvPrismelFrame> frame = effect.getFrame();
        benchmark::DoNotOptimize(frame);
    }
}

// Every key of the matrix pressed once per fade, so that all of them fade.
void reactiveTickAllFading(benchmark::State &state)
{
    QvPrismelReactiveEffect effect;
    effect.setEffectSettings(settingsFor(state, 0, reactiveGroup));
    (void)effect.startEffect();
    const qint64 rows = state.range(0);
    const qint64 columns = state.range(1);
    int tick = 0;
    for (auto _ : state) {
        if (tick++ % 100 == 0) {
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column)
                    effect.keyPressEventAtRow(row, column, true);
            }
        }
        std::optional<QvPrismelFrame> frame = effect.getFrame();
        benchmark::DoNotOptimize(frame);
        effect.nextFrame();
    }
}

void reactiveRebuild(benchmark::State &state)
{
    QvPrismelReactiveEffect effect;
    (void)effect.startEffect();
    const QVariantMap settings[] = {settingsFor(state, 0, reactiveGroup), settingsFor(state, 1, reactiveGroup)};
    int variant = 0;
    for (auto _ : state) {
        effect.setEffectSettings(settings[variant ^= 1]);
        std::optional<QvPrismelFrame> frame = effect.getFrame();
        benchmark::DoNotOptimize(frame);
    }
}

BENCHMARK(breathingTick)->Apply(matrices);
BENCHMARK(breathingRebuild)->Apply(matrices);
BENCHMARK(reactiveTickAllFading)->Apply(matrices);
BENCHMARK(reactiveRebuild)->Apply(matrices);

} // namespace
} // namespace qv
