// The ripple effect: the rings it lights on each keyboard, its colours and
// pace, the logo and key 0, the automatic start, and how ripples repeat,
// stop and end.
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/QvPrismelRippleEffect.h"
#include "engine/lighting/tests/QvPrismelTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace qv {
namespace QvPrismelRippleEffectTests {

using namespace prismeltest;

using Shown = std::vector<std::optional<Sent>>;
using Rings = std::vector<std::vector<qint64>>; // the keys of each frame

constexpr Rgb red{255, 0, 0};

QVariantList keysIn(int firstRow, int lastRow, int firstColumn, int lastColumn,
                    std::vector<std::pair<int, int>> extra = {})
{
    QVariantList keys;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column)
            extra.emplace_back(row, column);
    }
    for (const auto &[row, column] : extra)
        keys.append(QVariantMap{{"row", row}, {"column", column}, {"groupid", 0}});
    return keys;
}

QVariantMap redRipple(QVariantMap extra = {})
{
    QVariantMap group{{"colors", QVariantList{colour(255, 0, 0)}}, {"width", 1}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        group.insert(it.key(), it.value());
    return group;
}

// Frames whose keys all show one colour.
Shown inColour(const Rings &rings, Rgb c = red)
{
    Shown result;
    for (const std::vector<qint64> &keys : rings) {
        Sent frame;
        for (qint64 key : keys)
            frame[key] = c;
        result.push_back(frame);
    }
    return result;
}

Shown nothing(int count)
{
    return Shown(size_t(count), std::nullopt);
}

template<typename... Parts>
Shown joined(const Parts &...parts)
{
    Shown result;
    (result.insert(result.end(), parts.begin(), parts.end()), ...);
    return result;
}

// A ripple effect configured the way the compositor does it.
struct Ripple
{
    explicit Ripple(qint64 rows = 6, qint64 columns = 22, quint8 layout = 1) : layout(layout)
    {
        effect.setMatrixMaxRows(rows);
        effect.setMatrixMaxColumns(columns);
    }

    void configure(const QVariantList &keys, const QVariantMap &group)
    {
        effect.setLayout(layout);
        effect.setEnabled(true);
        effect.setEffectSettings(QvPrismelLayer::effectSettings(keys, group));
        effect.stopEffect();
        effect.startEffect();
    }

    void press(int row, int column) { effect.keyPressEventAtRow(row, column, true); }

    Shown ticks(int count)
    {
        Shown result;
        for (int i = 0; i < count; ++i) {
            const std::optional<QvPrismelFrame> frame = effect.getFrame();
            result.push_back(frame ? std::optional<Sent>(sent(*frame)) : std::nullopt);
            effect.nextFrame();
        }
        return result;
    }

    quint8 layout;
    QvPrismelRippleEffect effect;
};

// Frame tables ----------------------------------------------------------------

struct RingCase
{
    const char *name;
    quint8 layout;
    qint64 columns;
    QVariantList keys;
    std::pair<int, int> press;
    Rings rings;
};

void PrintTo(const RingCase &c, std::ostream *os)
{
    *os << c.name;
}

class RippleRingsTest : public testing::TestWithParam<RingCase>
{
};

TEST_P(RippleRingsTest, APressLightsOneRingPerFrameOverTheKeyboard)
{
    const RingCase &c = GetParam();
    Ripple ripple(6, c.columns, c.layout);
    ripple.configure(c.keys, redRipple());
    ripple.press(c.press.first, c.press.second);

    const std::vector<QvPrismelRippleEffect::KeyPressRecord> records = ripple.effect.keyQueue();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].keypresscoords, c.press.first * 100 + c.press.second);
    EXPECT_EQ(records[0].framecountperkey, qint64(c.rings.size()));
    EXPECT_EQ(records[0].remainingrepeatcount, 1);

    EXPECT_EQ(ripple.ticks(int(c.rings.size()) + 2), joined(inColour(c.rings), nothing(2)));
    EXPECT_TRUE(ripple.effect.keyQueue().empty()) << "played once";
}

INSTANTIATE_TEST_SUITE_P(
    Keyboards, RippleRingsTest,
    testing::Values(
        RingCase{"Ansi", 1, 22, keysIn(3, 5, 0, 4), {4, 1},
                 {{401}, {301, 302, 400, 403, 501, 502}, {300, 303, 404, 500, 503}, {304, 504}, {}}},
        RingCase{"Iso", 2, 22, keysIn(3, 5, 0, 4), {4, 1},
                 {{401}, {301, 400, 402, 501}, {300, 302, 403, 500, 502}, {303, 404, 503}, {304, 504}, {}}},
        // Key 21 ends the top row on ANSI and sits in the second row on JIS.
        RingCase{"AnsiKeyTwentyOne", 1, 22, keysIn(0, 2, 12, 14, {{0, 21}}), {1, 13},
                 {{113}, {12, 112, 114, 212, 213}, {13, 214}, {14}, {}, {}, {}, {}, {}, {}, {21}, {}}},
        RingCase{"JisKeyTwentyOne", 9, 22, keysIn(0, 2, 12, 14, {{0, 21}}), {1, 13},
                 {{113}, {12, 21, 112, 212, 213}, {13, 114, 214}, {14}, {}, {}, {}, {}, {}, {}, {}}},
        RingCase{"Wide", 1, 23, keysIn(1, 3, 19, 22), {1, 21},
                 {{121}, {120, 122, 221}, {119, 220, 321}, {219, 222, 320}, {319}, {}}},
        RingCase{"WideFromBelow", 1, 23, keysIn(1, 3, 19, 22), {3, 21},
                 {{321}, {221, 222, 320}, {121, 220, 319}, {120, 122, 219}, {119}, {}}}),
    [](const testing::TestParamInfo<RingCase> &info) { return std::string(info.param.name); });

TEST(RippleEffect, WidthKeepsEarlierRingsLit)
{
    const QVariantList keys = keysIn(2, 4, 2, 6);
    const Rings one{{304},
                    {204, 205, 303, 305, 404, 405},
                    {203, 206, 302, 306, 403, 406},
                    {202},
                    {}};
    const Rings two{{304},
                    {204, 205, 303, 305, 404, 405},
                    {203, 204, 205, 206, 302, 303, 305, 306, 403, 404, 405, 406},
                    {202, 203, 206, 302, 306, 403, 406},
                    {202},
                    {}};
    const std::pair<int, Rings> cases[] = {{1, one}, {2, two}, {0, {{304}, {}}}};
    for (const auto &[width, rings] : cases) {
        Ripple ripple;
        ripple.configure(keys, redRipple({{"width", width}, {"speed", 25}}));
        ripple.press(3, 4);
        EXPECT_EQ(ripple.ticks(int(rings.size()) + 1), joined(inColour(rings), nothing(1))) << "width " << width;
    }

    // Width 0 keeps no record, so nothing repeats.
    Ripple ripple;
    ripple.configure(keys, redRipple({{"width", 0}, {"endOption", "ONKEYPRESS"}}));
    ripple.press(3, 4);
    EXPECT_TRUE(ripple.effect.keyQueue().empty());
    EXPECT_EQ(ripple.ticks(4), joined(inColour({{304}, {}}), nothing(2)));
}

TEST(RippleEffect, RingsRunThroughTheColoursOfThePattern)
{
    Ripple ripple;
    const QVariantMap pattern{{"stops", QVariantList{QVariantMap{{"red", 1}, {"green", 0}, {"blue", 0}, {"marker", 0}},
                                                     QVariantMap{{"red", 0}, {"green", 0}, {"blue", 1}, {"marker", 100}}}}};
    ripple.configure(keysIn(3, 3, 0, 8), redRipple({{"pattern", pattern}}));
    ripple.press(3, 4); // four rings to the ends of the row: five colours
    EXPECT_EQ(ripple.ticks(6), (Shown{Sent{{304, {255, 0, 0}}},
                                      Sent{{303, {191, 0, 64}}, {305, {191, 0, 64}}},
                                      Sent{{302, {128, 0, 128}}, {306, {128, 0, 128}}},
                                      Sent{{301, {64, 0, 191}}, {307, {64, 0, 191}}},
                                      Sent{{300, {0, 0, 255}}, {308, {0, 0, 255}}},
                                      Sent{}}));

    Ripple black;
    black.configure(keysIn(3, 3, 3, 5), {{"width", 1}});
    black.press(3, 4);
    EXPECT_EQ(black.ticks(3), inColour({{304}, {303, 305}, {}}, {0, 0, 0})) << "no colours draw black";
}

TEST(RippleEffect, SpeedSetsThePace)
{
    const std::tuple<qint64, qint32, qint32> cases[] = {
        // speed, frames skipped per step, frame requests per step
        {1, 0, 25},  {5, 0, 5},   {10, 0, 2},  {12, 0, 2}, {13, 0, 1}, {25, 0, 1},
        {37, 0, 1},  {38, 1, 1},  {50, 1, 1},  {62, 1, 1}, {63, 2, 1}, {87, 2, 1},
        {88, 3, 1},  {1000, 39, 1},
        // Out of range: no division by zero, no negative or runaway pace.
        {0, 0, 1},   {-5, 0, 1},  {5000, 39, 1}, {std::numeric_limits<qint64>::max(), 39, 1},
    };
    for (const auto &[speed, interval, rate] : cases)
        EXPECT_EQ(QvPrismelRippleEffect::paceForSpeed(speed), (QvPrismelRippleEffect::Pace{interval, rate}))
            << speed;
}

TEST(RippleEffect, PaceHoldsOrSkipsRings)
{
    const QVariantList keys = keysIn(3, 5, 0, 4);
    const Shown rings = inColour({{401}, {301, 302, 400, 403, 501, 502}, {300, 303, 404, 500, 503}, {304, 504}, {}});
    Shown held;
    for (const std::optional<Sent> &frame : rings)
        held.insert(held.end(), 2, frame);
    const std::pair<int, Shown> cases[] = {
        {50, {rings[1], rings[3], std::nullopt}}, // every second ring, one per request
        {10, joined(held, nothing(1))},
        {0, joined(rings, nothing(1))},
    };
    for (const auto &[speed, expected] : cases) {
        Ripple ripple;
        ripple.configure(keys, redRipple({{"speed", speed}}));
        ripple.press(4, 1);
        EXPECT_EQ(ripple.ticks(int(expected.size())), expected) << "speed " << speed;
    }
}

TEST(RippleEffect, HugeWidthIsBounded)
{
    Ripple ripple;
    ripple.configure(keysIn(0, 5, 0, 19), redRipple({{"width", 1e12}}));
    ripple.press(3, 10);
    const qsizetype frames = ripple.effect.pendingFrameCount();
    EXPECT_GT(frames, QvPrismelRippleEffect::maximumWidth);
    EXPECT_LE(frames, QvPrismelRippleEffect::maximumWidth + 40);

    Ripple negative;
    negative.configure(keysIn(3, 3, 3, 5), redRipple({{"width", -4}}));
    negative.press(3, 4);
    EXPECT_EQ(negative.ticks(3), joined(inColour({{304}, {}}), nothing(1)));
}

// The logo and key 0 --------------------------------------------------------------

TEST(RippleEffect, TheLogoSpreadsFromItsPlaceUnderTheKeys)
{
    // The logo at row 0, column 20 and the keys of row 5 above its place.
    const QVariantList keys = keysIn(5, 5, 8, 10, {{0, 20}});
    const std::pair<QvPrismelLogoLocation, Rings> cases[] = {
        {*QvPrismelLogoLocation::forProduct(0x0209), {{509}, {20, 508, 510}, {}, {}}},
        {*QvPrismelLogoLocation::forProduct(0x0203), {{509}, {508, 510}, {}, {20}, {}}},
    };
    for (const auto &[logo, rings] : cases) {
        Ripple ripple;
        ripple.effect.setLogoLocation(logo);
        ripple.configure(keys, redRipple());
        ripple.press(5, 9);
        EXPECT_EQ(ripple.ticks(int(rings.size())), inColour(rings)) << "logo at column " << int(logo.displaycolumn);
    }

    // A layer of the logo alone starts from its place and shows it at its key.
    Ripple alone;
    alone.effect.setLogoLocation(*QvPrismelLogoLocation::forProduct(0x0209));
    alone.configure(keysIn(0, -1, 0, -1, {{0, 20}}), redRipple({{"trigger", "AUTO"}, {"speed", 50}}));
    EXPECT_EQ(alone.effect.pace().frameInterval, 0) << "the logo alone is not thinned";
    const std::vector<QvPrismelRippleEffect::KeyPressRecord> records = alone.effect.keyQueue();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].keypresscoords, 609);
    EXPECT_EQ(alone.ticks(4), joined(inColour({{20}, {}, {}}), nothing(1)));

    EXPECT_FALSE(QvPrismelLogoLocation::forProduct(0x0210).has_value());
    EXPECT_EQ(QvPrismelLogoLocation(), (QvPrismelLogoLocation{0, 0, 20, 6, 11}));
}

TEST(RippleEffect, KeyZeroIsLitOneStepLate)
{
    Ripple ripple;
    ripple.configure(keysIn(0, 1, 0, 4), redRipple());
    ripple.press(0, 2);
    // Keys 0 and 4 are both two keys away.
    EXPECT_EQ(ripple.ticks(5), inColour({{2}, {1, 3, 102, 103}, {4, 101, 104}, {0, 100}, {}}));

    // Without key 0 in the layer, the ripple leaves it dark.
    Ripple without;
    without.configure(keysIn(0, 1, 1, 4, {{1, 0}}), redRipple());
    without.press(0, 2);
    EXPECT_EQ(without.ticks(5), inColour({{2}, {1, 3, 102, 103}, {4, 101, 104}, {100}, {}}));
}

// Starting, repeating, stopping ------------------------------------------------------

TEST(RippleEffect, AutomaticRippleStartsNearTheMiddleOfTheLayer)
{
    Ripple ripple;
    ripple.configure(keysIn(1, 3, 0, 20), redRipple({{"trigger", "AUTO"}, {"endOption", "NEVER"}}));
    const std::vector<QvPrismelRippleEffect::KeyPressRecord> records = ripple.effect.keyQueue();
    ASSERT_EQ(records.size(), 1u) << "the settings update's stopEffect does not end it";
    EXPECT_EQ(records[0].keypresscoords, 210);
    EXPECT_EQ(ripple.ticks(1), inColour({{210}}));
    ripple.press(2, 10);
    EXPECT_EQ(ripple.effect.keyQueue().size(), 1u) << "key presses start nothing";
}

const QVariantList smallRow = keysIn(3, 3, 3, 5);
const Shown smallPlay = inColour({{304}, {303, 305}, {}});

TEST(RippleEffect, RepeatsWithAPauseBetweenPlays)
{
    Ripple ripple;
    ripple.configure(smallRow, redRipple({{"speed", 25}, {"endAfterRepeats", 3}, {"pause", 1}}));
    ripple.press(3, 4);
    // 25 frame requests (one second) between the plays, three plays in all.
    EXPECT_EQ(ripple.ticks(3 + 25 + 3 + 25 + 3 + 5),
              joined(smallPlay, nothing(25), smallPlay, nothing(25), smallPlay, nothing(5)));
    EXPECT_TRUE(ripple.effect.keyQueue().empty());
}

TEST(RippleEffect, RepeatRulesFollowTheTriggers)
{
    // 'k' a key press, 'f' a tick with a frame, '-' a tick without one;
    // a play is three frames.
    const struct
    {
        const char *name;
        QVariantMap triggers;
        const char *script;
        size_t recordsLeft;
    } cases[] = {
        {"PressPlaysRTimes", {{"endAfterRepeats", 2}}, "k ffffff -- k ffffff --", 0},
        {"EveryPressAddsARipple", {{"endAfterRepeats", 1}}, "k f k fff --", 0},
        {"PressTogglesRepetition", {{"endOption", "ONKEYPRESS"}}, "k fffffff k ff --- k fff", 1},
        {"RepeatCountZeroPlaysOnceAPress", {{"endOption", "ONKEYPRESS"}, {"endAfterRepeats", 0}},
         "k f k fff -- k fff --", 0},
        {"NeverPlaysOncePerPress", {{"endOption", "NEVER"}}, "k fff --- k fff --", 0},
        {"AutoAfterCountsPlaysOnceShown", {{"trigger", "AUTO"}, {"endAfterRepeats", 2}}, "fff -- fff ----- k --", 0},
        {"AutoNeverRepeatsForever", {{"trigger", "AUTO"}, {"endOption", "NEVER"}}, "fff -- fff -- fff -- k f", 1},
        {"AutoOnKeyPressPlaysOnce", {{"trigger", "AUTO"}, {"endOption", "ONKEYPRESS"}}, "fff ---- k --", 0},
        {"UnknownTriggerPlaysNothing", {{"trigger", "LATER"}}, "k ---", 0},
    };
    for (const auto &c : cases) {
        Ripple ripple;
        ripple.configure(smallRow, redRipple(c.triggers));
        std::string expected;
        std::string shown;
        for (const char *step = c.script; *step; ++step) {
            if (*step == 'k') {
                ripple.press(3, 4);
            } else if (*step == 'f' || *step == '-') {
                expected += *step;
                shown += ripple.ticks(1).front() ? 'f' : '-';
            }
        }
        EXPECT_EQ(shown, expected) << c.name;
        EXPECT_EQ(ripple.effect.keyQueue().size(), c.recordsLeft) << c.name;
    }
}

TEST(RippleEffect, KeyReleasesAndKeysOutsideTheLayerStartNothing)
{
    Ripple ripple;
    ripple.configure(smallRow, redRipple());
    ripple.effect.keyPressEventAtRow(3, 4, false);
    ripple.press(2, 4);
    EXPECT_EQ(ripple.ticks(2), nothing(2));
    EXPECT_TRUE(ripple.effect.keyQueue().empty());
}

TEST(RippleEffect, StopEndsRepeatsAndNewSettingsEndRipples)
{
    Ripple ripple;
    ripple.configure(smallRow, redRipple({{"endOption", "ONKEYPRESS"}}));
    ripple.press(3, 4);
    EXPECT_EQ(ripple.ticks(1), inColour({{304}}));
    EXPECT_TRUE(ripple.effect.stopEffect());
    EXPECT_TRUE(ripple.effect.keyQueue().empty());
    EXPECT_EQ(ripple.ticks(4), joined(inColour({{303, 305}, {}}), nothing(2))) << "the play in progress ends";

    ripple.press(3, 4);
    ripple.press(3, 3);
    EXPECT_EQ(ripple.ticks(1), (Shown{Sent{{303, red}, {304, red}}}));
    ripple.configure(smallRow, redRipple({{"endOption", "ONKEYPRESS"}}));
    EXPECT_EQ(ripple.ticks(2), nothing(2)) << "new settings drop every frame";
    EXPECT_TRUE(ripple.effect.keyQueue().empty());
}

TEST(RippleEffect, WithoutSettingsKeysOrWidthNothingIsBuilt)
{
    const QVariantMap noWidth{{"colors", QVariantList{colour(255, 0, 0)}}};
    const std::pair<const char *, std::optional<QVariantMap>> cases[] = {
        {"NoSettings", std::nullopt},
        {"NoLayerKeys", QVariantMap{{"settings", redRipple()}}},
        {"NoGroupSettings", QVariantMap{{"layerKeys", smallRow}}},
        {"NoWidth", QvPrismelLayer::effectSettings(smallRow, noWidth)},
    };
    for (const auto &[name, settings] : cases) {
        Ripple ripple;
        ripple.effect.setLayout(1);
        ripple.effect.setEffectSettings(settings);
        ripple.press(3, 4);
        EXPECT_EQ(ripple.ticks(2), nothing(2)) << name;
        EXPECT_TRUE(ripple.effect.keyQueue().empty()) << name;
    }

    Ripple unsized(0, 0);
    unsized.configure(smallRow, redRipple());
    unsized.press(3, 4);
    EXPECT_EQ(unsized.ticks(1), nothing(1));
    EXPECT_TRUE(unsized.effect.startEffect());
}

} // namespace QvPrismelRippleEffectTests
} // namespace qv
