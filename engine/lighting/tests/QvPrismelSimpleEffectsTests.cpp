// The effect base and the static, blinking and spectrum-cycling effects.
#include "engine/lighting/QvPrismelBlinkingEffect.h"
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/QvPrismelSpectrumCyclingEffect.h"
#include "engine/lighting/QvPrismelStaticEffect.h"
#include "testing/lighting-fakes/QvScriptedPrismelRandom.h"
#include "engine/lighting/tests/QvPrismelTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace QvPrismelSimpleEffectsTests {

using namespace prismeltest;

QVariantMap layerKey(int row, int column)
{
    return {{"row", row}, {"column", column}, {"groupid", 0}};
}

QVariantList keysOf(std::initializer_list<std::pair<int, int>> positions)
{
    QVariantList keys;
    for (const auto &[row, column] : positions)
        keys.append(layerKey(row, column));
    return keys;
}

QVariantMap settingsWith(const QVariantList &keys, const QVariantMap &groupSettings)
{
    return QvPrismelLayer::effectSettings(keys, groupSettings);
}

// The colour bytes the frame output would send, key number -> (r, g, b).
std::map<qint64, std::array<int, 3>> sentColours(const QvPrismelFrame &frame)
{
    std::map<qint64, std::array<int, 3>> result;
    for (const QvPrismelFrame::Item &item : frame) {
        result[item.key] = {QvPrismelFrameEntry::channelByte(item.entry.red),
                            QvPrismelFrameEntry::channelByte(item.entry.green),
                            QvPrismelFrameEntry::channelByte(item.entry.blue)};
    }
    return result;
}

std::map<qint64, std::array<int, 3>> allKeys(std::initializer_list<qint64> keys, std::array<int, 3> rgb)
{
    std::map<qint64, std::array<int, 3>> result;
    for (qint64 key : keys)
        result[key] = rgb;
    return result;
}

// Effect base -----------------------------------------------------------

class CountingEffect : public QvPrismelEffect
{
public:
    void setNumberOfFrames(quint32 n) { _numberOfFrames = n; }
};

TEST(EffectBase, HasNeutralDefaults)
{
    CountingEffect effect;
    EXPECT_EQ(effect.layout(), 1);
    EXPECT_FALSE(effect.enabled());
    EXPECT_EQ(effect.status(), 0);
    EXPECT_EQ(effect.matrixMaxRows(), 0);
    EXPECT_EQ(effect.matrixMaxColumns(), 0);
    EXPECT_FALSE(effect.effectSettings().has_value());
    EXPECT_FALSE(effect.getFrame().has_value());
    EXPECT_FALSE(effect.startEffect());
    EXPECT_FALSE(effect.stopEffect());
    EXPECT_EQ(effect.status(), 0);
    EXPECT_FALSE(effect.hasClearAllFrames());
}

TEST(EffectBase, NextFrameWrapsAtTheFrameCount)
{
    CountingEffect effect;
    effect.nextFrame();
    EXPECT_EQ(effect.currentFrame(), 0u) << "no frames: stays at 0";
    effect.setNumberOfFrames(3);
    const quint32 expected[] = {1, 2, 0, 1};
    for (quint32 e : expected) {
        effect.nextFrame();
        EXPECT_EQ(effect.currentFrame(), e);
    }
}

TEST(EffectBase, MatrixSizesStayWithinTheKeyMatrix)
{
    CountingEffect effect;
    const std::tuple<qint64, qint64, qint64, qint64> cases[] = {
        // rows in, columns in, rows kept, columns kept
        {6, 22, 6, 22}, {7, 23, 7, 23}, {8, 24, 7, 23}, {1000000, 1000000, 7, 23}, {-1, -1, 0, 0}};
    for (const auto &[rows, columns, keptRows, keptColumns] : cases) {
        effect.setMatrixMaxRows(rows);
        effect.setMatrixMaxColumns(columns);
        EXPECT_EQ(effect.matrixMaxRows(), keptRows);
        EXPECT_EQ(effect.matrixMaxColumns(), keptColumns);
    }
}

TEST(EffectBase, DrawsFromItsOwnSourceOrTheCurrentOne)
{
    CountingEffect effect;
    QvScriptedPrismelRandom installed({7});
    QvPrismelRandomSource::Scoped scope(installed);
    EXPECT_EQ(effect.randomSource().nextRandom(), 7u);
    auto own = std::make_shared<QvScriptedPrismelRandom>(std::vector<quint32>{3, 4});
    effect.setRandomSource(own);
    EXPECT_EQ(effect.randomSource().nextRandom(), 3u);
    EXPECT_EQ(effect.randomSource().nextRandom(), 4u);
    EXPECT_EQ(installed.draws(), 1);
}

// Static ------------------------------------------------------------------

struct StaticCase
{
    const char *name;
    QVariantMap groupSettings;
    std::map<qint64, std::array<int, 3>> expected; // empty: no frame
};

void PrintTo(const StaticCase &c, std::ostream *os)
{
    *os << c.name;
}

class StaticEffectTest : public testing::TestWithParam<StaticCase>
{
};

TEST_P(StaticEffectTest, LightsTheGroupInItsFirstColour)
{
    QvPrismelStaticEffect effect;
    QVariantList keys = keysOf({{0, 3}, {5, 12}, {2, 0}});
    keys.append(QVariantMap{{"row", 1}, {"groupid", 0}}); // no column: not lit
    effect.setEffectSettings(settingsWith(keys, GetParam().groupSettings));
    EXPECT_TRUE(effect.startEffect());
    const std::optional<QvPrismelFrame> frame = effect.getFrame();
    if (GetParam().expected.empty()) {
        EXPECT_FALSE(frame.has_value());
        return;
    }
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(sentColours(*frame), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, StaticEffectTest,
    testing::Values(
        StaticCase{"Fractions", {{"colors", QVariantList{colour(1, 0.5, 0)}}},
                   allKeys({3, 512, 200}, {255, 127, 0})},
        StaticCase{"OnlyTheFirstColour", {{"colors", QVariantList{colour(0, 0, 1), colour(1, 1, 1)}}},
                   allKeys({3, 512, 200}, {0, 0, 255})},
        StaticCase{"ComponentsAsText", {{"colors", QVariantList{colour("1", "0.09412", "0")}}},
                   allKeys({3, 512, 200}, {255, 24, 0})},
        // Whole numbers, as the device manager's own layers carry them, read as they are.
        StaticCase{"WholeNumbers", {{"colors", QVariantList{colour(255, 128, 0)}}},
                   allKeys({3, 512, 200}, {255, 128, 0})},
        StaticCase{"NoColours", {}, {}},
        StaticCase{"EmptyColours", {{"colors", QVariantList{}}}, {}},
        StaticCase{"IncompleteColour", {{"colors", QVariantList{QVariantMap{{"red", 1}, {"green", 1}}}}}, {}},
        StaticCase{"ColoursNotAList", {{"colors", colour(1, 0, 0)}}, {}}),
    [](const testing::TestParamInfo<StaticCase> &info) { return std::string(info.param.name); });

TEST(StaticEffect, KeepsItsFrameThroughTicksStopAndStart)
{
    QvPrismelStaticEffect effect;
    effect.setEffectSettings(settingsWith(keysOf({{1, 1}}), {{"colors", QVariantList{colour(0, 1, 0)}}}));
    const QvPrismelFrame expected = *effect.getFrame();
    EXPECT_EQ(expected.toVariantMap(),
              QVariantMap({{"101", QVariantMap{{"row", 1}, {"column", 1}, {"red", 0.0}, {"green", 255.0}, {"blue", 0.0}}}}));
    for (int tick = 0; tick < 3; ++tick)
        effect.nextFrame();
    EXPECT_EQ(effect.getFrame(), expected);
    EXPECT_TRUE(effect.stopEffect());
    EXPECT_EQ(effect.status(), 0);
    EXPECT_EQ(effect.getFrame(), expected) << "the frame does not depend on the status";
}

TEST(StaticEffect, IgnoresMissingSettingsAndDropsItsFrameForUnusableOnes)
{
    QvPrismelStaticEffect effect;
    const QVariantMap settings = settingsWith(keysOf({{0, 0}}), {{"colors", QVariantList{colour(1, 0, 0)}}});
    effect.setEffectSettings(settings);
    effect.setEffectSettings(std::nullopt);
    EXPECT_EQ(effect.effectSettings(), settings);
    EXPECT_TRUE(effect.getFrame().has_value());
    effect.setEffectSettings(settingsWith(keysOf({{0, 0}}), {}));
    EXPECT_FALSE(effect.getFrame().has_value());
}

// Blinking ----------------------------------------------------------------

TEST(BlinkingEffect, TicksPerPhaseFollowTheSpeed)
{
    const std::pair<qint64, qint32> cases[] = {{1, 25}, {2, 12}, {3, 8},  {4, 6},   {5, 5},  {6, 4},
                                               {7, 3},  {8, 3},  {9, 2},  {10, 2},  {11, 2}, {12, 2},
                                               {13, 1}, {20, 1}, {25, 1}, {26, 1},  {0, 1},  {-4, 1}};
    for (const auto &[speed, ticks] : cases)
        EXPECT_EQ(QvPrismelBlinkingEffect::ticksPerPhase(speed), ticks) << "speed " << speed;
}

// Which of on (true) and off (false) the next getFrame calls answer.
std::vector<bool> phases(QvPrismelBlinkingEffect &effect, int calls)
{
    std::vector<bool> result;
    for (int i = 0; i < calls; ++i) {
        const std::optional<QvPrismelFrame> frame = effect.getFrame();
        if (!frame) {
            ADD_FAILURE() << "no frame at call " << i;
            break;
        }
        result.push_back(frame->begin()->entry.red != 0);
        effect.nextFrame();
    }
    return result;
}

TEST(BlinkingEffect, AlternatesOnAndOffFramesAtTheSpeedsRate)
{
    const std::pair<QVariant, std::vector<bool>> cases[] = {
        {5, {true, true, true, true, true, false, false, false, false, false, true}},
        {13, {true, false, true, false}},
        {0, {true, false, true, false}},
        {"3", {true, true, true, true, true, true, true, true, false}},
    };
    for (const auto &[speed, expected] : cases) {
        QvPrismelBlinkingEffect effect;
        effect.setEffectSettings(
            settingsWith(keysOf({{0, 0}}), {{"colors", QVariantList{colour(1, 0, 0)}}, {"speed", speed}}));
        EXPECT_EQ(phases(effect, int(expected.size())), expected) << "speed " << speed.toString().toStdString();
    }
}

TEST(BlinkingEffect, OnFrameRoundsToTheNearestWholeNumberAndOffFrameIsBlack)
{
    QvPrismelBlinkingEffect effect;
    effect.setEffectSettings(settingsWith(keysOf({{0, 1}, {3, 4}}), {{"colors", QVariantList{colour(0.5, 0.5, 0.5)}}}));
    const std::optional<QvPrismelFrame> on = effect.getFrame();
    const std::optional<QvPrismelFrame> off = effect.getFrame();
    ASSERT_TRUE(on && off);
    EXPECT_EQ(sentColours(*on), allKeys({1, 304}, {128, 128, 128}));
    EXPECT_EQ(sentColours(*off), allKeys({1, 304}, {0, 0, 0}));
    EXPECT_EQ(on->find(304)->row, 3);
    EXPECT_EQ(on->find(304)->column, 4);
}

TEST(BlinkingEffect, NewSettingsRestartWithTheOnPhaseAndKeepTheRateWithoutSpeed)
{
    QvPrismelBlinkingEffect effect;
    const QVariantList keys = keysOf({{0, 0}});
    effect.setEffectSettings(settingsWith(keys, {{"colors", QVariantList{colour(1, 0, 0)}}, {"speed", 12}}));
    EXPECT_EQ(phases(effect, 3), std::vector<bool>({true, true, false}));
    effect.setEffectSettings(settingsWith(keys, {{"colors", QVariantList{colour(0, 1, 0)}}}));
    const std::optional<QvPrismelFrame> first = effect.getFrame();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->begin()->entry.green, 255) << "on phase in the new colour";
    EXPECT_EQ(phases(effect, 2), std::vector<bool>({false, false})) << "two ticks per phase still";
}

TEST(BlinkingEffect, WithoutAUsableColourAnswersNoFrame)
{
    const std::optional<QVariantMap> cases[] = {
        std::nullopt,
        QVariantMap{{"settings", QVariantMap{{"colors", QVariantList{colour(1, 0, 0)}}}}}, // no layer keys
        QVariantMap{{"layerKeys", keysOf({{0, 0}})}},                                     // no settings
        settingsWith(keysOf({{0, 0}}), {{"colors", QVariantList{}}}),
        settingsWith(keysOf({{0, 0}}), {{"speed", 5}}),
    };
    for (const std::optional<QVariantMap> &settings : cases) {
        QvPrismelBlinkingEffect effect;
        effect.setEffectSettings(settings);
        EXPECT_FALSE(effect.getFrame().has_value());
        EXPECT_EQ(effect.effectSettings(), settings);
    }
}

TEST(BlinkingEffect, StartAndStopAreLeftToTheBase)
{
    QvPrismelBlinkingEffect effect;
    effect.setEffectSettings(settingsWith(keysOf({{0, 0}}), {{"colors", QVariantList{colour(1, 0, 0)}}}));
    EXPECT_FALSE(effect.startEffect());
    EXPECT_EQ(effect.status(), 0);
    EXPECT_TRUE(effect.getFrame().has_value());
}

// Spectrum cycling -----------------------------------------------------------

TEST(SpectrumCyclingEffect, StepsThroughTheRainbowOneColourPerTickAndStartsOver)
{
    QvPrismelSpectrumCyclingEffect effect;
    // "settings" are not read.
    effect.setEffectSettings(
        settingsWith(keysOf({{0, 0}, {5, 21}}), {{"colors", QVariantList{colour(0, 0, 0)}}, {"speed", 3}}));
    const std::map<int, std::array<int, 3>> expected = {
        {0, {255, 24, 255}}, {169, {255, 16, 16}}, {300, {255, 199, 0}}, {942, {255, 24, 255}}, {943, {255, 24, 255}}};
    const std::optional<QvPrismelFrame> first = effect.getFrame();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(effect.status(), 1) << "new settings start the cycle";
    int tick = 0;
    for (const auto &[frame, rgb] : expected) {
        for (; tick < frame; ++tick)
            effect.nextFrame();
        const std::optional<QvPrismelFrame> shown = effect.getFrame();
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(sentColours(*shown), allKeys({0, 521}, rgb)) << "tick " << frame;
    }
    EXPECT_EQ(effect.getFrame(), first) << "after 943 ticks the cycle begins again";
}

TEST(SpectrumCyclingEffect, SameSettingsDoNotRestartButReconfigurationDoes)
{
    QvPrismelSpectrumCyclingEffect effect;
    const QVariantMap settings = settingsWith(keysOf({{2, 2}}), {});
    effect.setEffectSettings(settings);
    for (int tick = 0; tick < 169; ++tick)
        effect.nextFrame();
    effect.setEffectSettings(settings);
    EXPECT_EQ(sentColours(*effect.getFrame()), allKeys({202}, {255, 16, 16}));
    EXPECT_EQ(effect.currentFrame(), 169u);

    // The compositor stops and starts an effect when it reconfigures it.
    EXPECT_TRUE(effect.stopEffect());
    EXPECT_TRUE(effect.startEffect());
    EXPECT_EQ(sentColours(*effect.getFrame()), allKeys({202}, {255, 24, 255}));

    for (int tick = 0; tick < 10; ++tick)
        effect.nextFrame();
    effect.setEffectSettings(settingsWith(keysOf({{2, 2}, {3, 3}}), {}));
    EXPECT_EQ(sentColours(*effect.getFrame()), allKeys({202, 303}, {255, 24, 255}));
    EXPECT_EQ(effect.currentFrame(), 0u) << "new settings restart the cycle";
    EXPECT_EQ(effect.clearedFrame()->toVariantMap().size(), 2);
}

TEST(SpectrumCyclingEffect, WithoutKeysHasNoFrames)
{
    QvPrismelSpectrumCyclingEffect effect;
    EXPECT_FALSE(effect.getFrame().has_value());
    EXPECT_FALSE(effect.clearedFrame().has_value());
    effect.setEffectSettings(settingsWith({QVariantMap{{"groupid", 0}}}, {}));
    EXPECT_FALSE(effect.getFrame().has_value());
    effect.nextFrame();
    EXPECT_EQ(effect.currentFrame(), 0u);
}

} // namespace QvPrismelSimpleEffectsTests
} // namespace qv
