// The frame-sequence spinner: the name order of its frames, the folder
// listing, the frame log on a manual clock, restarts and stops, and the flat
// fallback without frames.
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvFrameFolder.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvAnimationTestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <thread>

namespace QvCircularProgressViewTests {
namespace {

TEST(QvFrameOrderTest, TheValueIsTheIntegerAfterTheFirstUnderscore)
{
    const struct
    {
        const char *name;
        int value;
    } cases[] = {
        {"load_12.png", 12},
        {"load_2.png", 2},
        {"load_ 7x.png", 7},    // leading space skipped, digits up to the first other character
        {"load_-3.png", -3},
        {"load_+4_9.png", 4},   // only up to the next "_"
        {"load_.png", 0},
        {"load.png", 0},        // no "_"
        {"README", 0},
        {"a_99999999999.png", 2147483647}, // saturates
        {"a_-99999999999.png", -2147483647 - 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(myValue(QString::fromLatin1(c.name)), c.value) << c.name;
    EXPECT_EQ(qvCompare("load_2.png", "load_10.png"), -1);
    EXPECT_EQ(qvCompare("load_10.png", "load_2.png"), 1);
    EXPECT_EQ(qvCompare("load.png", "README"), 0);
}

class QvFrameFolderTest : public QvAnimationTest
{
};

TEST_F(QvFrameFolderTest, KeepsThePrefixedNamesInNumericOrderAndIgnoresTheRest)
{
    const QString folder = writeFrames(12);
    for (const char *other : {"README", "Info.plist", "other_1.png"}) {
        QFile file(folder + u'/' + QLatin1String(other));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const std::optional<QStringList> paths = QvFrameFolder::framePaths(folder, QStringLiteral("load"));
    ASSERT_TRUE(paths);
    QStringList names;
    for (const QString &path : *paths)
        names.append(QFileInfo(path).fileName());
    QStringList expected;
    for (int i = 1; i <= 12; ++i)
        expected.append(QStringLiteral("load_%1.png").arg(i));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(paths->first(), folder + QStringLiteral("/load_1.png"));

    EXPECT_FALSE(QvFrameFolder::framePaths(QString(), QStringLiteral("load")));
    EXPECT_FALSE(QvFrameFolder::framePaths(folder, QString()));
    EXPECT_EQ(QvFrameFolder::framePaths(folder + QStringLiteral("/missing"), QStringLiteral("load")), QStringList());
}

class QvCircularProgressViewTest : public QvAnimationTest
{
protected:
    // The frame on screen, read from a grab, or -1.
    int frameOnScreen()
    {
        return frameOf(QvSkinPixels::grab(view));
    }

    QvCircularProgressView view;
};

TEST_F(QvCircularProgressViewTest, PlaysTheFramesInNumericOrderWithOneStillPeriodAtTheEndOfEachCycle)
{
    view.resize(32, 32);
    const QString folder = writeFrames(10);
    for (const char *other : {"README", "Info.plist"}) {
        QFile file(folder + u'/' + QLatin1String(other));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    view.initializeViewWithImagePath(folder, QStringLiteral("load"), 0.06f);
    EXPECT_EQ(view.frameCount(), 10);
    EXPECT_TRUE(view.isHidden());
    EXPECT_EQ(view.layerName(), QStringLiteral("QvCircularProgressIndicatorLayer"));

    view.startAnimation();
    EXPECT_FALSE(view.isHidden());
    EXPECT_FALSE(view.isStop());
    step(9ms);
    EXPECT_EQ(frameOnScreen(), -1);
    step(1ms); // 0.01 s after the start
    std::vector<int> log {frameOnScreen()};
    for (int tick = 0; tick < 12; ++tick) {
        step(60ms);
        log.push_back(frameOnScreen());
    }
    // Frames 1 to 10, the tenth once more (the still period), then 1 and 2.
    EXPECT_EQ(log, (std::vector<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 0, 1}));
}

TEST_F(QvCircularProgressViewTest, StartingTwiceLeavesOneTimerThatStartsAgainAtTheFirstFrame)
{
    view.resize(32, 32);
    view.initializeViewWithImagePath(writeFrames(10), QStringLiteral("load"), 0.06f);
    view.startAnimation();
    step(10ms);
    step(60ms);
    step(60ms);
    ASSERT_EQ(frameOnScreen(), 2);

    view.startAnimation();
    step(10ms);
    EXPECT_EQ(frameOnScreen(), 0);
    std::vector<int> log;
    for (int tick = 0; tick < 3; ++tick) {
        step(60ms);
        log.push_back(frameOnScreen());
    }
    EXPECT_EQ(log, (std::vector<int> {1, 2, 3})); // one step per period: a single timer

    view.stopAnimation();
    EXPECT_TRUE(view.isHidden());
    EXPECT_TRUE(view.isStop());
    EXPECT_FALSE(view.isAnimating());
    step(300ms);
    EXPECT_EQ(frameOf(view.currentPicture()), 3);
}

TEST_F(QvCircularProgressViewTest, WithoutFramesTheFlatArcMovesOnEachTickAndNothingFails)
{
    view.resize(32, 32);
    view.initializeViewWithImagePath(resources() + QStringLiteral("/no-such-folder"), QStringLiteral("load"), 0.07f);
    EXPECT_EQ(view.frameCount(), 0);
    view.startAnimation();
    step(10ms);
    EXPECT_EQ(view.fallbackStep(), 1);
    const QImage first = QvSkinPixels::grab(view);
    EXPECT_GT(QvSkinPixels::count(first, QvSkinColors::panelOutline(), {}, 40), 10); // a grey arc
    step(70ms);
    step(70ms);
    EXPECT_EQ(view.fallbackStep(), 3);
    EXPECT_NE(QvSkinPixels::grab(view), first); // it has moved on
    EXPECT_TRUE(view.currentPicture().isNull());
}

TEST_F(QvCircularProgressViewTest, EmptyArgumentsChangeNothingAndAnUninitialisedViewOnlyShowsItself)
{
    view.show();
    view.initializeViewWithImagePath(QString(), QStringLiteral("load"), 0.07f);
    view.initializeViewWithImagePath(writeFrames(3), QString(), 0.07f);
    EXPECT_FALSE(view.isHidden()); // left as it was
    EXPECT_TRUE(view.layerName().isEmpty());
    EXPECT_EQ(view.repeatTimeInterval(), 0.0f);

    view.startAnimation(); // no period: no timer that would spin
    EXPECT_FALSE(view.isHidden());
    EXPECT_FALSE(view.isAnimating());
    step(100ms);
    EXPECT_EQ(view.fallbackStep(), 0);

    QvCircularProgressView never;
    never.stopAnimation(); // only hides
    EXPECT_TRUE(never.isHidden());
    EXPECT_TRUE(never.isStop());
}

TEST_F(QvCircularProgressViewTest, ADrivingThreadTicksUntilTheViewIsStopped)
{
    view.resize(32, 32);
    view.initializeViewWithImagePath(writeFrames(4), QStringLiteral("load"), 0.07f);
    std::thread driver([this] { view.startAnimateTimer(); });
    // The thread is waiting on the clock; each step lets one tick through.
    for (int i = 0; i < 50 && frameOf(view.currentPicture()) != 0; ++i) {
        step(10ms);
        std::this_thread::sleep_for(5ms);
        settle();
    }
    EXPECT_EQ(frameOf(view.currentPicture()), 0);
    view.stopAnimation();
    driver.join();
    EXPECT_TRUE(view.isStop());
}

TEST_F(QvCircularProgressViewTest, DestroyingARunningSpinnerDropsTheFrameItHasPosted)
{
    auto running = std::make_unique<QvCircularProgressView>();
    running->initializeViewWithImagePath(writeFrames(3), QStringLiteral("load"), 0.07f);
    running->startAnimation();
    step(10ms);
    _clock.advance(70ms);
    qv::MainQueueTimer::waitUntilIdle(); // the tick is handed over, not yet run
    running->animateTimer();             // and a frame posted to the main queue
    running.reset();
    settle();
    step(500ms);
}

TEST(QvCircularProgressViewRegistryTest, TheRegistryMakesTheSpinner)
{
    EXPECT_NE(QvSkinToolkit::create<QvCircularProgressView>(QStringLiteral("QvCircularProgressView")), nullptr);
}

} // namespace
} // namespace QvCircularProgressViewTests
