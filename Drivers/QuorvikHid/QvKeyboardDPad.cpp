// The keyboard endpoint's D-pad mode: two arrows held together are a
// diagonal, and a single arrow is held back for 100 ms so that a second
// arrow pressed meanwhile makes the diagonal instead. The timer runs on a
// driver thread of its own and reads the driver clock, so tests move it
// with a manual clock. Lock order: report lock, then D-pad lock.

#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "platform/kernel/IOClock.h"
#include "platform/kernel/IOKernelThread.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace qv {

using namespace kernel;

namespace {

constexpr std::size_t kFirstKeySlot = 2;
constexpr std::int32_t kPageKeyboard = 7;

struct Diagonal
{
    std::uint32_t code;
    std::uint8_t a, b; // arrows, in either order
};
constexpr Diagonal kDiagonalCodes[] = {
    {232, 0x52, 0x50}, // up and left
    {233, 0x4F, 0x52}, // right and up
    {234, 0x50, 0x51}, // left and down
    {235, 0x4F, 0x51}, // right and down
};

constexpr bool IsArrow(std::uint8_t usage)
{
    return usage >= 0x4F && usage <= 0x52;
}

struct Arrows
{
    int count = 0;
    std::size_t slot[2] = {0, 0};
};

Arrows CountArrows(const KbdReport &report)
{
    Arrows arrows;
    for (std::size_t i = kFirstKeySlot; i < report.size(); ++i) {
        if (IsArrow(report[i])) {
            if (arrows.count < 2)
                arrows.slot[arrows.count] = i;
            ++arrows.count;
        }
    }
    return arrows;
}

bool Holds(const KbdReport &report, std::uint8_t usage)
{
    return std::find(report.begin() + kFirstKeySlot, report.end(), usage) != report.end();
}

// The diagonal of the first two arrows of report, 0 when they make none.
std::uint32_t DiagonalOf(const KbdReport &report, std::size_t &slot1, std::size_t &slot2)
{
    const Arrows arrows = CountArrows(report);
    if (arrows.count < 2)
        return 0;
    const std::uint8_t a = report[arrows.slot[0]], b = report[arrows.slot[1]];
    for (const Diagonal &d : kDiagonalCodes) {
        if ((a == d.a && b == d.b) || (a == d.b && b == d.a)) {
            slot1 = arrows.slot[0];
            slot2 = arrows.slot[1];
            return d.code;
        }
    }
    return 0;
}

} // namespace

bool QvKeyboard::GetDPad(const KbdReport &report, const KbdReport &old, std::uint32_t &code, bool &pressed,
                         std::size_t &slot1, std::size_t &slot2)
{
    while (m_dpadPhase < 2) {
        const bool pressPhase = m_dpadPhase == 0;
        ++m_dpadPhase;
        const KbdReport &holder = pressPhase ? report : old;
        const KbdReport &other = pressPhase ? old : report;
        const std::uint32_t diagonal = DiagonalOf(holder, slot1, slot2);
        if (diagonal == 0 || (Holds(other, holder[slot1]) && Holds(other, holder[slot2])))
            continue;
        code = diagonal;
        pressed = pressPhase;
        return true;
    }
    m_dpadPhase = 0;
    return false;
}

void QvKeyboard::ProcessDiagonals(KbdReport &old, KbdReport &report, std::uint32_t &outputModifiers,
                                  std::uint32_t &releasedModifiers, UsageList &pressList, UsageList &releaseList)
{
    m_dpadPhase = 0;
    std::uint32_t code = 0;
    bool pressed = false;
    std::size_t slot1 = 0, slot2 = 0;
    while (GetDPad(report, old, code, pressed, slot1, slot2)) {
        SendRawKey(code, kPageKeyboard, pressed);
        SendHidKey(code, kPageKeyboard, pressed);
        std::uint32_t bits = 0, second = 0, result = code;
        bool split = false;
        const bool passes = ProcessHIDEvent(result, pressed, bits, second, split);
        (pressed ? outputModifiers : releasedModifiers) |= bits;
        if (split)
            continue; // its two arrows go on as ordinary keys
        KbdReport &holder = pressed ? report : old;
        holder[slot1] = 0;
        holder[slot2] = 0;
        if (pressed && passes)
            pressList.push(result);
        else if (!pressed)
            releaseList.push(result);
    }
}

void QvKeyboard::SendUpPosting(const KbdReport &report)
{
    ++m_posting;
    SendUp(MergeReports(report, m_specialKeyReport));
    --m_posting;
}

bool QvKeyboard::PreProcessForDpad(KbdReport old, KbdReport &report)
{
    const Arrows before = CountArrows(old);
    const Arrows now = CountArrows(report);

    auto takeDeferred = [&] {
        if (m_deferred && DpadTimerRunning()) {
            CancelDpadTimer();
            old = m_deferredReport;
            m_deferred = false;
            return true;
        }
        return false;
    };

    if (now.count == 0) {
        if (before.count == 1 && !m_deferred) {
            if (CancelDpadTimer()) {
                // The held-back press goes out before its release.
                const std::size_t slot = before.slot[0];
                KbdReport withoutArrow = old, withArrow = report;
                withoutArrow[slot] = 0;
                withArrow[slot] = old[slot];
                ProcessHidReport(withoutArrow, withArrow);
                SendUpPosting(withArrow);
            }
        } else if (before.count == 1) {
            if (DpadTimerRunning()) {
                CancelDpadTimer();
                old = m_deferredReport;
            }
            m_deferred = false;
        } else {
            CancelDpadTimer();
        }
        return ProcessHidReport(old, report);
    }
    if (now.count == 1 && before.count != 1) {
        StartDpadTimer();
        m_deferred = before.count >= 2;
        if (m_deferred)
            m_deferredReport = old;
        return false;
    }
    if (now.count == 1) {
        // A held-back arrow's press was never sent, so neither is its
        // release when another arrow takes its place.
        if (!takeDeferred() && CancelDpadTimer())
            old[before.slot[0]] = 0;
        return ProcessHidReport(old, report);
    }
    // Two or more arrows.
    if (before.count == 1 && !takeDeferred() && !m_deferred && CancelDpadTimer())
        old[before.slot[0]] = 0;
    CancelDpadTimer();
    return ProcessHidReport(old, report);
}

// --- the timer ------------------------------------------------------------------

bool QvKeyboard::DpadTimerRunning()
{
    IOLockGuard guard(m_dpadLock);
    return m_dpadRunning;
}

bool QvKeyboard::CancelDpadTimer()
{
    IOLockGuard guard(m_dpadLock);
    const bool was = m_dpadRunning;
    if (was) {
        m_dpadRunning = false;
        ++m_dpadGeneration; // the running thread ends without firing
        m_dpadWake.notify_all();
    }
    return was;
}

void QvKeyboard::StartDpadTimer()
{
    IOLockGuard guard(m_dpadLock);
    m_dpadStart = IOUptimeNanoseconds();
    if (m_dpadRunning || m_dpadStopped)
        return; // a new start time is a restart
    const std::uint64_t generation = ++m_dpadGeneration;
    m_dpadRunning = true;
    // free() waits for the thread, so it holds no reference.
    ++m_dpadThreads;
    if (!IOKernelThread::start([this, generation] { RunDpadListener(generation); })) {
        --m_dpadThreads;
        m_dpadRunning = false;
    }
}

void QvKeyboard::StopDpadTimer()
{
    // The timer thread uses this object until it has left its loop.
    std::unique_lock lock(m_dpadLock);
    m_dpadStopped = true;
    m_dpadRunning = false;
    ++m_dpadGeneration;
    m_dpadWake.notify_all();
    m_dpadWake.wait(lock, [this] { return m_dpadThreads == 0; });
}

void QvKeyboard::RunDpadListener(std::uint64_t generation)
{
    std::unique_lock lock(m_dpadLock);
    while (m_dpadGeneration == generation) {
        if (IOUptimeNanoseconds() - m_dpadStart >= kDpadHoldNanoseconds) {
            // Fire under the report lock, taken before the D-pad lock.
            lock.unlock();
            IOLockGuard report(m_reportLock);
            lock.lock();
            if (m_dpadGeneration != generation)
                break;
            if (IOUptimeNanoseconds() - m_dpadStart < kDpadHoldNanoseconds)
                continue; // restarted meanwhile
            m_dpadRunning = false;
            ++m_dpadGeneration;
            lock.unlock();
            FireDpad();
            lock.lock();
            break;
        }
        // The driver clock may be a test's manual clock: look again soon.
        m_dpadWake.wait_for(lock, std::chrono::milliseconds(1));
    }
    --m_dpadThreads;
    m_dpadWake.notify_all();
}

void QvKeyboard::FireDpad()
{
    KbdReport processed = m_currentReport;
    ProcessHidReport(m_previousReport, processed);
    SendUpPosting(MergeReports(MergeReports(m_outputReport, m_specialKeyReport), processed));
}

} // namespace qv
