// The reactive effect: per-key fades armed by key presses.
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/QvPrismelReactiveEffect.h"
#include "testing/lighting-fakes/QvScriptedPrismelRandom.h"
#include "engine/lighting/tests/QvPrismelTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>

namespace qv {
namespace QvPrismelReactiveEffectTests {

using namespace prismeltest;

// Key number -> colour the frame output would send.
using Shown = std::map<qint64, Rgb>;

// Group keys: 3, 105 and 512; a layer key without "column" is skipped.
QVariantList groupKeys()
{
    QVariantList keys = keysOf({{0, 3}, {1, 5}, {5, 12}});
    keys.append(QVariantMap{{"row", 2}, {"groupid", 0}});
    return keys;
}

QVariantMap reactive(const QVariantList &colors, QVariantMap more = {})
{
    more.insert("colors", colors);
    return QvPrismelLayer::effectSettings(groupKeys(), more);
}

// 50-frame fades of red.
QVariantMap redFade()
{
    return reactive({colour(1, 0, 0)}, {{"duration", 2}});
}

std::optional<Shown> shown(QvPrismelReactiveEffect &effect)
{
    const std::optional<QvPrismelFrame> frame = effect.getFrame();
    if (!frame)
        return std::nullopt;
    Shown result;
    for (const QvPrismelFrame::Item &item : *frame) {
        EXPECT_EQ(item.entry.position().keyNumber(), item.key) << "row and column are the key's own";
        result[item.key] = {QvPrismelFrameEntry::channelByte(item.entry.red),
                            QvPrismelFrameEntry::channelByte(item.entry.green),
                            QvPrismelFrameEntry::channelByte(item.entry.blue)};
    }
    return result;
}

// One tick as the compositor makes it, reported as the frame it then shows.
std::optional<Shown> tick(QvPrismelReactiveEffect &effect)
{
    effect.nextFrame();
    return shown(effect);
}

void ticks(QvPrismelReactiveEffect &effect, int n)
{
    for (int i = 0; i < n; ++i)
        (void)tick(effect);
}

Rgb redLevel(int level)
{
    return {level, 0, 0};
}

struct Running
{
    explicit Running(const QVariantMap &settings)
    {
        effect.setEffectSettings(settings);
        EXPECT_TRUE(effect.startEffect());
    }
    QvPrismelReactiveEffect effect;
};

// Fades ---------------------------------------------------------------------

TEST(ReactiveEffect, APressedKeyFadesFromItsColourToBlack)
{
    Running r(redFade());
    EXPECT_FALSE(shown(r.effect).has_value()) << "no key fades";
    r.effect.keyPressEventAtRow(1, 5, true);
    EXPECT_FALSE(shown(r.effect).has_value()) << "the fade shows from the next tick";

    // Tick -> red level of key 105; the undimmed colour (entry 0) is not shown.
    std::map<int, int> fade;
    for (int t = 1; t <= 49; ++t) {
        const std::optional<Shown> frame = tick(r.effect);
        ASSERT_TRUE(frame.has_value()) << "tick " << t;
        ASSERT_EQ(frame->size(), 1u) << "only the fading key";
        fade[t] = frame->at(105)[0];
        EXPECT_EQ(frame->at(105), redLevel(fade[t])) << "tick " << t;
    }
    const std::pair<int, int> expected[] = {{1, 255}, {6, 255}, {7, 252}, {8, 246}, {9, 240},
                                            {25, 144}, {47, 12}, {48, 6}, {49, 0}};
    for (const auto &[t, level] : expected)
        EXPECT_EQ(fade[t], level) << "tick " << t;
    EXPECT_FALSE(tick(r.effect).has_value()) << "the 50th tick: faded out";
    EXPECT_FALSE(tick(r.effect).has_value());
}

TEST(ReactiveEffect, FramesPerFadeFollowTheDuration)
{
    const std::pair<QVariant, qint64> cases[] = {
        {2, 50},       {"2", 50},        {5, 125},     {QVariant(), 125}, {0.02, 125},
        {0, 125},      {-3, 125},        {"soon", 125}, {0.05, 1},        {600, 15000},
        {1e12, 15000}, {std::numeric_limits<double>::quiet_NaN(), 125},
    };
    for (const auto &[duration, frames] : cases) {
        QVariantMap group;
        if (duration.isValid())
            group.insert("duration", duration);
        EXPECT_EQ(QvPrismelReactiveEffect::frameCount(group), frames) << duration.toString().toStdString();
    }
}

TEST(ReactiveEffect, FadesOfDefaultAndOneFrameLength)
{
    // No "duration": 125 frames, shown on ticks 1 to 124.
    Running standard(reactive({colour(0, 1, 0)}));
    standard.effect.keyPressEventAtRow(0, 3, true);
    ticks(standard.effect, 123);
    EXPECT_EQ(shown(standard.effect), Shown({{3, {0, 3, 0}}}));
    EXPECT_EQ(tick(standard.effect), Shown({{3, {0, 0, 0}}}));
    EXPECT_FALSE(tick(standard.effect).has_value());

    // A one-frame fade has nothing to show after its first colour.
    Running brief(reactive({colour(1, 0, 0)}, {{"duration", 0.05}}));
    brief.effect.keyPressEventAtRow(0, 3, true);
    EXPECT_FALSE(tick(brief.effect).has_value());
    EXPECT_FALSE(tick(brief.effect).has_value());
}

TEST(ReactiveEffect, OnlyFadingKeysAreInTheFrameEachAtItsOwnPlace)
{
    Running r(redFade());
    r.effect.keyPressEventAtRow(0, 3, true);
    ticks(r.effect, 7);
    r.effect.keyPressEventAtRow(5, 12, true);
    EXPECT_EQ(tick(r.effect), Shown({{3, redLevel(246)}, {512, redLevel(255)}}));
    ticks(r.effect, 41);
    EXPECT_EQ(tick(r.effect), Shown({{512, redLevel(36)}})) << "key 3 has faded out";
}

TEST(ReactiveEffect, PressingAgainRestartsTheFade)
{
    Running r(redFade());
    r.effect.keyPressEventAtRow(0, 3, true);
    ticks(r.effect, 30);
    r.effect.keyPressEventAtRow(0, 3, true);
    EXPECT_EQ(tick(r.effect), Shown({{3, redLevel(255)}}));
    ticks(r.effect, 6);
    EXPECT_EQ(tick(r.effect), Shown({{3, redLevel(246)}}));
}

TEST(ReactiveEffect, KeyUpsAndKeysOutsideTheGroupChangeNothing)
{
    Running r(redFade());
    r.effect.keyPressEventAtRow(0, 3, false);
    r.effect.keyPressEventAtRow(0, 4, true);
    r.effect.keyPressEventAtRow(2, 0, true); // the layer key without a column
    EXPECT_FALSE(tick(r.effect).has_value());

    r.effect.keyPressEventAtRow(0, 3, true);
    ticks(r.effect, 7);
    r.effect.keyPressEventAtRow(0, 3, false);
    EXPECT_EQ(tick(r.effect), Shown({{3, redLevel(246)}}));
}

// Start and stop --------------------------------------------------------------

TEST(ReactiveEffect, APressWhileStoppedFadesOnceStarted)
{
    QvPrismelReactiveEffect effect;
    effect.setEffectSettings(redFade());
    effect.keyPressEventAtRow(0, 3, true);
    EXPECT_FALSE(tick(effect).has_value()) << "stopped: no tick, no frame";
    EXPECT_TRUE(effect.startEffect());
    EXPECT_EQ(tick(effect), Shown({{3, redLevel(255)}}));

    EXPECT_TRUE(effect.stopEffect());
    EXPECT_EQ(effect.status(), 0);
    EXPECT_FALSE(shown(effect).has_value());
    EXPECT_TRUE(effect.startEffect());
    EXPECT_FALSE(tick(effect).has_value()) << "stopping disarmed the key";
}

// Settings ------------------------------------------------------------------

TEST(ReactiveEffect, NewSettingsShowLitKeysBlackOnceAndEndTheirFades)
{
    Running r(redFade());
    r.effect.keyPressEventAtRow(0, 3, true);
    r.effect.keyPressEventAtRow(1, 5, true);
    ticks(r.effect, 5);
    // The compositor gives new settings right after a tick.
    r.effect.nextFrame();
    r.effect.setEffectSettings(reactive({colour(0, 0, 1)}, {{"duration", 2}}));
    EXPECT_EQ(shown(r.effect), Shown({{3, {0, 0, 0}}, {105, {0, 0, 0}}}));
    EXPECT_EQ(r.effect.clearedFrame()->size(), 2);
    EXPECT_FALSE(tick(r.effect).has_value());

    r.effect.keyPressEventAtRow(0, 3, true);
    EXPECT_EQ(tick(r.effect), Shown({{3, {0, 0, 255}}}));
    EXPECT_EQ(r.effect.effectSettings(), reactive({colour(0, 0, 1)}, {{"duration", 2}}));
    r.effect.setEffectSettings(std::nullopt);
    EXPECT_TRUE(r.effect.effectSettings().has_value()) << "no settings are ignored";
}

TEST(ReactiveEffect, ReadsTheFirstColourOnItsListsScale)
{
    const std::pair<QVariantList, Rgb> cases[] = {
        {{colour(1, 0.5, 0), colour(0, 0, 1)}, {255, 127, 0}},
        {{colour("0", "0.64706", "1")}, {0, 165, 255}},
        {{colour(255, 128, 0)}, {255, 128, 0}}, // whole numbers
    };
    for (const auto &[colors, expected] : cases) {
        Running r(reactive(colors));
        r.effect.keyPressEventAtRow(5, 12, true);
        EXPECT_EQ(tick(r.effect), Shown({{512, expected}}));
    }
}

TEST(ReactiveEffect, UnusableSettingsLeaveTheFrameAsTheChangeLeftIt)
{
    const QVariantMap cases[] = {
        QVariantMap{{"layerKeys", groupKeys()}},
        QvPrismelLayer::effectSettings(groupKeys(), {}),
        QvPrismelLayer::effectSettings(groupKeys(), {{"duration", 2}}),
        reactive({}),
        reactive({QVariantMap{{"red", 1}, {"blue", 1}}, colour(1, 1, 1)}),
        reactive({QVariantMap{{"random", false}}}),
    };
    for (const QVariantMap &settings : cases) {
        Running r(redFade());
        r.effect.keyPressEventAtRow(0, 3, true);
        ASSERT_EQ(tick(r.effect), Shown({{3, redLevel(255)}}));
        r.effect.setEffectSettings(settings);
        const Shown black{{3, {0, 0, 0}}};
        EXPECT_EQ(shown(r.effect), black);
        r.effect.keyPressEventAtRow(0, 3, true);
        EXPECT_EQ(tick(r.effect), black) << "presses are ignored and the black frame stays";

        QvPrismelReactiveEffect fresh;
        fresh.setEffectSettings(settings);
        EXPECT_TRUE(fresh.startEffect());
        fresh.keyPressEventAtRow(0, 3, true);
        EXPECT_FALSE(tick(fresh).has_value());
    }
}

TEST(ReactiveEffect, RandomColourIsDrawnOncePerSettingsChangeAndNeverRepeats)
{
    QvPrismelReactiveEffect effect;
    // 0 and 8 are palette colour 0, the last one (0 after creation): drawn
    // again; 11 is colour 3 again.
    auto source = std::make_shared<QvScriptedPrismelRandom>(std::vector<quint32>{0, 8, 3, 11, 5});
    effect.setRandomSource(source);
    const QVariantMap settings = reactive({QVariantMap{{"random", true}}, colour(1, 0, 0)});
    effect.setEffectSettings(settings);
    EXPECT_TRUE(effect.startEffect());

    effect.keyPressEventAtRow(0, 3, true);
    effect.keyPressEventAtRow(1, 5, true);
    EXPECT_EQ(tick(effect), Shown({{3, {0, 255, 0}}, {105, {0, 255, 0}}}));
    effect.keyPressEventAtRow(5, 12, true);
    EXPECT_EQ(tick(effect)->at(512), Rgb({0, 255, 0})) << "the same colour for every press";
    EXPECT_EQ(source->draws(), 3);
    EXPECT_EQ(effect.lastRandomColor(), 3);

    effect.setEffectSettings(settings);
    effect.keyPressEventAtRow(0, 3, true);
    EXPECT_EQ(tick(effect), Shown({{3, {0, 0, 255}}}));
    EXPECT_EQ(source->draws(), 5);
    EXPECT_EQ(effect.lastRandomColor(), 5);
}

} // namespace QvPrismelReactiveEffectTests
} // namespace qv
