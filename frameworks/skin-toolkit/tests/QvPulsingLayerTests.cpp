// The attention animations: the breathing button's pulse on the main
// thread, the flashing view's fades on its tracker worker, the cycling
// text, and views destroyed while they run.
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/View/QvAnimatingTextView.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/View/QvFlashingView.h"
#include "frameworks/skin-toolkit/Classes/View/QvPictureLayer.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvAnimationTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <memory>

namespace QvPulsingLayerTests {
namespace {

class QvPulsingLayerTest : public QvAnimationTest
{
protected:
    void SetUp() override
    {
        QvAnimationTest::SetUp();
        watchWorker([this] {
            if (flashing)
                flashing->waitUntilIdle();
            if (text)
                text->waitUntilIdle();
        });
    }

    void TearDown() override
    {
        forgetWorkers();
        breathing.reset();
        flashing.reset();
        text.reset();
        QvAnimationTest::TearDown();
    }

    QString picture(const char *name) const { return resources() + u'/' + QLatin1String(name) + QStringLiteral(".png"); }

    std::unique_ptr<QvBreathingButton> breathing = std::make_unique<QvBreathingButton>();
    std::unique_ptr<QvFlashingView> flashing = std::make_unique<QvFlashingView>();
    std::unique_ptr<QvAnimatingTextView> text = std::make_unique<QvAnimatingTextView>();
};

TEST_F(QvPulsingLayerTest, EachBreathingTickReversesTheFadeThePreviousOneStarted)
{
    breathing->resize(66, 17);
    breathing->initializeBreathing(picture("QvGalleryBreathing"));
    QvPictureLayer *layer = breathing->breathingLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->objectName(), QStringLiteral("BreathingButtonLayer"));
    EXPECT_FALSE(layer->isAttached());
    EXPECT_FALSE(layer->contents().isNull());

    breathing->startBreathing();
    EXPECT_TRUE(layer->isAttached());
    EXPECT_EQ(layer->opacity(), 0.0);
    step(10ms);
    EXPECT_EQ(layer->opacity(), 1.0); // the model value at once
    step(250ms);
    EXPECT_NEAR(layer->presentedOpacity(), 0.25, 0.03); // a 1.0-s fade
    step(250ms); // the next tick, half-way through the fade
    EXPECT_EQ(layer->opacity(), 0.0);
    EXPECT_NEAR(layer->presentedOpacity(), 0.5, 0.03);
    step(250ms);
    EXPECT_NEAR(layer->presentedOpacity(), 0.375, 0.03); // back down from where it stood
    std::vector<double> models;
    for (int tick = 0; tick < 4; ++tick) {
        step(tick == 0 ? 250ms : 500ms);
        models.push_back(layer->opacity());
    }
    EXPECT_EQ(models, (std::vector<double> {1, 0, 1, 0}));
    // The image lies over the button in a grab.
    EXPECT_GT(QvSkinPixels::count(QvSkinPixels::grab(*breathing), QvSkinFixtures::colorOf("QvGalleryBreathing"), {}, 130), 0);
}

TEST_F(QvPulsingLayerTest, StoppingTakesTheImageOffAndStartingAgainBeginsFromOpacityZero)
{
    breathing->initializeBreathing(picture("QvGalleryBreathing"));
    QvPictureLayer *layer = breathing->breathingLayer();
    breathing->startBreathing();
    step(10ms);
    step(300ms);
    breathing->stopBreathing();
    EXPECT_FALSE(layer->isAttached());
    EXPECT_FALSE(breathing->isBreathing());
    const double stopped = layer->opacity();
    step(1000ms);
    EXPECT_EQ(layer->opacity(), stopped); // no more ticks

    breathing->startBreathing();
    EXPECT_TRUE(layer->isAttached());
    EXPECT_EQ(layer->presentedOpacity(), 0.0);
    step(10ms);
    EXPECT_EQ(layer->opacity(), 1.0);

    // Without an image, breathing runs and draws nothing over the button.
    QvBreathingButton plain;
    plain.initializeBreathing(resources() + QStringLiteral("/missing.png"));
    plain.startBreathing();
    step(10ms);
    EXPECT_TRUE(plain.breathingLayer()->contents().isNull());
    plain.stopBreathing();
}

TEST_F(QvPulsingLayerTest, TheFlashingViewFadesForAWholePeriodEachWayOnOneWorker)
{
    flashing->resize(16, 16);
    flashing->initializeFlashing(picture("QvGalleryFlashing"), 0.6f);
    QvPictureLayer *layer = flashing->flashingLayer();
    EXPECT_EQ(layer->objectName(), QStringLiteral("FlashingLayer"));
    flashing->startFlashing();
    flashing->startFlashing(); // already flashing: nothing
    EXPECT_EQ(flashing->workersStarted(), 1);
    EXPECT_TRUE(layer->isAttached());
    EXPECT_EQ(layer->opacity(), 0.0);

    step(10ms);
    EXPECT_EQ(layer->opacity(), 1.0);
    step(300ms);
    EXPECT_NEAR(layer->presentedOpacity(), 0.5, 0.03);
    step(300ms); // the fade in is over as the next tick starts the fade out
    EXPECT_EQ(layer->opacity(), 0.0);
    step(300ms);
    EXPECT_NEAR(layer->presentedOpacity(), 0.5, 0.03);
    step(300ms);
    EXPECT_EQ(layer->opacity(), 1.0);
    EXPECT_NEAR(layer->presentedOpacity(), 0.0, 0.03);
    EXPECT_EQ(flashing->workersStarted(), 1);
}

TEST_F(QvPulsingLayerTest, StartStopStartFlashesAgainOnANewWorker)
{
    flashing->initializeFlashing(picture("QvGalleryFlashing"), 0.6f);
    QvPictureLayer *layer = flashing->flashingLayer();
    flashing->startFlashing();
    step(10ms);
    flashing->stopFlashing();
    EXPECT_FALSE(layer->isAttached());
    EXPECT_FALSE(flashing->isFlashing());
    step(600ms);
    step(600ms);
    EXPECT_EQ(layer->opacity(), 1.0); // no tick since the stop

    flashing->startFlashing();
    EXPECT_EQ(flashing->workersStarted(), 2);
    EXPECT_TRUE(layer->isAttached());
    EXPECT_EQ(layer->opacity(), 0.0);
    step(10ms);
    EXPECT_EQ(layer->opacity(), 1.0);
    step(600ms);
    EXPECT_EQ(layer->opacity(), 0.0);
}

TEST_F(QvPulsingLayerTest, TheTextsCycleWithTheLastOneHeldForAnExtraPeriod)
{
    text->resize(200, 30);
    text->initializeViewWithTextArray({}, 1.0f, 14); // nothing happens
    EXPECT_FALSE(text->hasTextLayer());
    text->initializeViewWithTextArray({"first", "second", "third"}, 1.0f, 14);
    EXPECT_TRUE(text->isHidden());
    EXPECT_EQ(text->font(), *QvFont::getDefaultMediumFont(14));

    text->startAnimation();
    EXPECT_FALSE(text->isHidden());
    std::vector<QString> log;
    step(10ms);
    log.push_back(text->string());
    for (int tick = 0; tick < 4; ++tick) {
        step(1000ms);
        log.push_back(text->string());
    }
    EXPECT_EQ(log, (std::vector<QString> {"first", "second", "third", "third", "first"}));
    const QImage grab = QvSkinPixels::grab(*text);
    EXPECT_GT(QvSkinPixels::count(grab, QColor(125, 125, 125), QRect(0, 0, 40, 30), 30), 5); // grey, from the left

    text->startAnimation(); // already cycling: nothing
    EXPECT_EQ(text->workersStarted(), 1);
    text->stopAnimation();
    EXPECT_TRUE(text->isHidden());
    step(3000ms);
    EXPECT_EQ(text->string(), QStringLiteral("first"));
}

TEST_F(QvPulsingLayerTest, DestroyingRunningViewsDropsWhatTheirWorkersPosted)
{
    breathing->initializeBreathing(picture("QvGalleryBreathing"));
    flashing->initializeFlashing(picture("QvGalleryFlashing"), 0.6f);
    text->initializeViewWithTextArray({"a", "b"}, 0.5f, 12);
    breathing->startBreathing();
    flashing->startFlashing();
    text->startAnimation();
    step(10ms);
    // The next ticks are handed to the main queue; the views go before they run.
    _clock.advance(600ms);
    qv::MainQueueTimer::waitUntilIdle();
    flashing->waitUntilIdle();
    text->waitUntilIdle();
    forgetWorkers();
    breathing.reset();
    flashing.reset();
    text.reset();
    settle();
    step(2000ms);
}

TEST(QvPulsingLayerRegistryTest, TheRegistryMakesEachAnimation)
{
    for (const char *name : {"QvBreathingButton", "QvFlashingView", "QvAnimatingTextView", "QvTurnTableView",
                             "QvTurnTableWithThreeView"})
        EXPECT_NE(QvSkinToolkit::create(QString::fromLatin1(name)), nullptr) << name;
}

} // namespace
} // namespace QvPulsingLayerTests
