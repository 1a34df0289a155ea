// The breathing effect and the random palette it shares with the reactive
// effect.
#include "engine/lighting/QvPrismelBreathingEffect.h"
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/QvPrismelRandomPalette.h"
#include "testing/lighting-fakes/QvScriptedPrismelRandom.h"
#include "engine/lighting/tests/QvPrismelTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>

namespace qv {
namespace QvPrismelBreathingEffectTests {

using namespace prismeltest;

constexpr Rgb black{0, 0, 0};
constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 255, 0};
constexpr Rgb blue{0, 0, 255};

const QVariantMap randomColour{{"random", true}};

// Group keys of most tests: key numbers 3 and 512.
const QVariantList groupKeys = keysOf({{0, 3}, {5, 12}});

QVariantMap breathing(const QVariantList &colors, QVariantMap more = {})
{
    more.insert("colors", colors);
    return QvPrismelLayer::effectSettings(groupKeys, more);
}

// 9 frames per breath: black, black, black, full x 5, black.
const QVariantMap shortBreath{{"duration", 0.36}};
constexpr int shortFrames = 9;
constexpr int shortPeak = 4;

QVariantMap with(QVariantMap a, const QVariantMap &b)
{
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        a.insert(it.key(), it.value());
    return a;
}

// The colour every group key shows, or nullopt without a frame. Fails when
// the keys differ or the frame does not hold exactly the group keys.
std::optional<Rgb> shown(QvPrismelBreathingEffect &effect)
{
    const std::optional<QvPrismelFrame> frame = effect.getFrame();
    if (!frame)
        return std::nullopt;
    std::map<qint64, Rgb> colours;
    for (const QvPrismelFrame::Item &item : *frame) {
        colours[item.key] = {QvPrismelFrameEntry::channelByte(item.entry.red),
                             QvPrismelFrameEntry::channelByte(item.entry.green),
                             QvPrismelFrameEntry::channelByte(item.entry.blue)};
    }
    EXPECT_EQ(colours.size(), 2u);
    EXPECT_TRUE(colours.contains(3) && colours.contains(512));
    EXPECT_EQ(colours[3], colours[512]);
    return colours[3];
}

// What the compositor sees over `ticks` ticks: getFrame, then nextFrame.
std::vector<std::optional<Rgb>> trace(QvPrismelBreathingEffect &effect, int ticks)
{
    std::vector<std::optional<Rgb>> result;
    for (int tick = 0; tick < ticks; ++tick) {
        result.push_back(shown(effect));
        effect.nextFrame();
    }
    return result;
}

void advance(QvPrismelBreathingEffect &effect, int ticks)
{
    for (int tick = 0; tick < ticks; ++tick) {
        (void)effect.getFrame();
        effect.nextFrame();
    }
}

// The peak colour of each of the next breaths (short breaths), nullopt once
// the effect is dark.
std::vector<std::optional<Rgb>> peaks(QvPrismelBreathingEffect &effect, int breaths)
{
    const std::vector<std::optional<Rgb>> frames = trace(effect, breaths * shortFrames);
    std::vector<std::optional<Rgb>> result;
    for (int breath = 0; breath < breaths; ++breath)
        result.push_back(frames[size_t(breath * shortFrames + shortPeak)]);
    return result;
}

Rgb redLevel(int level)
{
    return {level, 0, 0};
}

// Frames ------------------------------------------------------------------

TEST(BreathingEffect, BreathsRiseHoldAndFallInTurnThroughTheColours)
{
    QvPrismelBreathingEffect effect;
    effect.setEffectSettings(breathing({colour(1, 0, 0), colour(0, 0, 1)},
                                       {{"duration", 7}, {"trigger", "AUTO"}, {"endOption", "NEVER"}}));
    const std::vector<std::optional<Rgb>> frames = trace(effect, 3 * 175 + 1);

    // Frame of the red breath -> its red level.
    const std::pair<int, int> redBreath[] = {{0, 0},     {41, 0},    {42, 0},    {43, 6},    {44, 12},
                                             {84, 252},  {85, 255},  {86, 255},  {87, 255},  {135, 255},
                                             {136, 255}, {137, 255}, {138, 252}, {139, 245}, {173, 7},
                                             {174, 0}};
    for (const auto &[frame, level] : redBreath)
        EXPECT_EQ(frames[size_t(frame)], redLevel(level)) << "frame " << frame;
    for (int frame = 87; frame <= 135; ++frame)
        EXPECT_EQ(frames[size_t(frame)], red) << "frame " << frame;

    // Then blue, then red again.
    EXPECT_EQ(frames[175], black);
    EXPECT_EQ(frames[175 + 43], Rgb({0, 0, 6}));
    EXPECT_EQ(frames[175 + 100], blue);
    EXPECT_EQ(frames[350 + 100], red);
    EXPECT_EQ(frames[525], black);
    EXPECT_EQ(effect.colorIndex(), 1);
}

TEST(BreathingEffect, FramesPerBreathFollowTheDuration)
{
    const std::pair<QVariant, qint64> cases[] = {
        {7, 175},          {3.5, 87},      {"3.5", 87},    {QVariant(), 175},
        {0, 175},          {-2, 175},      {"fast", 175},  {std::numeric_limits<double>::infinity(), 175},
        {0.36, 9},         {0.2, 9},       {0.01, 9},      {600, 15000},
        {601, 15000},      {1e12, 15000},
    };
    for (const auto &[duration, frames] : cases) {
        QVariantMap group;
        if (duration.isValid())
            group.insert("duration", duration);
        EXPECT_EQ(QvPrismelBreathingEffect::frameCount(group), frames) << duration.toString().toStdString();
    }

    QvPrismelBreathingEffect effect;
    effect.setEffectSettings(breathing({colour(1, 0, 0), colour(0, 0, 1)}, {{"duration", 3.5}, {"trigger", "AUTO"}}));
    const std::vector<std::optional<Rgb>> frames = trace(effect, 87 + 51);
    EXPECT_EQ(frames[50], red);
    EXPECT_EQ(frames[87 + 50], blue) << "87 frames per breath";
}

TEST(BreathingEffect, ABreathShorterThanNineFramesIsStretchedToNine)
{
    QvPrismelBreathingEffect effect;
    effect.setEffectSettings(breathing({colour(1, 0, 0), colour(0, 1, 0)}, {{"duration", 0.1}, {"trigger", "AUTO"}}));
    const std::vector<std::optional<Rgb>> frames = trace(effect, shortFrames + 4);
    const std::vector<std::optional<Rgb>> expected = {black, black, black, red,   red,   red,  red,
                                                      red,   black, black, black, black, green};
    EXPECT_EQ(frames, expected);
}

TEST(BreathingEffect, ReadsTheColourListOnItsStoredScale)
{
    const std::pair<QVariantMap, Rgb> cases[] = {
        {colour(1, 0.5, 0), {255, 127, 0}},
        {colour("1", "0.09412", "0"), {255, 24, 0}},
        {colour(255, 128, 0), {255, 128, 0}}, // whole numbers
    };
    for (const auto &[c, expected] : cases) {
        QvPrismelBreathingEffect effect;
        effect.setEffectSettings(breathing({c}, with(shortBreath, {{"trigger", "AUTO"}})));
        EXPECT_EQ(peaks(effect, 1).front(), expected);
    }
}

// Settings ----------------------------------------------------------------

TEST(BreathingEffect, TriggerAndEndWordsSetTheStartAndEndOptions)
{
    using B = QvPrismelBreathingEffect;
    const std::tuple<QVariantMap, qint32, qint32> cases[] = {
        {{}, B::notSet, B::notSet},
        {{{"trigger", "AUTO"}, {"endOption", "NEVER"}}, B::startAuto, B::stopNever},
        {{{"trigger", "ONKEYPRESS"}, {"endOption", "ONKEYPRESS"}}, B::startOnKeyPress, B::stopOnKeyPress},
        {{{"trigger", "onkeypress"}, {"endOption", "AFTER"}}, B::startAuto, B::stopAfter},
        {{{"trigger", 1}, {"endOption", "SOMETIMES"}}, B::startAuto, B::stopAfter},
    };
    for (const auto &[words, start, stop] : cases) {
        B effect;
        effect.setEffectSettings(breathing({colour(1, 0, 0)}, words));
        (void)effect.getFrame(); // waits for the queued processing
        EXPECT_EQ(effect.effectStart(), start);
        EXPECT_EQ(effect.effectStop(), stop);
    }
}

TEST(BreathingEffect, AfterEndsOnceTheRepeatsAreDone)
{
    const QVariantMap after = with(shortBreath, {{"trigger", "AUTO"}, {"endOption", "AFTER"}, {"endAfterRepeats", 2}});
    struct Case
    {
        const char *name;
        QVariantList colors;
        std::vector<std::optional<Rgb>> expected;
    };
    // The random first colour is palette colour 3 (green) on the scripted draws.
    const Case cases[] = {
        {"TwoPassesThroughTheList",
         {colour(1, 0, 0), colour(0, 1, 0), colour(0, 0, 1)},
         {red, green, blue, red, green, blue, std::nullopt, std::nullopt}},
        {"TwoBreathsWithARandomFirstColour",
         {randomColour, colour(0, 0, 1), colour(1, 0, 0)},
         {green, blue, std::nullopt, std::nullopt}},
    };
    for (const Case &c : cases) {
        QvPrismelBreathingEffect effect;
        effect.setRandomSource(std::make_shared<QvScriptedPrismelRandom>(std::vector<quint32>{3}));
        effect.setEffectSettings(breathing(c.colors, after));
        EXPECT_EQ(peaks(effect, int(c.expected.size())), c.expected) << c.name;
        EXPECT_EQ(effect.status(), 0) << c.name;
        EXPECT_EQ(effect.repeatIndex(), 0) << c.name << ": the counters are reset";
        EXPECT_EQ(effect.colorIndex(), 0) << c.name;
    }
}

TEST(BreathingEffect, NewSettingsRestartAtTheFirstColourAndIncompleteOnesAreIgnored)
{
    QvPrismelBreathingEffect effect;
    const QVariantMap settings = breathing({colour(1, 0, 0), colour(0, 0, 1)}, with(shortBreath, {{"trigger", "AUTO"}}));
    effect.setEffectSettings(settings);
    advance(effect, shortFrames + shortPeak);
    ASSERT_EQ(shown(effect), blue);

    // Without "settings" or "layerKeys": nothing changes.
    effect.setEffectSettings(QVariantMap{{"layerKeys", groupKeys}});
    effect.setEffectSettings(QVariantMap{{"settings", QVariantMap()}});
    effect.setEffectSettings(std::nullopt);
    EXPECT_EQ(effect.effectSettings(), settings);
    EXPECT_EQ(shown(effect), blue);

    effect.setEffectSettings(settings);
    EXPECT_EQ(trace(effect, shortPeak + 1).back(), red) << "the breath restarts with the first colour";
}

TEST(BreathingEffect, StopAndStartBeginAgainWithTheFirstColour)
{
    QvPrismelBreathingEffect effect;
    effect.setEffectSettings(breathing({colour(1, 0, 0), colour(0, 0, 1)}, with(shortBreath, {{"trigger", "AUTO"}})));
    advance(effect, shortFrames + shortPeak);
    EXPECT_TRUE(effect.stopEffect());
    EXPECT_FALSE(shown(effect).has_value());
    effect.nextFrame();
    EXPECT_TRUE(effect.startEffect());
    EXPECT_EQ(effect.colorIndex(), 0);
    EXPECT_EQ(effect.currentFrame(), 0u);
    EXPECT_EQ(peaks(effect, 2), std::vector<std::optional<Rgb>>({red, blue}));
}

TEST(BreathingEffect, UnusableColoursGiveNoFrames)
{
    const QVariantMap autoStart = with(shortBreath, {{"trigger", "AUTO"}});
    const QVariantMap cases[] = {
        QvPrismelLayer::effectSettings(groupKeys, autoStart),
        breathing({}, autoStart),
        breathing({QVariantMap{{"red", 1}, {"green", 1}}}, autoStart),
        breathing({QVariantMap{{"random", false}}}, autoStart),
    };
    for (const QVariantMap &settings : cases) {
        QvPrismelBreathingEffect effect;
        effect.setEffectSettings(settings);
        EXPECT_EQ(trace(effect, 3), std::vector<std::optional<Rgb>>(3));
        EXPECT_FALSE(effect.clearedFrame().has_value());
    }
}

TEST(BreathingEffect, AnIncompleteColourIsSkippedAtTheNextTick)
{
    QvPrismelBreathingEffect effect;
    effect.setEffectSettings(
        breathing({QVariantMap{{"red", 1}}, colour(0, 0, 1)}, with(shortBreath, {{"trigger", "AUTO"}})));
    EXPECT_FALSE(shown(effect).has_value());
    effect.nextFrame();
    EXPECT_EQ(trace(effect, shortPeak + 1).back(), blue);
}

// Key presses ---------------------------------------------------------------

struct WaitingCase
{
    const char *name;
    QVariantMap words;
};

void PrintTo(const WaitingCase &c, std::ostream *os)
{
    *os << c.name;
}

class BreathingWaitsForAKey : public testing::TestWithParam<WaitingCase>
{
};

TEST_P(BreathingWaitsForAKey, DarkUntilAKeyOfTheGroupIsPressed)
{
    QvPrismelBreathingEffect effect;
    effect.setEffectSettings(breathing({colour(1, 0, 0), colour(0, 0, 1)}, with(shortBreath, GetParam().words)));
    EXPECT_TRUE(effect.startEffect());
    EXPECT_EQ(trace(effect, 3), std::vector<std::optional<Rgb>>(3));

    effect.keyPressEventAtRow(1, 1, true);   // another group's key
    effect.keyPressEventAtRow(0, 3, false);  // key-up
    EXPECT_EQ(trace(effect, 3), std::vector<std::optional<Rgb>>(3));

    effect.keyPressEventAtRow(5, 12, true);
    EXPECT_EQ(peaks(effect, 3), std::vector<std::optional<Rgb>>({red, blue, red}))
        << "from the first frame of the first colour";
    effect.keyPressEventAtRow(0, 3, true);
    EXPECT_EQ(peaks(effect, 1).front(), blue) << "a press while breathing changes nothing";
}

// Without "trigger" the effect waits, as it does for "ONKEYPRESS", and a key
// press of the group starts it.
INSTANTIATE_TEST_SUITE_P(Triggers, BreathingWaitsForAKey,
                         testing::Values(WaitingCase{"OnKeyPress", {{"trigger", "ONKEYPRESS"}, {"endOption", "NEVER"}}},
                                         WaitingCase{"NoTrigger", {{"endOption", "NEVER"}}}),
                         [](const testing::TestParamInfo<WaitingCase> &info) { return std::string(info.param.name); });

TEST(BreathingEffect, PressesToggleWhenStartAndEndAreOnKeyPress)
{
    QvPrismelBreathingEffect effect;
    effect.setEffectSettings(breathing({colour(1, 0, 0), colour(0, 0, 1)},
                                       with(shortBreath, {{"trigger", "ONKEYPRESS"}, {"endOption", "ONKEYPRESS"}})));
    EXPECT_FALSE(shown(effect).has_value());
    effect.keyPressEventAtRow(0, 3, true);
    advance(effect, shortFrames + shortPeak);
    EXPECT_EQ(shown(effect), blue);

    effect.keyPressEventAtRow(0, 3, true);
    EXPECT_EQ(trace(effect, 3), std::vector<std::optional<Rgb>>(3)) << "stopped";

    effect.keyPressEventAtRow(5, 12, true);
    EXPECT_EQ(peaks(effect, 2), std::vector<std::optional<Rgb>>({red, blue})) << "started from the first colour";
}

TEST(BreathingEffect, EndOnKeyPressStopsAnAutomaticBreathForGood)
{
    QvPrismelBreathingEffect effect;
    effect.setEffectSettings(
        breathing({colour(1, 0, 0)}, with(shortBreath, {{"trigger", "AUTO"}, {"endOption", "ONKEYPRESS"}})));
    advance(effect, shortPeak);
    EXPECT_EQ(shown(effect), red);
    effect.keyPressEventAtRow(5, 12, true);
    EXPECT_FALSE(shown(effect).has_value());
    effect.keyPressEventAtRow(5, 12, true);
    EXPECT_EQ(trace(effect, 3), std::vector<std::optional<Rgb>>(3));
    EXPECT_EQ(effect.clearedFrame()->size(), 2) << "the first colour's breath waits for the next start";

    EXPECT_TRUE(effect.startEffect());
    EXPECT_EQ(peaks(effect, 1).front(), red);
}

TEST(BreathingEffect, APressAsABreathEndsStillGivesTheNextColour)
{
    QvPrismelBreathingEffect effect;
    effect.setEffectSettings(breathing({colour(1, 0, 0), colour(0, 0, 1)},
                                       with(shortBreath, {{"trigger", "ONKEYPRESS"}, {"endOption", "NEVER"}})));
    effect.keyPressEventAtRow(0, 3, true);
    advance(effect, shortFrames - 1);
    // The press holds back the build of the next breath until it is handled,
    // whichever comes first.
    effect.keyPressEventAtRow(1, 1, true);
    effect.nextFrame();
    EXPECT_EQ(peaks(effect, 2), std::vector<std::optional<Rgb>>({blue, red}));
}

// Random colours ------------------------------------------------------------

TEST(BreathingEffect, RandomBreathsNeverStartWithRedNorRepeatAColour)
{
    QvPrismelBreathingEffect effect;
    // 0 and 8 are palette colour 0, the last one (0 after creation): drawn
    // again. 11 and 19 are colour 3 again.
    auto source = std::make_shared<QvScriptedPrismelRandom>(std::vector<quint32>{0, 8, 3, 11, 19, 5, 5, 6});
    effect.setRandomSource(source);
    effect.setEffectSettings(breathing({randomColour, randomColour}, with(shortBreath, {{"trigger", "AUTO"}})));
    EXPECT_EQ(peaks(effect, 3), std::vector<std::optional<Rgb>>({green, blue, Rgb({127, 0, 127})}));
    (void)effect.getFrame(); // waits for the fourth breath's build: one more draw
    EXPECT_EQ(source->draws(), 9);
}

TEST(RandomPalette, HoldsEightColoursAndNeverDrawsThePreviousOne)
{
    const Rgb expected[] = {{255, 0, 0},   {255, 165, 0}, {255, 255, 0}, {0, 255, 0},
                            {0, 255, 255}, {0, 0, 255},   {127, 0, 127}, {255, 0, 255}};
    for (qint64 index = 0; index < QvPrismelRandomPalette::count; ++index) {
        const QvPrismelRgb c = QvPrismelRandomPalette::color(index);
        EXPECT_EQ(Rgb({c.red, c.green, c.blue}), expected[index]) << "index " << index;
    }
    EXPECT_EQ(QvPrismelRandomPalette::color(8), QvPrismelRgb{});

    QvScriptedPrismelRandom source({6, 14, 7});
    EXPECT_EQ(QvPrismelRandomPalette::drawIndex(source, 6), 7);
    EXPECT_EQ(source.draws(), 3);

    // A source stuck on the previous colour moves on to the next one.
    QvScriptedPrismelRandom stuck({2});
    EXPECT_EQ(QvPrismelRandomPalette::drawIndex(stuck, 2), 3);
    QvScriptedPrismelRandom zeros;
    EXPECT_EQ(QvPrismelRandomPalette::drawIndex(zeros, 0), 1);
}

} // namespace QvPrismelBreathingEffectTests
} // namespace qv
