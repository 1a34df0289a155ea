// The fire effect: its palette colours, its two geometries, the colours of
// its 500-frame loop on a fixed random source, and the frames it shows on
// keyboards, keypads and other matrices.
#include "engine/lighting/QvPrismelFireEffect.h"
#include "engine/lighting/QvPrismelFireSimulation.h"
#include "engine/lighting/QvPrismelLayer.h"
#include "testing/lighting-fakes/QvScriptedPrismelRandom.h"
#include "engine/lighting/tests/QvPrismelTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

namespace qv {
namespace QvPrismelFireEffectTests {

using namespace prismeltest;

using Simulation = QvPrismelFireSimulation;

QVariantMap colour(QVariant r, QVariant g, QVariant b, std::optional<QVariant> id = std::nullopt)
{
    QVariantMap c{{"red", r}, {"green", g}, {"blue", b}};
    if (id)
        c.insert("id", *id);
    return c;
}

Rgb bytes(QvPrismelRgb c)
{
    return {c.red, c.green, c.blue};
}

QVariantList keysAt(std::initializer_list<std::pair<int, int>> positions)
{
    QVariantList keys;
    for (const auto &[row, column] : positions)
        keys.append(QVariantMap{{"row", row}, {"column", column}, {"groupid", 0}});
    return keys;
}

// Numbers whose draws differ from one simulated step to the next on both
// geometries.
std::vector<quint32> scriptedNumbers()
{
    std::vector<quint32> numbers;
    for (quint64 i = 1; i < 30; ++i)
        numbers.push_back(quint32(i * 2654435761u));
    return numbers;
}

// Red and yellow, stored as fractions.
const QVariantList redAndYellow{colour(1, 0, 0), colour(1, 1, 0)};

// Palette colours -----------------------------------------------------------------

TEST(FireSimulation, PaletteColoursAreOrderedByIdAndEndInBlack)
{
    const Rgb a{255, 0, 0};
    const Rgb b{0, 0, 255};
    const Rgb black{0, 0, 0};
    auto pair = [](std::optional<QVariant> first, std::optional<QVariant> second) {
        return QVariantList{colour(1, 0, 0, first), colour(0, 0, 1, second)};
    };
    const struct
    {
        const char *name;
        QVariantList colors;
        std::array<Rgb, 3> expected;
    } cases[] = {
        {"NegativeIdsCountByMagnitude", pair(-2, -1), {b, a, black}},
        {"MinusOneCountsAsTwo", pair(1, -1), {a, b, black}},
        {"ZeroCountsAsTwo", pair(0, 1), {b, a, black}},
        {"RisingIds", pair(3, 5), {a, b, black}},
        {"FallingIds", pair(5, 3), {b, a, black}},
        {"IdsAsText", pair("2", "1"), {b, a, black}},
        {"NoIds", pair(std::nullopt, std::nullopt), {a, b, black}},
        {"OneIdKeepsItsPlace", pair(std::nullopt, -1), {a, b, black}},
        // The device manager's own fire layer carries whole numbers.
        {"WholeNumbers", {colour(255, 128, 0), colour(0, 64, 255)}, {Rgb{255, 128, 0}, Rgb{0, 64, 255}, black}},
        {"Fractions", {colour(1, 0.5, 0), colour(0, 0.25, 1)}, {Rgb{255, 127, 0}, Rgb{0, 63, 255}, black}},
    };
    for (const auto &c : cases) {
        const std::optional<std::array<QvPrismelRgb, 3>> palette = Simulation::paletteColors(c.colors);
        ASSERT_TRUE(palette.has_value()) << c.name;
        EXPECT_EQ((std::array<Rgb, 3>{bytes((*palette)[0]), bytes((*palette)[1]), bytes((*palette)[2])}), c.expected)
            << c.name;
    }

    const std::pair<const char *, QVariant> none[] = {
        {"OneColour", QVariantList{colour(1, 0, 0)}},
        {"ThreeColours", QVariantList{colour(1, 0, 0), colour(0, 1, 0), colour(0, 0, 1)}},
        {"Empty", QVariantList{}},
        {"NotAList", QVariant(QStringLiteral("red"))},
        {"Missing", QVariant()},
    };
    for (const auto &[name, colors] : none)
        EXPECT_FALSE(Simulation::paletteColors(colors).has_value()) << name;
}

TEST(FireSimulation, TheMatrixPicksTheGeometry)
{
    const std::tuple<qint64, qint64, Simulation::Geometry> cases[] = {
        {6, 22, Simulation::smallGeometry}, {7, 23, Simulation::largeGeometry}, {7, 22, Simulation::smallGeometry},
        {6, 23, Simulation::smallGeometry}, {4, 6, Simulation::smallGeometry},  {9, 30, Simulation::largeGeometry},
    };
    for (const auto &[rows, columns, geometry] : cases)
        EXPECT_EQ(Simulation::geometryForMatrix(rows, columns), geometry) << rows << " x " << columns;
    EXPECT_EQ(Simulation::cooling(Simulation::smallGeometry, 5, 7), 2);
    EXPECT_EQ(Simulation::cooling(Simulation::largeGeometry, 6, 7), 0);
    EXPECT_EQ(Simulation::shade(Simulation::smallGeometry, 0, 0), 224);
    EXPECT_EQ(Simulation::shade(Simulation::largeGeometry, 6, 22), 96);
}

// The loop --------------------------------------------------------------------------

struct LoopCell
{
    qint64 frame;
    qint64 row;
    qint64 column;
    Rgb colour;
};

TEST(FireSimulation, TheLoopAtChosenFramesOnAFixedRandomSource)
{
    const std::pair<Simulation::Geometry, std::vector<LoopCell>> cases[] = {
        {Simulation::smallGeometry,
         {
             {0, 5, 0, {76, 76, 0}},      // seeded bottom row, yellow shade
             {0, 0, 7, {105, 105, 0}},    // risen from the last step
             {5, 5, 3, {88, 66, 0}},      // the second step, an orange shade
             {10, 4, 3, {83, 83, 0}},     // risen one row by the third step
             {7, 5, 3, {77, 57, 0}},      // between the second and third steps
             {3, 2, 10, {65, 65, 0}},
             {250, 1, 4, {18, 18, 0}},    // towards black at the top
             {333, 3, 12, {88, 88, 0}},
             {498, 4, 7, {190, 35, 0}},
             {499, 0, 0, {4, 4, 0}},
             {499, 5, 21, {76, 76, 0}},   // back to frame 0
             {0, 5, 21, {76, 76, 0}},
         }},
        {Simulation::largeGeometry,
         {
             {0, 6, 0, {79, 59, 0}},
             {0, 0, 7, {94, 94, 0}},
             {5, 6, 3, {136, 51, 0}},
             {10, 5, 3, {132, 99, 0}},
             {7, 6, 3, {119, 44, 0}},
             {3, 2, 10, {96, 96, 0}},
             {250, 1, 4, {29, 29, 0}},
             {333, 4, 12, {155, 116, 0}},
             {498, 5, 7, {97, 9, 0}},
             {499, 0, 0, {1, 1, 0}},
             {499, 6, 21, {84, 63, 0}},
             {0, 6, 22, {67, 67, 0}},
         }},
    };
    for (const auto &[geometry, cells] : cases) {
        QvScriptedPrismelRandom random(scriptedNumbers());
        const std::vector<QvPrismelRgb> fire = Simulation::generateFire(redAndYellow, geometry, random);
        ASSERT_EQ(qint64(fire.size()), Simulation::framesCount * geometry.cells());
        EXPECT_EQ(random.draws(), Simulation::simulatedFrames * geometry.columns);
        for (const LoopCell &cell : cells) {
            const QvPrismelRgb c = fire[size_t(cell.frame * geometry.cells() + cell.row * geometry.columns + cell.column)];
            EXPECT_EQ(bytes(c), cell.colour)
                << geometry.rows << " x " << geometry.columns << " frame " << cell.frame << " at " << cell.row << ","
                << cell.column;
        }
        // Each step's last in-between frame is the next step, and frame 499
        // leads into frame 0: the loop has no seam.
        for (qint64 k = 0; k < Simulation::simulatedFrames; ++k) {
            const qint64 last = k * 5 + 4;
            const qint64 next = (last + 1) % Simulation::framesCount;
            ASSERT_TRUE(std::equal(fire.begin() + last * geometry.cells(), fire.begin() + (last + 1) * geometry.cells(),
                                   fire.begin() + next * geometry.cells()))
                << "frame " << last;
        }
    }
}

TEST(FireSimulation, NoPaletteNoFire)
{
    QvScriptedPrismelRandom random;
    EXPECT_TRUE(Simulation::generateFire(QVariantList{colour(1, 0, 0)}, Simulation::smallGeometry, random).empty());
    EXPECT_EQ(random.draws(), 0);
}

// The effect ------------------------------------------------------------------------

struct Fire
{
    Fire(qint64 rows, qint64 columns, const QString &deviceType = QStringLiteral("Keyboard"))
        : random(std::make_shared<QvScriptedPrismelRandom>(scriptedNumbers()))
    {
        effect.setRandomSource(random);
        effect.setDeviceType(deviceType);
        effect.setMatrixMaxRows(rows);
        effect.setMatrixMaxColumns(columns);
        effect.setEnabled(true);
    }

    void configure(const QVariantList &keys, const QVariantList &colors = redAndYellow)
    {
        effect.setEffectSettings(QvPrismelLayer::effectSettings(keys, {{"colors", colors}}));
        effect.stopEffect();
        effect.startEffect();
        effect.waitUntilFramesReady();
    }

    std::shared_ptr<QvScriptedPrismelRandom> random;
    QvPrismelFireEffect effect;
};

// The fire's colour of a cell on a fresh scripted source.
Rgb loopColour(Simulation::Geometry geometry, qint64 frame, qint64 row, qint64 column)
{
    QvScriptedPrismelRandom random(scriptedNumbers());
    const std::vector<QvPrismelRgb> fire = Simulation::generateFire(redAndYellow, geometry, random);
    return bytes(fire[size_t(frame * geometry.cells() + row * geometry.columns + column)]);
}

TEST(FireEffect, KeysShowTheirCellOfTheFire)
{
    const struct
    {
        const char *name;
        qint64 rows;
        qint64 columns;
        const char *deviceType;
        Simulation::Geometry geometry;
        qint64 rowOffset;
        std::vector<std::pair<int, int>> lit;
        std::vector<std::pair<int, int>> dark;
    } cases[] = {
        {"Keyboard", 6, 22, "Keyboard", Simulation::smallGeometry, 0, {{0, 0}, {3, 7}, {5, 21}}, {}},
        {"WideKeyboard", 7, 23, "Keyboard", Simulation::largeGeometry, 0, {{0, 22}, {6, 3}, {2, 12}}, {}},
        // A keypad shows the rows of the fire two further down.
        {"Keypad", 4, 5, "Keypad", Simulation::smallGeometry, 2, {{0, 0}, {3, 4}, {1, 2}}, {}},
        // Other matrices read the cells of the table they use; positions the
        // table does not have stay dark.
        {"SixByTwentyThree", 6, 23, "Keyboard", Simulation::smallGeometry, 0, {{2, 5}, {5, 21}}, {{2, 22}}},
        {"SevenByTwentyTwo", 7, 22, "Keyboard", Simulation::smallGeometry, 0, {{1, 1}, {5, 0}}, {{6, 4}}},
        {"TallKeypad", 6, 4, "Keypad", Simulation::smallGeometry, 2, {{3, 3}}, {{4, 0}, {5, 1}}},
    };
    for (const auto &c : cases) {
        Fire fire(c.rows, c.columns, QString::fromLatin1(c.deviceType));
        QVariantList keys;
        for (const auto &[row, column] : c.lit)
            keys.append(QVariantMap{{"row", row}, {"column", column}, {"groupid", 0}});
        for (const auto &[row, column] : c.dark)
            keys.append(QVariantMap{{"row", row}, {"column", column}, {"groupid", 0}});
        fire.configure(keys);
        ASSERT_EQ(fire.effect.frameCount(), 500) << c.name;

        for (qint64 frame : {0, 7, 499}) {
            while (fire.effect.currentFrame() != quint32(frame))
                fire.effect.nextFrame();
            const std::optional<QvPrismelFrame> shown = fire.effect.getFrame();
            ASSERT_TRUE(shown.has_value()) << c.name;
            Sent expected;
            for (const auto &[row, column] : c.lit)
                expected[row * 100 + column] = loopColour(c.geometry, frame, row + c.rowOffset, column);
            EXPECT_EQ(sent(*shown), expected) << c.name << " frame " << frame;
        }
    }
}

TEST(FireEffect, RunsA500FrameLoopWhileStarted)
{
    Fire fire(6, 22);
    fire.effect.startEffect();
    EXPECT_FALSE(fire.effect.getFrame().has_value()) << "no fire yet";
    fire.configure(keysAt({{5, 0}}));
    EXPECT_EQ(fire.effect.framesCount(), 500u);
    const Sent first = sent(*fire.effect.getFrame());
    EXPECT_EQ(first, (Sent{{500, loopColour(Simulation::smallGeometry, 0, 5, 0)}}));

    for (int i = 0; i < 499; ++i)
        fire.effect.nextFrame();
    EXPECT_EQ(fire.effect.currentFrame(), 499u);
    fire.effect.nextFrame();
    EXPECT_EQ(fire.effect.currentFrame(), 0u) << "the loop starts over";

    fire.effect.nextFrame();
    EXPECT_TRUE(fire.effect.stopEffect());
    EXPECT_EQ(fire.effect.currentFrame(), 0u);
    EXPECT_FALSE(fire.effect.getFrame().has_value()) << "stopped";
    fire.effect.nextFrame();
    EXPECT_EQ(fire.effect.currentFrame(), 0u);
    EXPECT_TRUE(fire.effect.startEffect());
    EXPECT_EQ(sent(*fire.effect.getFrame()), first);
}

TEST(FireEffect, SettingsNeedAnEnabledEffectAndTwoColours)
{
    Fire fire(6, 22);
    fire.effect.setEnabled(false);
    fire.configure(keysAt({{5, 0}}));
    EXPECT_FALSE(fire.effect.fireSettings().has_value()) << "not kept while disabled";
    EXPECT_EQ(fire.effect.frameCount(), 0);

    fire.effect.setEnabled(true);
    fire.configure(keysAt({{5, 0}}));
    ASSERT_TRUE(fire.effect.fireSettings().has_value());
    const Sent shown = sent(*fire.effect.getFrame());

    // Three colours make no new fire: the old one goes on showing.
    fire.configure(keysAt({{5, 1}}), {colour(1, 0, 0), colour(0, 1, 0), colour(0, 0, 1)});
    EXPECT_EQ(fire.effect.frameCount(), 500);
    EXPECT_EQ(sent(*fire.effect.getFrame()), shown);

    // Each accepted change draws a new fire.
    const int draws = fire.random->draws();
    fire.configure(keysAt({{5, 1}}));
    EXPECT_EQ(fire.random->draws(), draws + 100 * 22);
    EXPECT_EQ(sent(*fire.effect.getFrame()).count(501), 1u);

    Fire fresh(6, 22);
    fresh.configure(keysAt({{5, 0}}), {colour(1, 0, 0)});
    EXPECT_EQ(fresh.effect.frameCount(), 0);
    EXPECT_FALSE(fresh.effect.getFrame().has_value());

    Fire unlit(6, 22);
    unlit.configure(keysAt({{9, 40}}));
    EXPECT_EQ(unlit.effect.frameCount(), 0) << "no key of the layer is in the matrix";
}

} // namespace QvPrismelFireEffectTests
} // namespace qv
