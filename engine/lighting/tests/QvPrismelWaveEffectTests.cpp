// The wave effect: its line grid, colour lists, pace, and the frames of its
// cycles and sweeps under each start and end rule.
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/QvPrismelWaveColors.h"
#include "engine/lighting/QvPrismelWaveEffect.h"
#include "engine/lighting/QvPrismelWaveLineGrid.h"
#include "engine/lighting/tests/QvPrismelTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

namespace qv {
namespace QvPrismelWaveEffectTests {

using namespace prismeltest;

constexpr Rgb red{255, 0, 0};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb green{0, 255, 0};

QVariantMap stop(double r, double g, double b, QVariant marker)
{
    return {{"red", r}, {"green", g}, {"blue", b}, {"marker", marker}};
}

QVariantList rowKeys(int row, int firstColumn, int lastColumn)
{
    QVariantList keys;
    for (int column = firstColumn; column <= lastColumn; ++column)
        keys.append(QVariantMap{{"row", row}, {"column", column}, {"groupid", 0}});
    return keys;
}

std::vector<Rgb> bytes(const std::vector<QvPrismelRgb> &colours)
{
    std::vector<Rgb> result;
    for (const QvPrismelRgb &c : colours)
        result.push_back({c.red, c.green, c.blue});
    return result;
}

// What the next ticks answer: a frame's colours, or nullopt for no frame.
std::vector<std::optional<Sent>> ticks(QvPrismelWaveEffect &effect, int count)
{
    std::vector<std::optional<Sent>> result;
    for (int i = 0; i < count; ++i) {
        const std::optional<QvPrismelFrame> frame = effect.getFrame();
        result.push_back(frame ? std::optional<Sent>(sent(*frame)) : std::nullopt);
        effect.nextFrame();
    }
    return result;
}

std::vector<std::optional<Sent>> nothing(int count)
{
    return std::vector<std::optional<Sent>>(size_t(count), std::nullopt);
}

template<typename... Parts>
std::vector<std::optional<Sent>> joined(const Parts &...parts)
{
    std::vector<std::optional<Sent>> result;
    (result.insert(result.end(), parts.begin(), parts.end()), ...);
    return result;
}

std::unique_ptr<QvPrismelWaveEffect> waveOn(qint64 rows, qint64 columns)
{
    auto effect = std::make_unique<QvPrismelWaveEffect>();
    effect->setMatrixMaxRows(rows);
    effect->setMatrixMaxColumns(columns);
    return effect;
}

// Line grid -------------------------------------------------------------------

struct GridCase
{
    const char *name;
    QvPrismelWaveLineGrid::Box box;
    qint64 angle;
    bool rearrange;
    bool split;
    std::vector<std::vector<qint32>> lines; // rows top to bottom
};

void PrintTo(const GridCase &c, std::ostream *os)
{
    *os << c.name;
}

class WaveLineGridTest : public testing::TestWithParam<GridCase>
{
};

TEST_P(WaveLineGridTest, NumbersTheCellsOfTheBox)
{
    const GridCase &c = GetParam();
    QvPrismelWaveLineGrid grid;
    grid.getRowColumnLines(c.box, c.angle, c.rearrange, c.split);
    std::vector<std::vector<qint32>> lines;
    qint32 highest = 0;
    for (qint32 row = c.box.minRow; row <= c.box.maxRow; ++row) {
        lines.emplace_back();
        for (qint32 column = c.box.minColumn; column <= c.box.maxColumn; ++column) {
            lines.back().push_back(grid.line(row, column));
            highest = std::max(highest, grid.line(row, column));
        }
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(grid.numlines(), highest);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, WaveLineGridTest,
    testing::Values(GridCase{"Columns90", {0, 1, 0, 3}, 90, true, false, {{0, 1, 2, 3}, {0, 1, 2, 3}}},
                    GridCase{"Diagonal135", {0, 1, 0, 3}, 135, true, false, {{0, 1, 2, 3}, {1, 2, 3, 4}}},
                    GridCase{"Diagonal45", {0, 1, 0, 3}, 45, true, false, {{1, 2, 3, 4}, {0, 1, 2, 3}}},
                    GridCase{"NearlyRows10", {0, 1, 0, 3}, 10, true, false, {{1, 1, 1, 2}, {0, 0, 0, 1}}},
                    GridCase{"RowsTowardsRowZero", {0, 2, 0, 3}, 0, true, false, {{2, 2, 2, 2}, {1, 1, 1, 1}, {0, 0, 0, 0}}},
                    GridCase{"RowsTowardsTheLastRow", {0, 2, 0, 1}, 180, true, false, {{0, 0}, {1, 1}, {2, 2}}},
                    GridCase{"RowsInwardsWithSplit", {0, 3, 0, 1}, 0, true, true, {{0, 0}, {1, 1}, {1, 1}, {0, 0}}},
                    GridCase{"OutwardsWithSplit", {0, 0, 0, 5}, 90, true, true, {{2, 1, 0, 0, 1, 2}}},
                    GridCase{"InwardsWithSplit", {0, 0, 0, 5}, 270, true, true, {{0, 1, 2, 2, 1, 0}}},
                    // A band as wide as the matrix wraps steep lines into the box.
                    GridCase{"WrappedDiagonal45", {0, 1, 0, 3}, 45, false, false, {{0, 1, 2, 3}, {2, 0, 1, 2}}},
                    GridCase{"OffsetBox", {2, 3, 5, 7}, 90, true, false, {{0, 1, 2}, {0, 1, 2}}}),
    [](const testing::TestParamInfo<GridCase> &info) { return std::string(info.param.name); });

std::vector<qint32> allLines(const QvPrismelWaveLineGrid &grid)
{
    std::vector<qint32> result;
    const QvPrismelWaveLineGrid::Box &box = grid.box();
    for (qint32 row = box.minRow; row <= box.maxRow; ++row) {
        for (qint32 column = box.minColumn; column <= box.maxColumn; ++column)
            result.push_back(grid.line(row, column));
    }
    return result;
}

QvPrismelWaveLineGrid gridAt(qint64 angle, bool split = false)
{
    QvPrismelWaveLineGrid grid;
    grid.getRowColumnLines({0, 5, 0, 21}, angle, true, split);
    return grid;
}

TEST(WaveLineGrid, AnglesAroundTheTurningPointsRunAsTheirPartners)
{
    EXPECT_EQ(allLines(gridAt(20)), allLines(gridAt(200)));
    const std::pair<qint64, qint64> opposite[] = {{19, 199}, {21, 201}, {90, 270}};
    for (const auto &[one, other] : opposite) {
        const QvPrismelWaveLineGrid a = gridAt(one);
        const QvPrismelWaveLineGrid b = gridAt(other);
        ASSERT_EQ(a.numlines(), b.numlines()) << one;
        std::vector<qint32> reversed;
        for (qint32 line : allLines(b))
            reversed.push_back(b.numlines() - line);
        EXPECT_EQ(allLines(a), reversed) << one << " and " << other;
    }
}

TEST(WaveLineGrid, TheLogoCellTakesTheLineOfRowSixColumnEleven)
{
    for (qint64 angle : {0, 45, 90, 135, 180, 250, 300}) {
        for (bool split : {false, true}) {
            QvPrismelWaveLineGrid grid;
            grid.getRowColumnLines({0, 6, 0, 22}, angle, true, split);
            EXPECT_EQ(grid.line(0, 20), grid.line(6, 11)) << "angle " << angle << " split " << split;
        }
    }
}

TEST(WaveLineGrid, NoAngleGivesMoreLinesThanTheLimit)
{
    for (qint64 angle : {-90, -89, -91, -1, -179, 359, 1000000}) {
        QvPrismelWaveLineGrid grid;
        grid.getRowColumnLines({0, 6, 0, 22}, angle, false, false);
        EXPECT_LE(grid.numlines(), 2 * QvPrismelWaveLineGrid::lineLimit) << angle;
        for (qint32 line : allLines(grid))
            EXPECT_LE(std::abs(line), 2 * QvPrismelWaveLineGrid::lineLimit) << angle;
    }
}

TEST(WaveLineGrid, LayoutTwelveShiftsRowOne)
{
    QvPrismelWaveLineGrid grid;
    grid.getRowColumnLines({0, 1, 0, 22}, 90, true, false); // lines are the columns
    const std::tuple<qint32, qint32, quint8, qint32> cases[] = {
        // row, column, layout, line
        {1, 14, 12, 15}, {1, 20, 12, 21}, {1, 22, 12, 22}, {0, 21, 12, 14},
        {1, 13, 12, 13}, {1, 14, 1, 14},  {0, 21, 1, 21},
    };
    for (const auto &[row, column, layout, line] : cases)
        EXPECT_EQ(grid.lineOfKey(row, column, layout, 23), line) << row << "," << column << " layout " << int(layout);

    QvPrismelWaveLineGrid narrow;
    narrow.getRowColumnLines({1, 1, 10, 14}, 90, true, false);
    EXPECT_EQ(narrow.lineOfKey(1, 14, 12, 23), 4) << "the cell to the right is outside the box";
}

// Pace, band width and colours ------------------------------------------------

TEST(WaveEffect, SpeedSetsTicksPerFrameAndThinning)
{
    const std::tuple<qint64, qint32, qint32> cases[] = {
        // speed, ticks per frame, every n-th frame kept (0: all)
        {1, 25, 0},  {2, 12, 0},  {3, 8, 0},   {4, 6, 0},   {5, 5, 0},   {6, 4, 0},  {7, 3, 0},   {8, 3, 0},
        {9, 2, 0},   {12, 2, 0},  {13, 1, 0},  {25, 1, 0},  {26, 1, 1},  {37, 1, 1}, {38, 1, 2},  {50, 1, 2},
        {62, 1, 2},  {63, 1, 3},  {87, 1, 3},  {88, 1, 4},  {112, 1, 4}, {0, 1, 0},  {-5, 1, 0},
    };
    for (const auto &[speed, rate, interval] : cases)
        EXPECT_EQ(QvPrismelWaveEffect::paceForSpeed(speed), (QvPrismelWaveEffect::Pace{rate, interval})) << speed;
}

TEST(WaveEffect, BandWidthIsAShareOfTheMatrixAndStaysWithinIt)
{
    const std::tuple<double, qint64, qint64> cases[] = {
        // width, matrix columns, band lines
        {50, 22, 12}, {100, 22, 23}, {10, 22, 2}, {0, 22, 0}, {40, 4, 2},
        {1e9, 22, 23}, {250, 23, 24}, {-30, 22, 0},
    };
    for (const auto &[width, columns, lines] : cases)
        EXPECT_EQ(QvPrismelWaveEffect::bandWidth(width, columns), lines) << width;
}

TEST(WaveColors, SampleThePatternGradientEvenly)
{
    const QVariantList twoStops{stop(1, 0, 0, 0), stop(0, 0, 1, 100)};
    const QVariantMap presets{{"Dusk", QVariantList{stop(0, 0, 1, "100"), stop(1, 0, 0, "0")}}};
    const std::vector<Rgb> redToBlue{red, {191, 0, 64}, {128, 0, 128}, {64, 0, 191}, blue};
    const struct
    {
        const char *name;
        QVariantMap pattern;
        qint64 count;
        std::vector<Rgb> expected;
    } cases[] = {
        {"OwnStops", {{"stops", twoStops}}, 5, redToBlue},
        {"PresetByNameInAnyOrder", {{"name", "Dusk"}, {"stops", QVariantList{stop(0, 1, 0, 0)}}}, 5, redToBlue},
        {"UnknownNameUsesOwnStops", {{"name", "Dawn"}, {"stops", twoStops}}, 5, redToBlue},
        {"EdgesHoldTheOuterStops",
         {{"stops", QVariantList{stop(1, 0, 0, 20), stop(0, 0, 1, 80)}}},
         6,
         {red, red, {170, 0, 85}, {85, 0, 170}, blue, blue}},
        {"MoreStopsThanCount",
         {{"stops", QVariantList{stop(1, 0, 0, 0), stop(0, 1, 0, 50), stop(0, 0, 1, 100)}}},
         1,
         {red, green, blue}},
        {"OneStop", {{"stops", QVariantList{stop(0, 0, 1, 40)}}}, 3, {blue, blue, blue}},
        {"ComponentsKeptWithinOne", {{"stops", QVariantList{stop(2, -1, 0.5, 0)}}}, 1, {{255, 0, 128}}},
        {"NoStops", {{"stops", QVariantList{}}}, 4, {}},
    };
    for (const auto &c : cases) {
        const QVariantMap group{{"pattern", c.pattern}, {"colors", QVariantList{colour(0, 255, 0)}}};
        EXPECT_EQ(bytes(QvPrismelWaveColors::initializeFrameColorsUsingSettings(group, presets, c.count)), c.expected)
            << c.name;
    }
}

TEST(WaveColors, PlainColourIsReadOnTheScaleItIsStoredIn)
{
    const struct
    {
        const char *name;
        QVariantMap group;
        std::vector<Rgb> expected;
    } cases[] = {
        // The device manager's own layers carry whole numbers.
        {"WholeNumbers", {{"colors", QVariantList{colour(255, 128, 0), colour(0, 0, 9)}}}, {{255, 128, 0}, {255, 128, 0}}},
        // Stored layers carry fractions; they keep their colour.
        {"Fractions", {{"colors", QVariantList{colour(1, 0.5, 0)}}}, {{255, 127, 0}, {255, 127, 0}}},
        {"NoColours", {}, {}},
        {"EmptyColours", {{"colors", QVariantList{}}}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bytes(QvPrismelWaveColors::initializeFrameColorsUsingSettings(c.group, {}, 2)), c.expected) << c.name;
    EXPECT_TRUE(QvPrismelWaveColors::initializeFrameColorsUsingSettings(
                    {{"colors", QVariantList{colour(255, 0, 0)}}}, {}, 0)
                    .empty());
}

// Frames ----------------------------------------------------------------------

QVariantMap twoColourSweep(QVariantMap extra = {})
{
    // On a 1 x 4 matrix: width 40 % is a band of 2 lines over lines 0 to 3.
    QVariantMap group{{"pattern", QVariantMap{{"stops", QVariantList{stop(1, 0, 0, 0), stop(0, 0, 1, 100)}}}},
                      {"width", 40},
                      {"trigger", "AUTO"},
                      {"endOption", "AFTER"},
                      {"endAfterRepeats", 1}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        group.insert(it.key(), it.value());
    return QvPrismelLayer::effectSettings(rowKeys(0, 0, 3), group);
}

// The sweep of twoColourSweep: the band enters with its second colour in front.
const std::vector<std::optional<Sent>> sweep{
    Sent{{0, blue}},
    Sent{{0, red}, {1, blue}},
    Sent{{1, red}, {2, blue}},
    Sent{{2, red}, {3, blue}},
    Sent{{3, red}},
    Sent{},
};

TEST(WaveEffect, SweepRunsTheBandAcrossTheLinesOnce)
{
    auto effect = waveOn(1, 4);
    effect->setEffectSettings(twoColourSweep());
    EXPECT_EQ(ticks(*effect, 9), joined(sweep, nothing(3)));
    EXPECT_TRUE(effect->startEffect());
    EXPECT_TRUE(effect->stopEffect());
    EXPECT_FALSE(effect->getFrame().has_value()) << "start and stop start nothing";
}

TEST(WaveEffect, SpeedHoldsOrThinsTheSweepFrames)
{
    std::vector<std::optional<Sent>> held;
    for (const std::optional<Sent> &frame : sweep)
        held.insert(held.end(), 5, frame);
    const std::pair<int, std::vector<std::optional<Sent>>> cases[] = {
        {5, joined(held, nothing(1))},
        {50, {sweep[0], sweep[2], sweep[4], std::nullopt}},
        {20, joined(sweep, nothing(1))},
    };
    for (const auto &[speed, expected] : cases) {
        auto effect = waveOn(1, 4);
        effect->setEffectSettings(twoColourSweep({{"speed", speed}}));
        EXPECT_EQ(ticks(*effect, int(expected.size())), expected) << "speed " << speed;
    }
}

TEST(WaveEffect, PauseComesBeforeEachRepeatedPassOnly)
{
    auto effect = waveOn(1, 4);
    effect->setEffectSettings(twoColourSweep({{"pause", 2}, {"endAfterRepeats", 2}}));
    EXPECT_EQ(ticks(*effect, 6 + 50 + 6 + 2), joined(sweep, nothing(50), sweep, nothing(2)));
}

TEST(WaveEffect, CycleShiftsThePatternOneLinePerFrameWithoutEnd)
{
    // Three columns and a band as wide as the matrix: a cycle of three frames.
    auto effect = waveOn(1, 3);
    const QVariantMap group{
        {"pattern", QVariantMap{{"stops", QVariantList{stop(1, 0, 0, 0), stop(0, 1, 0, 50), stop(0, 0, 1, 100)}}}},
        {"trigger", "AUTO"},
        {"endOption", "NEVER"}};
    effect->setEffectSettings(QvPrismelLayer::effectSettings(rowKeys(0, 0, 2), group));
    const std::vector<std::optional<Sent>> cycle{
        Sent{{0, blue}, {1, red}, {2, green}},
        Sent{{0, green}, {1, blue}, {2, red}},
        Sent{{0, red}, {1, green}, {2, blue}},
    };
    EXPECT_EQ(ticks(*effect, 9), joined(cycle, cycle, cycle));
}

TEST(WaveEffect, KeyPressStartsOneFullWidthCycleInThePlainColour)
{
    auto effect = waveOn(6, 22);
    const QVariantList keys = rowKeys(0, 0, 21) + rowKeys(3, 5, 9);
    effect->setEffectSettings(QvPrismelLayer::effectSettings(keys, {{"colors", QVariantList{colour(0, 128, 255)}}}));
    EXPECT_EQ(ticks(*effect, 3), nothing(3)) << "waits for a key press";
    effect->keyPressEventAtRow(3, 5, false);
    EXPECT_EQ(ticks(*effect, 1), nothing(1)) << "key-ups do nothing";

    effect->keyPressEventAtRow(3, 5, true);
    Sent lit;
    for (const QVariant &key : keys) {
        const QVariantMap k = key.toMap();
        lit[k.value("row").toInt() * 100 + k.value("column").toInt()] = {0, 128, 255};
    }
    const std::vector<std::optional<Sent>> frames = ticks(*effect, 23);
    EXPECT_EQ(frames, joined(std::vector<std::optional<Sent>>(22, lit), nothing(1)));
}

TEST(WaveEffect, KeyPressRulesFollowTheTriggers)
{
    // Scripts over the six-frame sweep: 'k' a key-down, 's' a tick with a
    // frame, '-' a tick without one.
    const struct
    {
        const char *name;
        QVariantMap triggers;
        const char *script;
    } cases[] = {
        {"PressStartsRPassesAndIsIgnoredWhileTheyRun",
         {{"trigger", "ONKEYPRESS"}, {"endOption", "AFTER"}, {"endAfterRepeats", 2}},
         "--k ssss k ssssssss -- k ssssssssssss --"},
        {"RepeatCountZeroIgnoresPresses", {{"trigger", "ONKEYPRESS"}, {"endOption", "AFTER"}, {"endAfterRepeats", 0}},
         "--k -- k --"},
        {"PressesToggleARepeatingWave",
         {{"trigger", "ONKEYPRESS"}, {"endOption", "ONKEYPRESS"}, {"endAfterRepeats", 0}},
         "--k ssssssssss k ---- k ss"},
        {"PressEndsTheSinglePass", {{"trigger", "ONKEYPRESS"}, {"endOption", "ONKEYPRESS"}, {"endAfterRepeats", 1}},
         "--k sss k ---- k ssssss --"},
        {"AutoPassRunsOnce", {{"trigger", "AUTO"}, {"endOption", "ONKEYPRESS"}}, "ssssss -- k --"},
        {"AutoPassEndsOnPress", {{"trigger", "AUTO"}, {"endOption", "ONKEYPRESS"}}, "ss k ---- k --"},
        {"AutoRepeatCountZeroStartsNothing", {{"trigger", "AUTO"}, {"endOption", "AFTER"}, {"endAfterRepeats", 0}},
         "---- k --"},
        {"FirstPressStartsForever", {{"trigger", "ONKEYPRESS"}, {"endOption", "NEVER"}},
         "--k ssssssss k ssssssss"},
        {"UnknownTriggerStartsNothing", {{"trigger", "LATER"}, {"endOption", "AFTER"}}, "--k --"},
        {"UnknownEndRepeatsNothing", {{"trigger", "AUTO"}, {"endOption", "SOMETIME"}}, "ssssss --"},
    };
    for (const auto &c : cases) {
        auto effect = waveOn(1, 4);
        effect->setEffectSettings(twoColourSweep(c.triggers));
        std::string expected;
        std::string shown;
        for (const char *step = c.script; *step; ++step) {
            if (*step == 'k') {
                effect->keyPressEventAtRow(0, 2, true);
                expected += ' ';
                shown += ' ';
            } else if (*step == 's' || *step == '-') {
                expected += *step;
                shown += effect->getFrame() ? 's' : '-';
            }
        }
        EXPECT_EQ(shown, expected) << c.name;
    }
}

TEST(WaveEffect, KeysBeyondTheMatrixAreLitOnItsEdge)
{
    auto effect = waveOn(6, 22);
    const QVariantList keys{QVariantMap{{"row", 9}, {"column", 30}, {"groupid", 0}},
                            QVariantMap{{"row", -2}, {"column", 4}, {"groupid", 0}}};
    effect->setEffectSettings(QvPrismelLayer::effectSettings(
        keys, {{"colors", QVariantList{colour(255, 0, 0)}}, {"trigger", "AUTO"}, {"endOption", "NEVER"}}));
    const std::optional<QvPrismelFrame> frame = effect->getFrame();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(sent(*frame), (Sent{{4, red}, {521, red}}));
    EXPECT_EQ(frame->find(521)->row, 5);
    EXPECT_EQ(frame->find(521)->column, 21);
}

TEST(WaveEffect, HugeWidthStaysAFullWidthCycle)
{
    auto effect = waveOn(6, 22);
    effect->setEffectSettings(QvPrismelLayer::effectSettings(
        rowKeys(2, 0, 21), {{"colors", QVariantList{colour(0, 0, 255)}}, {"width", 1e12}, {"trigger", "AUTO"}}));
    int frames = 0;
    while (effect->getFrame() && frames < 1000)
        ++frames;
    EXPECT_EQ(frames, 23);
}

TEST(WaveEffect, LayoutTwelveLightsRowOneWithTheLineToTheRight)
{
    auto effect = waveOn(2, 23);
    effect->setLayout(12);
    const QVariantMap group{{"colors", QVariantList{colour(255, 0, 0)}}, {"width", 4}, {"trigger", "AUTO"}};
    effect->setEffectSettings(QvPrismelLayer::effectSettings(rowKeys(1, 13, 15), group));
    // A one-line band: each frame lights one line. Lines 0, 1, 2 are columns 13, 14, 15.
    EXPECT_EQ(ticks(*effect, 4), (std::vector<std::optional<Sent>>{
                                     Sent{{113, red}}, Sent{}, Sent{{114, red}, {115, red}}, Sent{}}));
}

TEST(WaveEffect, NewSettingsEndARunningWave)
{
    auto effect = waveOn(1, 4);
    effect->setEffectSettings(twoColourSweep({{"endOption", "NEVER"}}));
    EXPECT_EQ(ticks(*effect, 7), joined(sweep, std::vector<std::optional<Sent>>{sweep[0]}));
    effect->setEffectSettings(twoColourSweep({{"trigger", "ONKEYPRESS"}}));
    EXPECT_EQ(ticks(*effect, 2), nothing(2));
    effect->keyPressEventAtRow(0, 1, true);
    EXPECT_EQ(ticks(*effect, 1), (std::vector<std::optional<Sent>>{sweep[0]}));
}

TEST(WaveEffect, WithoutKeysSettingsOrColoursNothingShows)
{
    const QVariantMap autoNever{{"trigger", "AUTO"}, {"endOption", "NEVER"}};
    QVariantMap plain = autoNever;
    plain.insert("colors", QVariantList{colour(255, 0, 0)});
    QVariantMap zeroWidth = plain;
    zeroWidth.insert("width", 0);
    QVariantMap noStops = autoNever;
    noStops.insert("pattern", QVariantMap{{"stops", QVariantList{}}});
    const std::pair<const char *, std::optional<QVariantMap>> cases[] = {
        {"NoSettings", std::nullopt},
        {"NoLayerKeys", QVariantMap{{"settings", plain}}},
        {"KeysWithoutPositions", QvPrismelLayer::effectSettings({QVariantMap{{"groupid", 0}}}, plain)},
        {"NoGroupSettings", QVariantMap{{"layerKeys", rowKeys(0, 0, 3)}}},
        {"NoColours", QvPrismelLayer::effectSettings(rowKeys(0, 0, 3), autoNever)},
        {"ZeroWidth", QvPrismelLayer::effectSettings(rowKeys(0, 0, 3), zeroWidth)},
        {"PatternWithoutStops", QvPrismelLayer::effectSettings(rowKeys(0, 0, 3), noStops)},
    };
    for (const auto &[name, settings] : cases) {
        auto effect = waveOn(6, 22);
        effect->setEffectSettings(settings);
        effect->keyPressEventAtRow(0, 0, true);
        EXPECT_EQ(ticks(*effect, 2), nothing(2)) << name;
        EXPECT_EQ(effect->effectSettings(), settings) << name;
    }
}

} // namespace QvPrismelWaveEffectTests
} // namespace qv
