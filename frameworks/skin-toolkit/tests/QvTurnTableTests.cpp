// The turn tables: frames played forward and backward one per tick on a
// worker, the fade at the end of a turn, turns reversed mid-way, the three
// views of one sequence, and a view destroyed mid-turn.
#include "frameworks/skin-toolkit/Classes/View/QvTurnTableView.h"
#include "frameworks/skin-toolkit/Classes/View/QvTurnTableWithThreeView.h"
#include "frameworks/skin-toolkit/tests/QvAnimationTestSupport.h"

#include <memory>

namespace QvTurnTableTests {
namespace {

constexpr float kPeriod = 0.05f;

class QvTurnTableTest : public QvAnimationTest
{
protected:
    void SetUp() override
    {
        QvAnimationTest::SetUp();
        watchWorker([this] {
            if (forward)
                forward->waitUntilIdle();
            if (three)
                three->waitUntilIdle();
        });
    }

    void TearDown() override
    {
        forgetWorkers();
        forward.reset();
        three.reset();
        QvAnimationTest::TearDown();
    }

    // Ticks until the turn has ended, logging the frame shown at each tick
    // (-1 where the turn ended); at most the given number of ticks.
    std::vector<int> ticks(QvTurnTableBase &view, int most, bool firstTick = true)
    {
        std::vector<int> log;
        for (int tick = 0; tick < most && view.isAnimating(); ++tick) {
            step(tick == 0 && firstTick ? 10ms : 50ms);
            view.waitUntilIdle(); // a view the fixture does not watch
            settle();
            log.push_back(view.isAnimating() ? frameOf(view.currentPicture()) : -1);
        }
        return log;
    }

    static std::vector<int> range(int from, int to) // inclusive, either way
    {
        std::vector<int> frames;
        for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1)
            frames.push_back(i);
        return frames;
    }

    static std::vector<int> withEnd(std::vector<int> frames)
    {
        frames.push_back(-1);
        return frames;
    }

    std::unique_ptr<QvTurnTableView> forward = std::make_unique<QvTurnTableView>();
    std::unique_ptr<QvTurnTableWithThreeView> three = std::make_unique<QvTurnTableWithThreeView>();
};

TEST_F(QvTurnTableTest, AForwardTurnShowsEveryFrameEndsAtTheEleventhTickAndFadesOut)
{
    forward->resize(40, 40);
    forward->initializeViewWithImagePath(writeFrames(10), QStringLiteral("load"), kPeriod);
    EXPECT_TRUE(forward->isHidden());
    EXPECT_EQ(forward->layerName(), QStringLiteral("QvTurnTableLayer"));

    forward->animateForward();
    EXPECT_FALSE(forward->isHidden());
    EXPECT_TRUE(forward->isAnimating());
    EXPECT_EQ(ticks(*forward, 20), withEnd(range(0, 9))); // ten frames, the eleventh tick ends
    EXPECT_EQ(frameOf(QvSkinPixels::grab(*forward)), 9);

    // The end fades over 0.5 s; then the view is hidden and its picture gone.
    step(250ms);
    EXPECT_NEAR(forward->presentedOpacity(), 0.5, 0.05);
    EXPECT_FALSE(forward->isHidden());
    step(250ms);
    EXPECT_TRUE(forward->isHidden());
    EXPECT_TRUE(forward->currentPicture().isNull());
    EXPECT_DOUBLE_EQ(forward->presentedOpacity(), 1.0);
}

TEST_F(QvTurnTableTest, ABackwardTurnShowsTheFramesDownToTheSecond)
{
    forward->initializeViewWithImagePath(writeFrames(10), QStringLiteral("load"), kPeriod);
    forward->animateBackward();
    EXPECT_EQ(ticks(*forward, 20), withEnd(range(9, 1))); // ends at the tenth tick
}

TEST_F(QvTurnTableTest, TurningBackDuringATurnReversesAtTheCurrentFrameOnTheSameWorker)
{
    forward->initializeViewWithImagePath(writeFrames(10), QStringLiteral("load"), kPeriod);
    forward->animateForward();
    EXPECT_EQ(ticks(*forward, 5), range(0, 4));
    forward->animateBackward();
    EXPECT_FALSE(forward->isAnimatingForward());
    EXPECT_EQ(ticks(*forward, 20, false), withEnd(range(5, 1)));
    EXPECT_EQ(forward->workersStarted(), 1);

    // A turn from idle runs on a new worker and starts from its own end.
    step(500ms);
    forward->animateForward();
    EXPECT_EQ(ticks(*forward, 2), range(0, 1));
    EXPECT_EQ(forward->workersStarted(), 2);
}

TEST_F(QvTurnTableTest, TheThreeViewPlayerTurnsRightThenToTheCentreThenLeft)
{
    three->initializeViewWithImagePath(writeFrames(21), 10, QStringLiteral("load"), kPeriod);
    EXPECT_EQ(three->animationDirection(), QvTurnTableWithThreeView::Center);

    three->animateToRightView();
    EXPECT_EQ(ticks(*three, 30), withEnd(range(10, 19)));
    step(500ms);
    three->animateToCenterView();
    EXPECT_EQ(ticks(*three, 30), withEnd(range(20, 11)));
    step(500ms);
    three->animateToLeftView();
    EXPECT_EQ(ticks(*three, 30), withEnd(range(10, 1)));
}

TEST_F(QvTurnTableTest, TheThreeViewPlayerTurnsBackMidWayAndStopsWhereTheFramesEnd)
{
    three->initializeViewWithImagePath(writeFrames(21), 10, QStringLiteral("load"), kPeriod);
    three->animateToRightView();
    EXPECT_EQ(ticks(*three, 3), range(10, 12));
    three->animateToCenterView(); // back toward the centre from where it is
    EXPECT_EQ(ticks(*three, 30, false), withEnd(range(13, 11)));

    // A centre beyond the last frame: from the left, every frame, then the end.
    auto beyond = std::make_unique<QvTurnTableWithThreeView>();
    beyond->initializeViewWithImagePath(writeFrames(21), 30, QStringLiteral("load"), kPeriod);
    beyond->animateToLeftView();
    EXPECT_EQ(ticks(*beyond, 40), std::vector<int> {-1}); // from the centre index, which has no frame
    step(500ms);
    beyond->animateToCenterView();
    EXPECT_EQ(ticks(*beyond, 40), withEnd(range(0, 20)));
    beyond.reset();
}

TEST_F(QvTurnTableTest, WithoutFramesATurnShowsTheViewAndEndsAtTheFirstTick)
{
    forward->initializeViewWithImagePath(resources() + QStringLiteral("/missing"), QStringLiteral("load"), kPeriod);
    forward->animateForward();
    EXPECT_FALSE(forward->isHidden());
    EXPECT_EQ(ticks(*forward, 5), std::vector<int> {-1});
    step(500ms);
    EXPECT_TRUE(forward->isHidden());
}

TEST_F(QvTurnTableTest, StoppingKeepsTheViewAndDestroyingAViewMidTurnIsClean)
{
    forward->initializeViewWithImagePath(writeFrames(10), QStringLiteral("load"), kPeriod);
    forward->animateForward();
    ticks(*forward, 3);
    forward->stopActivityAnimation();
    EXPECT_FALSE(forward->isAnimating());
    step(200ms);
    EXPECT_FALSE(forward->isHidden());
    EXPECT_EQ(frameOf(forward->currentPicture()), 2);

    three->initializeViewWithImagePath(writeFrames(21), 10, QStringLiteral("load"), kPeriod);
    three->animateToRightView();
    ticks(*three, 2);
    // One more tick is handed over, then the view goes: nothing may run on it.
    _clock.advance(50ms);
    three->waitUntilIdle();
    three.reset();
    settle();
    step(200ms);
}

TEST(QvTurnTableSortTest, SortsByTheKeyCaseInsensitivelyEitherWay)
{
    QList<QVariantMap> array {{{"name", "beta"}}, {{"name", "Alpha"}}, {{"name", "gamma"}}, {{"name", "ALPHA2"}}};
    QvTurnTableBase::sortArray(array, QStringLiteral("name"), true);
    QStringList names;
    for (const QVariantMap &entry : array)
        names.append(entry.value("name").toString());
    EXPECT_EQ(names, (QStringList {"Alpha", "ALPHA2", "beta", "gamma"}));
    QvTurnTableBase::sortArray(array, QStringLiteral("name"), false);
    EXPECT_EQ(array.first().value("name").toString(), QStringLiteral("gamma"));
    QList<QVariantMap> one {{{"name", "x"}}};
    QvTurnTableBase::sortArray(one, QStringLiteral("name"), true);
    EXPECT_EQ(one.size(), 1);
}

} // namespace
} // namespace QvTurnTableTests
