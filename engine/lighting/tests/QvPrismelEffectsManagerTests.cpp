// The compositor: layer intake and remap, composition top layer first, the
// drift-corrected timer, start and stop, and key-press routing.
#include "engine/lighting/QvPrismelEffectsManager.h"
#include "engine/lighting/QvPrismelReactiveEffect.h"
#include "engine/lighting/QvPrismelRippleEffect.h"
#include "engine/lighting/QvPrismelSpectrumCyclingEffect.h"
#include "engine/lighting/QvPrismelStaticEffect.h"
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/tests/QvPrismelCompositorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace qv {
namespace QvPrismelEffectsManagerTests {

using namespace prismeltest;
using namespace std::chrono_literals;

constexpr quint32 kKeyboardPage = QvPrismelKeyPositionTable::keyboardPage;
constexpr quint32 kUsageA = 0x04; // row 3, column 2
constexpr quint32 kUsageS = 0x16; // row 3, column 3

QVariantMap redFade()
{
    return {{"colors", QVariantList{colour(1, 0, 0)}}, {"duration", 2}};
}

template<class Effect>
bool isA(const QvPrismelEffectsManager::EffectPointer &effect)
{
    return dynamic_cast<Effect *>(effect.get()) != nullptr;
}

int showCommands(const QList<QvFakePrismelLightingDevice::Command> &commands)
{
    int count = 0;
    for (const auto &c : commands)
        count += (c.commandID == 0x030A && c.parameters[0] == 0x05) || c.commandID == 0x0F02;
    return count;
}

TEST(EffectsManager, NeedsADeviceAndBecomesItsKeyReceiver)
{
    QvFakePrismelDeviceManager manager;
    EXPECT_EQ(QvPrismelEffectsManager::initWithDevice(nullptr, 0x2500, &manager), nullptr);

    auto device = std::make_shared<QvFakePrismelLightingDevice>();
    auto lighting = QvPrismelEffectsManager::initWithDevice(device, 0x2500, &manager);
    EXPECT_EQ(device->hidDriverDelegate(), lighting.get());
    lighting.reset();
    EXPECT_EQ(device->hidDriverDelegate(), nullptr) << "no key press reaches a destroyed compositor";
}

TEST(EffectsManager, NextDelayCorrectsTheDrift)
{
    struct Case
    {
        quint64 current;
        double elapsed;
        quint64 next;
    };
    const Case cases[] = {
        {40, 47, 33},   {40, 36, 44},   {40, 55, 40}, {40, 25, 40}, {40, 40, 40},  {40, 50, 30},
        {40, 30, 50},   {44, 38.5, 46}, {40, 40.5, 40}, {40, 41.5, 39}, {33, 50.5, 40}, {40, 29.5, 40},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QvPrismelEffectsManager::adjustedRefreshRate(c.current, c.elapsed), c.next)
            << "current " << c.current << " elapsed " << c.elapsed;
    }
}

TEST(EffectsManager, StaticAndSpectrumFramesReachTheDeviceOnTheTick)
{
    Compositor c;
    c.show({layerOf("S", "STATIC", {{0, 0}, {0, 1}}, staticIn(255, 0, 0)),
            layerOf("P", "SPECTRUM CYCLING", {{2, 2}})});

    // The rainbow the spectrum layer steps through, one colour a tick.
    QvPrismelSpectrumCyclingEffect reference;
    reference.setEffectSettings(QvPrismelLayer::effectSettings(keysOf({{2, 2}}), {}));
    std::vector<Rgb> rainbow;
    for (int i = 0; i < 3; ++i, reference.nextFrame())
        rainbow.push_back(sent(*reference.getFrame()).at(202));

    c.clock.advance(39ms);
    c.lighting->waitUntilIdle();
    EXPECT_TRUE(c.device->commands().isEmpty()) << "nothing before the first tick";

    c.tick(3);
    const std::vector<Sent> frames = c.takeFrames();
    const std::vector<Sent> expected = {
        {}, // the first tick has no composed frame yet: black
        {{0, {255, 0, 0}}, {1, {255, 0, 0}}, {202, rainbow[0]}},
        {{0, {255, 0, 0}}, {1, {255, 0, 0}}, {202, rainbow[1]}},
    };
    EXPECT_EQ(frames, expected);

    c.lighting->stopEffects();
    EXPECT_FALSE(c.lighting->effectRunning());
    EXPECT_EQ(c.takeFrames(), std::vector<Sent>{{}}) << "stopping blanks the device once";
    c.tick(5);
    EXPECT_TRUE(c.device->commands().isEmpty()) << "a stopped compositor sends nothing more";
}

TEST(EffectsManager, TopLayerGivesTheColourAndTakesThePresses)
{
    Compositor c;
    c.show({layerOf("R", "REACTIVE", {{3, 2}}, redFade()),
            layerOf("S", "STATIC", {{3, 2}, {3, 3}}, staticIn(0, 0, 255))});
    EXPECT_TRUE(isA<QvPrismelReactiveEffect>(c.lighting->effectForKey(302)));
    EXPECT_TRUE(isA<QvPrismelStaticEffect>(c.lighting->effectForKey(303)));
    EXPECT_EQ(c.lighting->effectForKey(304), nullptr);

    c.tick(2);
    c.takeFrames();
    c.device->pressKey(kUsageA, kKeyboardPage, true);
    c.device->pressKey(kUsageS, kKeyboardPage, true); // the static effect ignores it
    c.tick(3);
    const std::vector<Sent> frames = c.takeFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], (Sent{{302, {0, 0, 255}}, {303, {0, 0, 255}}}))
        << "where the reactive layer leaves the key out, the layer below shows";
    EXPECT_EQ(frames[2], (Sent{{302, {255, 0, 0}}, {303, {0, 0, 255}}})) << "the press lights the top layer's key";

    // Static on top: it takes the shared key's presses.
    c.lighting->setLayers({"S", "R"});
    c.lighting->waitUntilIdle();
    EXPECT_TRUE(isA<QvPrismelStaticEffect>(c.lighting->effectForKey(302)));
    EXPECT_TRUE(isA<QvPrismelStaticEffect>(c.lighting->effectForKey(303)));
}

TEST(EffectsManager, LayersThatShowNothingLeaveTheOthers)
{
    Compositor c;
    QVariantMap noGroups = layerOf("G", "STATIC", {{0, 3}}, staticIn(9, 9, 9));
    noGroups.remove("groups");
    QVariantMap emptyGroups = layerOf("E", "STATIC", {{0, 4}}, {});
    emptyGroups.insert("groups", QVariantMap());
    QVariantMap groupWithoutKeys = layerOf("K", "STATIC", {{0, 5}}, staticIn(9, 9, 9));
    groupWithoutKeys.insert("groups", QVariantMap{{"7", staticIn(9, 9, 9)}});
    c.show({layerOf("D", "STATIC", {{0, 0}}, staticIn(9, 9, 9), 0), layerOf("U", "SPECTRUM", {{0, 1}}),
            noGroups, emptyGroups, groupWithoutKeys, layerOf("S", "STATIC", {{0, 2}}, staticIn(1, 2, 3))});
    c.lighting->setLayers({"missing", "D", "U", "G", "E", "K", "S"});
    c.lighting->waitUntilIdle();

    for (qint64 key : {0, 1, 3, 5})
        EXPECT_EQ(c.lighting->effectForKey(key), nullptr) << "key " << key;
    EXPECT_TRUE(isA<QvPrismelStaticEffect>(c.lighting->effectForKey(4))) << "empty groups: one group \"0\"";
    c.tick(2);
    EXPECT_EQ(c.takeFrames().back(), (Sent{{2, {1, 2, 3}}}))
        << "a static group without colours shows nothing; the others show";
}

TEST(EffectsManager, ALayerThatLosesItsGroupsDropsItsEffects)
{
    Compositor c;
    c.show({layerOf("S", "STATIC", {{0, 0}}, staticIn(5, 5, 5))});
    ASSERT_NE(c.lighting->effectForKey(0), nullptr);
    QVariantMap changed = layerOf("S", "STATIC", {{0, 0}}, staticIn(5, 5, 5));
    changed.remove("groups");
    c.lighting->setLayerSettings(changed, "S");
    c.lighting->setLayers({"S"});
    c.lighting->waitUntilIdle();
    EXPECT_EQ(c.lighting->effectForKey(0), nullptr);
    c.tick(2);
    EXPECT_EQ(c.takeFrames().back(), Sent{});
    c.device->pressKey(0x29, kKeyboardPage, true); // a key nothing covers: dropped
}

TEST(EffectsManager, EffectsHiddenUnderFullLayersAreNotAdvanced)
{
    Compositor c;
    c.show({layerOf("P", "SPECTRUM CYCLING", {{2, 2}})});
    const auto spectrum = c.lighting->effectForKey(202);
    ASSERT_TRUE(isA<QvPrismelSpectrumCyclingEffect>(spectrum));
    const std::optional<QvPrismelFrame> shown = spectrum->getFrame();
    c.tick(200);
    EXPECT_NE(spectrum->getFrame(), shown) << "a shown spectrum moves on";

    c.lighting->setLayerSettings(layerOf("S", "STATIC", {{2, 2}}, staticIn(1, 1, 1)), "S");
    c.lighting->setLayers({"S", "P"});
    c.lighting->waitUntilIdle();
    ASSERT_EQ(c.lighting->effectForKey(202)->currentFrame(), 0u);
    const std::optional<QvPrismelFrame> hidden = spectrum->getFrame(); // the same object, reconfigured
    c.tick(200);
    EXPECT_EQ(spectrum->getFrame(), hidden) << "frozen under the static layer";
}

TEST(EffectsManager, StartTwiceAndStopStates)
{
    Compositor c;
    c.show({layerOf("S", "STATIC", {{0, 0}}, staticIn(5, 5, 5))});
    EXPECT_TRUE(c.lighting->effectRunning());
    c.clock.advance(20ms);
    c.lighting->startEffects(); // only the delay goes back to 40
    c.lighting->waitUntilIdle();
    EXPECT_TRUE(c.device->commands().isEmpty()) << "no second clear, no second timer";
    c.tick(4);
    EXPECT_EQ(c.takeFrames().size(), 4u) << "one frame a tick";

    c.lighting->stopEffects();
    c.lighting->stopEffects(); // stopped: nothing to blank
    EXPECT_EQ(c.takeFrames().size(), 1u);
    c.lighting->flush();
    c.lighting->waitUntilIdle();
    EXPECT_EQ(c.takeFrames(), std::vector<Sent>{{}}) << "a flush blanks the device";

    c.lighting->startEffects();
    c.lighting->waitUntilIdle();
    EXPECT_EQ(c.device->commands().size(), 1) << "a new start clears the device";
    c.device->clearCommands();
    c.tick(2);
    EXPECT_EQ(c.takeFrames(), (std::vector<Sent>{{}, {{0, {5, 5, 5}}}})) << "composition starts afresh";
}

TEST(EffectsManager, DetachedDeviceEndsTheTicks)
{
    Compositor c;
    c.show({layerOf("S", "STATIC", {{0, 0}}, staticIn(5, 5, 5))});
    c.device->setAttached(false);
    c.tick(2);
    c.device->setAttached(true);
    c.tick(3);
    EXPECT_TRUE(c.device->commands().isEmpty());
    EXPECT_TRUE(c.lighting->effectRunning()) << "marked running until stopped";
    c.lighting->stopEffects();
    c.lighting->startEffects();
    c.lighting->waitUntilIdle();
    c.device->clearCommands();
    c.tick(2);
    EXPECT_EQ(c.takeFrames().size(), 2u);
}

TEST(EffectsManager, LightingTransitionKeepsTheDevicesFrameUntilOneIsComposed)
{
    struct Case
    {
        const char *name;
        QVariantMap layer; // empty: no layer
        bool asList;
        int framesAfterFirstTick;
    };
    const Case cases[] = {
        {"BasicStatic", layerOf("S", "STATIC", {{0, 0}}, staticIn(5, 5, 5)), false, 0},
        {"Ripple", layerOf("R", "RIPPLE", {{0, 0}}, {{"colors", QVariantList{colour(1, 0, 0)}}}), false, 1},
        {"LayerList", layerOf("S", "STATIC", {{0, 0}}, staticIn(5, 5, 5)), true, 1},
        {"NoCoveredKeys", {}, false, 1},
    };
    for (const Case &k : cases) {
        Compositor c(QvPrismelDeviceManagerInterface::lightingTransitionPlatform);
        if (k.asList) {
            c.lighting->setMultipleLayerSettings({k.layer});
            c.lighting->setLayers({k.layer.value("uuid").toString()});
            c.lighting->startEffects();
            c.lighting->waitUntilIdle();
            c.device->clearCommands();
        } else if (k.layer.isEmpty()) {
            c.lighting->startEffects();
            c.lighting->waitUntilIdle();
        } else {
            c.show({k.layer});
        }
        c.tick();
        EXPECT_EQ(showCommands(c.device->commands()), k.framesAfterFirstTick) << k.name;
        if (!k.layer.isEmpty()) {
            c.device->clearCommands();
            c.tick();
            EXPECT_EQ(showCommands(c.device->commands()), 1) << k.name << ": the composed frame";
        }
        c.device->clearCommands();
        c.lighting->stopEffects();
        EXPECT_TRUE(c.device->commands().isEmpty()) << k.name << ": stopping does not blank";
    }
}

TEST(EffectsManager, RippleGetsTheLogoOfItsProduct)
{
    const std::pair<quint16, int> cases[] = {{0x0209, 9}, {0x0203, 11}};
    for (const auto &[pid, column] : cases) {
        Compositor c(0x2500, pid);
        c.show({layerOf("R", "RIPPLE", {{1, 1}}, {{"colors", QVariantList{colour(1, 0, 0)}}})}, false);
        const auto ripple = std::dynamic_pointer_cast<QvPrismelRippleEffect>(c.lighting->effectForKey(101));
        ASSERT_NE(ripple, nullptr);
        EXPECT_EQ(ripple->logoLocation().displayPosition(), (QvPrismelKeyPosition{6, column})) << pid;
        EXPECT_EQ(ripple->logoLocation().firmwarePosition(), (QvPrismelKeyPosition{0, 20})) << pid;
        EXPECT_TRUE(c.lighting->isRippleEffect());
    }
}

TEST(EffectsManager, LayoutCodeChoosesWhereAPressLands)
{
    Compositor c;
    c.show({layerOf("R", "REACTIVE", {{4, 13}}, redFade())});
    constexpr quint32 kRo = 0x87; // JIS only, row 4 column 13

    c.device->pressKey(kRo, kKeyboardPage, true);
    c.tick(3);
    EXPECT_EQ(c.takeFrames().back(), Sent{}) << "not a key of the ANSI layout";

    c.lighting->setKeyboardLayout(12);
    c.lighting->waitUntilIdle();
    c.device->pressKey(kRo, kKeyboardPage, true);
    c.tick(3);
    EXPECT_EQ(c.takeFrames().back(), (Sent{{413, {255, 0, 0}}}));

    c.lighting->setKeyboardLayout(12); // same code: no remap, the fade goes on
    c.lighting->waitUntilIdle();
    c.tick();
    EXPECT_EQ(c.takeFrames().back().count(413), 1u);
    EXPECT_EQ(c.lighting->effectForKey(413)->layout(), 12);

    c.lighting->setKeyboardLayout(9); // JIS too, but a new code: remapped
    c.lighting->waitUntilIdle();
    EXPECT_EQ(c.lighting->effectForKey(413)->layout(), 9);
    c.tick(3);
    EXPECT_EQ(c.takeFrames().back(), Sent{}) << "the reconfigured effect ended its fades";
}

TEST(EffectsManager, LayerIntakeKeepsWhatTheDeviceManagerCompares)
{
    Compositor c;
    const QVariantList list{layerOf("A", "STATIC", {{0, 0}}, staticIn(4, 4, 4)),
                            layerOf("B", "STATIC", {{0, 1}}, staticIn(2, 2, 2))};
    c.lighting->setMultipleLayerSettings(list);
    EXPECT_EQ(c.lighting->getLayerSettings(), list);
    c.lighting->setLayerSettings(layerOf("C", "STATIC", {{0, 2}}, staticIn(3, 3, 3)), "C");
    EXPECT_TRUE(c.lighting->getLayerSettings().isEmpty());

    // Every layer handed in stays available to later orders.
    c.lighting->setLayers({"B", "C", "A"});
    c.lighting->startEffects();
    c.lighting->waitUntilIdle();
    c.tick(2);
    EXPECT_EQ(c.takeFrames().back(), (Sent{{0, {4, 4, 4}}, {1, {2, 2, 2}}, {2, {3, 3, 3}}}));

    c.lighting->removeCachedItems();
    c.tick(2);
    EXPECT_EQ(c.takeFrames().back(), Sent{}) << "nothing cached is shown";
}

TEST(EffectsManager, StopDoesNotWaitForeverOnADeviceThatHangs)
{
    Compositor c;
    c.show({layerOf("S", "STATIC", {{0, 0}}, staticIn(5, 5, 5))});
    c.device->hold();
    c.clock.advance(40ms); // a frame starts sending and hangs
    while (c.device->waitingCommands() == 0)
        std::this_thread::yield();
    std::atomic<bool> stopped{false};
    std::thread stopping([&] {
        c.lighting->stopEffects();
        stopped = true;
    });
    while (!stopped.load()) {
        c.clock.advance(500ms);
        std::this_thread::yield();
    }
    stopping.join();
    EXPECT_FALSE(c.lighting->effectRunning());
    c.device->release();
    c.lighting->waitUntilIdle();
}

} // namespace QvPrismelEffectsManagerTests
} // namespace qv
