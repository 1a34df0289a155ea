// The starlight effect: what it derives from its settings, the frames its
// producer makes on a fixed random source, and how far ahead it makes them.
#include "engine/lighting/QvPrismelEffectUtility.h"
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/QvPrismelStarlightEffect.h"
#include "engine/lighting/QvPrismelStarlightSettings.h"
#include "engine/lighting/QvPrismelWaveColors.h"
#include "testing/lighting-fakes/QvScriptedPrismelRandom.h"
#include "engine/lighting/tests/QvPrismelTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

namespace qv {
namespace QvPrismelStarlightEffectTests {

using namespace prismeltest;

using Settings = QvPrismelStarlightSettings;

QVariantList keysAt(std::initializer_list<std::pair<int, int>> positions)
{
    QVariantList keys;
    for (const auto &[row, column] : positions)
        keys.append(QVariantMap{{"row", row}, {"column", column}, {"groupid", 0}});
    return keys;
}

QVariantList rowOfKeys(int count)
{
    QVariantList keys;
    for (int i = 0; i < count; ++i)
        keys.append(QVariantMap{{"row", i / 22}, {"column", i % 22}, {"groupid", 0}});
    return keys;
}

Rgb bytes(QvPrismelRgb c)
{
    return {c.red, c.green, c.blue};
}

// An enabled effect on its own scripted random source.
struct Sky
{
    explicit Sky(std::vector<quint32> numbers = {})
        : random(std::make_shared<QvScriptedPrismelRandom>(std::move(numbers)))
    {
        effect.setEnabled(true);
        effect.setRandomSource(random);
    }

    // The compositor's order for new settings.
    void configure(const QVariantMap &settings)
    {
        effect.clearAllFrames();
        effect.setEffectSettings(settings);
        effect.waitUntilFramesReady();
    }

    // Takes the next frames as the ticks would, letting the producer catch
    // up after each.
    std::vector<Sent> take(int count)
    {
        std::vector<Sent> frames;
        for (int i = 0; i < count; ++i) {
            effect.waitUntilFramesReady();
            const std::optional<QvPrismelFrame> frame = effect.getFrame();
            if (!frame) {
                ADD_FAILURE() << "no frame at " << i;
                break;
            }
            frames.push_back(sent(*frame));
        }
        return frames;
    }

    std::shared_ptr<QvScriptedPrismelRandom> random;
    QvPrismelStarlightEffect effect;
};

// Settings --------------------------------------------------------------------

TEST(StarlightSettings, DurationLevelGivesTheStarLifetime)
{
    const std::pair<QVariantMap, double> cases[] = {
        {{}, 3000},
        {{{"speed", 4}}, 1500},
        {{{"duration", 1}}, 1500},
        {{{"duration", 0.5}}, 1500},
        {{{"duration", 1.5}}, 3500},
        {{{"duration", 2}}, 3500},
        {{{"duration", 3}}, 7000},
        {{{"duration", 7}}, 7000},
        {{{"duration", "2"}}, 3500},
        {{{"Duration", 2}}, 3500},
        {{{"duration", 1}, {"Duration", 3}}, 1500},
    };
    for (const auto &[group, lifetime] : cases) {
        EXPECT_EQ(Settings::calculatedDuration(QvPrismelLayer::effectSettings({}, group)), lifetime)
            << QVariant(group).toString().toStdString();
    }
    EXPECT_EQ(Settings::calculatedDuration({{"layerKeys", QVariantList{}}}), 3000) << "no settings";
}

TEST(StarlightSettings, KeyCountCapsTheStarsAndSetsTheirCadence)
{
    const std::pair<qint64, qint64> caps[] = {{0, 20}, {1, 1}, {5, 5}, {19, 19}, {20, 20}, {132, 20}};
    for (const auto &[keys, cap] : caps)
        EXPECT_EQ(Settings::calculatedMaximumStars(keys), cap) << keys;
    const std::tuple<double, qint64, qint64> intervals[] = {
        {1500, 20, 2}, {3000, 20, 4}, {3500, 20, 5}, {7000, 20, 9}, {1500, 1, 33}, {1500, 5, 7}};
    for (const auto &[lifetime, cap, interval] : intervals)
        EXPECT_EQ(Settings::calculatedStarGenerationInterval(lifetime, cap), interval) << lifetime << " " << cap;
}

TEST(StarlightSettings, RandomColourModeComesFromTheFlagOrGivenColours)
{
    const QVariantList colours{colour(255, 0, 0)};
    const std::pair<QVariantMap, bool> cases[] = {
        {{}, false},
        {{{"random", true}}, true},
        {{{"IsRandomColor", true}}, true},
        {{{"random", false}, {"IsRandomColor", true}}, false},
        {{{"random", false}, {"colors", colours}}, true},
        {{{"colors", QVariantList{colour(0, 0, 0)}}}, true},
        {{{"colors", QVariantList{}}}, false},
    };
    for (const auto &[group, random] : cases)
        EXPECT_EQ(Settings::randomColorStatusFromSettings(group), random) << QVariant(group).toString().toStdString();
}

TEST(StarlightSettings, CandidateColoursAreReadOnTheirScaleWithoutBlack)
{
    const std::pair<QVariantList, std::vector<Rgb>> cases[] = {
        // Whole numbers, as the device manager's basic layer carries them.
        {{colour(255, 0, 0), colour(0, 0, 0), colour(0, 128, 255)}, {{255, 0, 0}, {0, 128, 255}}},
        // Fractions, as stored layers carry them.
        {{colour(1, 0, 0), colour(0, 0, 0), colour(0.5, 0, 1)}, {{255, 0, 0}, {127, 0, 255}}},
        {{colour(0, 0, 0)}, {}},
    };
    for (const auto &[colours, expected] : cases) {
        std::vector<Rgb> read;
        for (QvPrismelRgb c : Settings::colorListFromSettings({{"colors", colours}}))
            read.push_back(bytes(c));
        EXPECT_EQ(read, expected);
    }
}

TEST(StarlightSettings, RandomColourSequencesRiseToTheColourAndFallToBlack)
{
    const std::vector<Settings::Sequence> sequences =
        Settings::framesGeneratedFromRandomColours({{"colors", QVariantList{colour(0, 255, 0), colour(9, 9, 0)}}}, 1500);
    ASSERT_EQ(sequences.size(), 2u);
    const Settings::Sequence &green = sequences[0];
    ASSERT_EQ(green.size(), 37u);
    const qint64 stops[] = {0, 35, 50, 85, 100};
    const QvPrismelRgb colours[] = {{}, {0, 255, 0}, {}, {}, {}};
    EXPECT_EQ(green, QvPrismelEffectUtility::generateColors(10, stops, colours, 37));
    EXPECT_EQ(bytes(green[0]), (Rgb{0, 0, 0}));
    EXPECT_EQ(bytes(green[11]), (Rgb{0, 255, 0})) << "its colour at 35 %";
    EXPECT_EQ(bytes(green[12]), (Rgb{0, 255, 0}));
    for (size_t i = 17; i < green.size(); ++i)
        EXPECT_EQ(bytes(green[i]), (Rgb{0, 0, 0})) << "black from 50 %, at " << i;

    const std::vector<Settings::Sequence> palette = Settings::framesGeneratedFromRandomColours({{"random", 1}}, 7000);
    ASSERT_EQ(palette.size(), 8u);
    EXPECT_EQ(palette[1].size(), 175u);
    EXPECT_EQ(bytes(palette[1][61]), (Rgb{255, 165, 0}));
    EXPECT_EQ(Settings::framesGeneratedFromRandomColours({{"random", 1}}, 100)[0].size(), 5u) << "at least five frames";
}

TEST(StarlightSettings, PatternSequenceLastsTheLifetime)
{
    const QVariantMap pattern{
        {"stops", QVariantList{QVariantMap{{"red", 1}, {"green", 0}, {"blue", 0}, {"marker", 0}},
                               QVariantMap{{"red", 0}, {"green", 0}, {"blue", 1}, {"marker", 100}}}}};
    const std::pair<double, size_t> lengths[] = {{1500, 37}, {3000, 75}, {3500, 87}, {7000, 175}};
    for (const auto &[lifetime, length] : lengths) {
        const Settings::Sequence sequence = Settings::framesGeneratedFromPatterns({{"pattern", pattern}}, {}, lifetime);
        ASSERT_EQ(sequence.size(), length);
        EXPECT_EQ(bytes(sequence.front()), (Rgb{255, 0, 0}));
        EXPECT_EQ(bytes(sequence.back()), (Rgb{0, 0, 255}));
    }
    EXPECT_TRUE(Settings::framesGeneratedFromPatterns({}, {}, 1500).empty());
}

TEST(StarlightEffect, RandomNumbersAvoidTheExcludedForFiveDraws)
{
    QvPrismelStarlightEffect effect;
    auto random = std::make_shared<QvScriptedPrismelRandom>(std::vector<quint32>{7, 9, 12, 2});
    effect.setRandomSource(random);
    EXPECT_EQ(effect.generateRandomNumberWithinLimit(0, {}), -1);
    EXPECT_EQ(random->draws(), 0);
    EXPECT_EQ(effect.generateRandomNumberWithinLimit(5, {}), 2); // 7 % 5
    EXPECT_EQ(effect.generateRandomNumberWithinLimit(5, {4}), 2) << "9 gives the excluded 4, 12 gives 2";
    EXPECT_EQ(random->draws(), 3);

    random->setNumbers({3});
    const int before = random->draws();
    EXPECT_EQ(effect.generateRandomNumberWithinLimit(4, {3}), 3) << "the sixth draw is answered as it comes";
    EXPECT_EQ(random->draws() - before, 6);
}

// Frames ----------------------------------------------------------------------

QVariantMap redToBlue()
{
    return {{"pattern",
             QVariantMap{{"stops", QVariantList{QVariantMap{{"red", 1}, {"green", 0}, {"blue", 0}, {"marker", 0}},
                                                QVariantMap{{"red", 0}, {"green", 0}, {"blue", 1}, {"marker", 100}}}}}},
            {"duration", 1}};
}

TEST(StarlightEffect, OneKeyTwinklesOneStarAfterAnother)
{
    Sky sky;
    sky.configure(QvPrismelLayer::effectSettings(keysAt({{2, 3}}), redToBlue()));
    EXPECT_EQ(sky.effect.status(), 1) << "the settings start it";
    EXPECT_EQ(sky.effect.maximumStars(), 1);
    EXPECT_EQ(sky.effect.starRegenerationTimeInterval(), 33);
    EXPECT_FALSE(sky.effect.isRandomColor());

    const Settings::Sequence sequence = sky.effect.framesList();
    ASSERT_EQ(sequence.size(), 37u);
    std::vector<Sent> expected;
    for (int round = 0; round < 2; ++round) {
        for (const QvPrismelRgb &c : sequence)
            expected.push_back({{203, bytes(c)}});
    }
    EXPECT_EQ(sky.take(74), expected);
}

TEST(StarlightEffect, RandomColourStarsLandOnDrawnKeysAndStayBlackToTheirEnd)
{
    // Three keys, at most three stars, a new one every 12 steps.
    // Draws: star on key 1 in green; key 1 again (taken), then key 2 in red;
    // keys 1, 1, 1, 2 (taken), then key 0 in green.
    Sky sky({1, 1, 1, 2, 0, 1, 1, 1, 2, 0, 1});
    const QVariantList keys = keysAt({{0, 0}, {0, 5}, {4, 9}});
    sky.configure(QvPrismelLayer::effectSettings(
        keys, {{"colors", QVariantList{colour(255, 0, 0), colour(0, 255, 0)}}, {"random", false}, {"duration", 1}}));
    ASSERT_TRUE(sky.effect.isRandomColor());
    EXPECT_EQ(sky.effect.starRegenerationTimeInterval(), 12);
    const std::vector<Settings::Sequence> sequences = sky.effect.framesListRandomColour();
    ASSERT_EQ(sequences.size(), 2u);
    const Settings::Sequence &red = sequences[0];
    const Settings::Sequence &green = sequences[1];

    std::vector<Sent> expected;
    for (size_t step = 0; step < 37; ++step) {
        Sent frame{{5, bytes(green[step])}};
        if (step >= 12)
            frame[409] = bytes(red[step - 12]);
        if (step >= 24)
            frame[0] = bytes(green[step - 24]);
        expected.push_back(frame);
    }
    EXPECT_EQ(sky.take(37), expected);
    EXPECT_EQ(expected[0].at(5), (Rgb{0, 0, 0})) << "a star's key is black, not left out";
}

TEST(StarlightEffect, ProducesAtMostSixFramesAhead)
{
    Sky sky({0, 5, 11, 17, 3, 9, 14});
    sky.configure(QvPrismelLayer::effectSettings(rowOfKeys(40), redToBlue()));
    EXPECT_EQ(sky.effect.waitingFrameCount(), QvPrismelStarlightEffect::maximumWaitingFrames);
    EXPECT_EQ(sky.effect.producerSteps(), 7) << "six waiting and one ready in hand";
    for (int taken = 1; taken <= 40; ++taken) {
        ASSERT_TRUE(sky.effect.getFrame().has_value());
        sky.effect.waitUntilFramesReady();
        ASSERT_EQ(sky.effect.waitingFrameCount(), QvPrismelStarlightEffect::maximumWaitingFrames);
        ASSERT_EQ(sky.effect.producerSteps(), 7 + taken) << "one step per frame taken";
    }
    sky.effect.waitUntilFramesReady();
    EXPECT_EQ(sky.effect.producerSteps(), 47) << "a full queue holds the producer";
}

TEST(StarlightEffect, NeverMoreStarsThanTheCap)
{
    const std::pair<int, size_t> cases[] = {{5, 5}, {30, 20}};
    for (const auto &[keyCount, cap] : cases) {
        std::vector<quint32> numbers;
        for (quint32 i = 0; i < 97; ++i)
            numbers.push_back(i * 7919u);
        Sky sky(numbers);
        sky.configure(QvPrismelLayer::effectSettings(rowOfKeys(keyCount), {{"random", true}, {"duration", 3}}));
        size_t most = 0;
        for (const Sent &frame : sky.take(400))
            most = std::max(most, frame.size());
        EXPECT_EQ(most, cap) << keyCount << " keys";
    }
}

TEST(StarlightEffect, StopAnswersNilAndClearAllFramesStartsAnEmptySky)
{
    Sky sky;
    const QVariantMap settings = QvPrismelLayer::effectSettings(keysAt({{1, 1}}), redToBlue());
    sky.configure(settings);
    const std::vector<Sent> firstFrames = sky.take(3);
    EXPECT_TRUE(sky.effect.stopEffect());
    sky.effect.waitUntilFramesReady();
    EXPECT_GT(sky.effect.waitingFrameCount(), 0);
    EXPECT_FALSE(sky.effect.getFrame().has_value()) << "frames wait, but the effect is stopped";

    sky.effect.clearAllFrames();
    sky.effect.waitUntilFramesReady();
    EXPECT_FALSE(sky.effect.effectSettings().has_value());
    EXPECT_TRUE(sky.effect.framesList().empty());
    const qint64 steps = sky.effect.producerSteps();
    sky.effect.waitUntilFramesReady();
    EXPECT_EQ(sky.effect.producerSteps(), steps) << "no producer after the clean-up";

    sky.configure(settings);
    EXPECT_EQ(sky.take(3), firstFrames) << "the new run begins with a new star";
}

TEST(StarlightEffect, NewSettingsReplaceARunningProducer)
{
    Sky sky;
    sky.configure(QvPrismelLayer::effectSettings(keysAt({{0, 0}}), redToBlue()));
    (void)sky.take(10);
    sky.effect.setEffectSettings(
        QvPrismelLayer::effectSettings(keysAt({{3, 3}}), {{"colors", QVariantList{colour(0, 0, 255)}}}));
    sky.effect.waitUntilFramesReady();
    const std::vector<Sent> frames = sky.take(6);
    const Settings::Sequence blue = sky.effect.framesListRandomColour().at(0);
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], (Sent{{303, bytes(blue[i])}})) << i;
}

TEST(StarlightEffect, IgnoresSettingsWhileDisabledOrMissing)
{
    QvPrismelStarlightEffect effect;
    effect.setEffectSettings(QvPrismelLayer::effectSettings(keysAt({{0, 0}}), redToBlue()));
    effect.waitUntilFramesReady();
    EXPECT_FALSE(effect.effectSettings().has_value()) << "not enabled";
    EXPECT_EQ(effect.status(), 0);
    effect.setEnabled(true);
    effect.setEffectSettings(std::nullopt);
    effect.waitUntilFramesReady();
    EXPECT_FALSE(effect.effectSettings().has_value());
    EXPECT_FALSE(effect.getFrame().has_value());
    EXPECT_TRUE(effect.hasClearAllFrames());
}

TEST(StarlightEffect, WithoutKeysOrColoursNoFrameIsDelivered)
{
    const std::pair<const char *, QVariantMap> cases[] = {
        {"NoKeys", QvPrismelLayer::effectSettings({}, redToBlue())},
        {"KeysWithoutPositions", QvPrismelLayer::effectSettings({QVariantMap{{"groupid", 0}}}, redToBlue())},
        {"AllBlack", QvPrismelLayer::effectSettings(keysAt({{0, 0}}), {{"colors", QVariantList{colour(0, 0, 0)}}})},
        {"NoPatternNorColours", QvPrismelLayer::effectSettings(keysAt({{0, 0}}), {{"duration", 2}})},
    };
    for (const auto &[name, settings] : cases) {
        Sky sky;
        sky.configure(settings);
        EXPECT_EQ(sky.effect.status(), 1) << name;
        EXPECT_EQ(sky.effect.waitingFrameCount(), 0) << name;
        EXPECT_FALSE(sky.effect.getFrame().has_value()) << name;
    }
}

} // namespace QvPrismelStarlightEffectTests
} // namespace qv
