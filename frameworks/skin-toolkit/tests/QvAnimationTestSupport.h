#pragma once
// Time for the animation tests: a manual clock for the timers and workers,
// and an animation driver on the same clock for the fades. step() moves the
// clock on and lets everything that came due run: the main-thread timers,
// the workers given (their ticks), the steps they posted to the main queue
// and the fades.

#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ClockAnimationDriver.h"
#include "platform/foundation/MainQueueTimer.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <chrono>
#include <functional>
#include <vector>

using namespace std::chrono_literals;

class QvAnimationTest : public QvSkinTest
{
protected:
    void SetUp() override
    {
        QvSkinTest::SetUp();
        _driver.install();
        settle();
    }

    void TearDown() override
    {
        settle();
        _driver.uninstall();
        QvSkinTest::TearDown();
    }

    // Waits for the workers' ticks (a view's waitUntilIdle).
    void watchWorker(std::function<void()> wait) { _workers.push_back(std::move(wait)); }
    // Before a watched view is destroyed.
    void forgetWorkers() { _workers.clear(); }

    // Enough rounds for a tick's chain: the timer's event, the work it posts
    // and the two queued calls with which Qt starts a fade.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            qv::MainQueueTimer::waitUntilIdle();
            for (const auto &wait : _workers)
                wait();
            QCoreApplication::processEvents();
        }
    }

    void step(qv::Clock::Duration by)
    {
        _clock.advance(by);
        settle();
    }

    // A folder of frames "<prefix>_1.png" ... each a solid colour of its own
    // (frame i, counting from 0, is colourOf(i)).
    QString writeFrames(int count, const QString &prefix = QStringLiteral("load"))
    {
        const QString folder = QDir(resources()).filePath(QStringLiteral("frames-%1").arg(++_folders));
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i) {
            QImage frame(8, 8, QImage::Format_ARGB32);
            frame.fill(colourOf(i));
            frame.save(QStringLiteral("%1/%2_%3.png").arg(folder, prefix).arg(i + 1), "PNG");
        }
        return folder;
    }

    static QColor colourOf(int index) { return QColor(10 + index * 7, 200 - index * 5, (index * 37) % 256); }

    // The frame a picture shows, or -1 (none, or not a frame).
    static int frameOf(const QImage &picture)
    {
        if (picture.isNull())
            return -1;
        const QColor shown = picture.pixelColor(0, 0);
        for (int i = 0; i < 64; ++i) {
            if (colourOf(i) == shown)
                return i;
        }
        return -1;
    }

    qv::ManualClock _clock;

private:
    qv::ScopedClock _installed {_clock};
    qv::ClockAnimationDriver _driver;
    std::vector<std::function<void()>> _workers;
    int _folders = 0;
};
