// Colour gradients and the spectrum rainbow built from them.
#include "engine/lighting/QvPrismelColor.h"
#include "engine/lighting/QvPrismelEffectUtility.h"
#include "engine/lighting/QvPrismelSpectrumCyclingEffect.h"
#include "engine/lighting/tests/QvPrismelTestSupport.h"

#include <gtest/gtest.h>

#include <QVariantList>

namespace qv {

static void PrintTo(const QvPrismelRgb &c, std::ostream *os)
{
    *os << "(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ")";
}

namespace QvPrismelEffectUtilityTests {

using namespace prismeltest;

using Rgb = QvPrismelRgb;

std::vector<Rgb> fromVariantList(const QVariantList &list)
{
    std::vector<Rgb> result;
    for (const QVariant &v : list) {
        const QVariantMap m = v.toMap();
        result.push_back({quint8(m.value("red").toInt()), quint8(m.value("green").toInt()),
                          quint8(m.value("blue").toInt())});
    }
    return result;
}

struct GradientCase
{
    const char *name;
    qint64 size;
    QVariantList stops;
    QVariantList colours;
    qint64 frameCount;
    std::vector<Rgb> expected;
};

const Rgb black{0, 0, 0};

void PrintTo(const GradientCase &c, std::ostream *os)
{
    *os << c.name;
}

class GradientTest : public testing::TestWithParam<GradientCase>
{
};

TEST_P(GradientTest, GivesOneColourPerFrame)
{
    const GradientCase &c = GetParam();
    const QVariantList result =
        QvPrismelEffectUtility::generateColorsWithSize(c.size, c.stops, c.colours, c.frameCount);
    EXPECT_EQ(fromVariantList(result), c.expected);
    for (const QVariant &entry : result)
        EXPECT_EQ(entry.toMap().keys(), QStringList({"blue", "green", "red"}));
}

const QVariantMap red = colour(1, 0, 0);
const QVariantMap green = colour(0, 1, 0);
const QVariantMap blue = colour(0, 0, 1);
const QVariantMap white = colour("1", "1", "1");
const QVariantMap none = colour("0", "0", "0");

INSTANTIATE_TEST_SUITE_P(
    Gradients, GradientTest,
    testing::Values(
        GradientCase{"RedToBlue", 2, {0, 100}, {red, blue}, 10,
                     {{255, 0, 0}, {232, 0, 29}, {203, 0, 58}, {174, 0, 87}, {145, 0, 116},
                      {116, 0, 145}, {87, 0, 174}, {58, 0, 203}, {29, 0, 232}, {0, 0, 255}}},
        GradientCase{"StopsAsTextBlackWhiteBlack", 3, {"0", "50", "100"}, {none, white, none}, 12,
                     {{0, 0, 0}, {51, 51, 51}, {102, 102, 102}, {153, 153, 153}, {204, 204, 204},
                      {255, 255, 255}, {255, 255, 255}, {204, 204, 204}, {153, 153, 153},
                      {102, 102, 102}, {51, 51, 51}, {0, 0, 0}}},
        // No stop at 100: the loop ends after the last pair, the rest stays black.
        GradientCase{"WithoutHundredRestStaysBlack", 2, {0, 50}, {red, blue}, 10,
                     {{255, 0, 0}, {192, 0, 64}, {128, 0, 128}, {64, 0, 192}, {0, 0, 255},
                      black, black, black, black, black}},
        // A size past the list without a 100 reads nothing beyond it.
        GradientCase{"SizeLargerThanStops", 10, {0, 50}, {red, blue}, 10,
                     {{255, 0, 0}, {192, 0, 64}, {128, 0, 128}, {64, 0, 192}, {0, 0, 255},
                      black, black, black, black, black}},
        // Fractions are cut: 0.5 gives 127, 0.09412 gives 24.
        GradientCase{"ComponentsAreCut", 2, {0, 100}, {colour(0.5, 0.09412, 1), colour(0.5, 0.09412, 1)}, 3,
                     {{127, 24, 255}, {127, 24, 255}, {127, 24, 255}}},
        // Stops outside 0..100 are clamped to it.
        GradientCase{"StopsClamped", 2, {-20, 150}, {red, blue}, 10,
                     {{255, 0, 0}, {232, 0, 29}, {203, 0, 58}, {174, 0, 87}, {145, 0, 116},
                      {116, 0, 145}, {87, 0, 174}, {58, 0, 203}, {29, 0, 232}, {0, 0, 255}}},
        // A segment too short for the frame count writes only its end colours.
        GradientCase{"SegmentShorterThanAFrame", 3, {0, 5, 100}, {red, green, blue}, 10,
                     {{255, 0, 0}, {0, 232, 29}, {0, 203, 58}, {0, 174, 87}, {0, 145, 116},
                      {0, 116, 145}, {0, 87, 174}, {0, 58, 203}, {0, 29, 232}, {0, 0, 255}}},
        // Falling stops: both ends fall outside the buffer, nothing is written.
        GradientCase{"FallingStopsTouchNothing", 2, {100, 0}, {red, blue}, 4, {black, black, black, black}},
        GradientCase{"SingleFrame", 2, {0, 100}, {red, blue}, 1, {{0, 0, 255}}},
        GradientCase{"NoFrames", 2, {0, 100}, {red, blue}, 0, {}},
        GradientCase{"NegativeFrameCount", 2, {0, 100}, {red, blue}, -5, {}},
        GradientCase{"NoStops", 2, {}, {}, 3, {black, black, black}}),
    [](const testing::TestParamInfo<GradientCase> &info) { return std::string(info.param.name); });

TEST(ColourChannel, FractionsAreCutAndKeepTheirLowByte)
{
    const std::pair<double, int> cases[] = {{0.5, 127}, {0.09412, 24}, {1.0, 255}, {0.0, 0}, {0.50196, 127},
                                            {0.3451, 88}, {2.0, 254}};
    for (const auto &[fraction, expected] : cases)
        EXPECT_EQ(QvPrismelColor::channelFromFraction(fraction), expected) << fraction;
}

struct RainbowCase
{
    int frame;
    Rgb colour;
};

TEST(Rainbow, GivesTheStopColoursAndTheStepsBetween)
{
    const std::vector<Rgb> rainbow = QvPrismelSpectrumCyclingEffect::rainbow();
    ASSERT_EQ(rainbow.size(), 943u);
    const RainbowCase cases[] = {
        // Stop colours, each inner one at two neighbouring frames.
        {0, {255, 24, 255}},    {168, {255, 16, 16}},  {169, {255, 16, 16}},  {263, {255, 127, 0}},
        {264, {255, 127, 0}},   {329, {247, 255, 0}},  {330, {247, 255, 0}},  {395, {222, 255, 0}},
        {396, {222, 255, 0}},   {461, {0, 255, 0}},    {462, {0, 255, 0}},    {489, {0, 255, 255}},
        {490, {0, 255, 255}},   {602, {24, 88, 255}},  {603, {24, 88, 255}},  {725, {24, 88, 255}},
        {726, {24, 88, 255}},   {942, {255, 24, 255}},
        // Between stops: falling channels counted back from the segment end.
        {1, {255, 24, 255}},    {48, {255, 24, 255}},  {49, {255, 24, 254}},  {100, {255, 24, 152}},
        {165, {255, 19, 22}},
        // Rising green from frame 264, falling red towards frame 329.
        {300, {255, 199, 0}},   {325, {251, 249, 0}},
    };
    for (const RainbowCase &c : cases)
        EXPECT_EQ(rainbow[size_t(c.frame)], c.colour) << "frame " << c.frame;
}

} // namespace QvPrismelEffectUtilityTests
} // namespace qv
