#pragma once
// The per-product command queues: one serial queue per product id, created
// at that product's first command and kept for the process. Each queued
// record runs through QvCommandProcessor on its product's worker thread,
// is retried by the attempt rule below, and is announced with a
// CommandReplyNotification posted on that worker. Every call is a class
// call, safe from any thread, also from a reply handler on a worker.
//
// A queued command holds its device weakly: a device destroyed before its
// commands run loses them silently.

#include <QByteArray>
#include <QVariantList>
#include <QtGlobal>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>

class QvDevice;

namespace qv {
class SerialQueue;
}

class QvCommandQueue
{
public:
    static constexpr quint16 kBLEPlatform = 0x3000;
    static constexpr quint16 kPersistentCommands[] = {0x0033, 0x00B3};
    static constexpr int kPersistentAttempts = 10;
    static constexpr std::chrono::milliseconds kPersistentRetryPause {18};

    struct AttemptRule
    {
        int attempts;
        bool persistent; // retries every failure, with a pause after each
    };
    [[nodiscard]] static constexpr AttemptRule attemptRule(quint16 platform, quint16 command, quint8 attempts)
    {
        if (platform == kBLEPlatform) {
            for (const quint16 persistent : kPersistentCommands) {
                if (command == persistent)
                    return {kPersistentAttempts, true};
            }
            return {1, false};
        }
        return {attempts == 0 ? 1 : int(attempts), false};
    }

    // Queues the 520-byte record on the device's product queue. Nothing for
    // a missing device or record; for a detached device the product's
    // pending commands are dropped and so is this record, unannounced.
    static void executeCommandToDevice(QvDevice *device, const QByteArray &data);
    // Drops the product's pending commands; a running one finishes.
    static void resetCommandsForDevice(const QvDevice *device);
    // Blocks until the product's queue is idle (a suspended queue: until its
    // running command ends); at once for a product without a queue or from
    // that queue's own worker.
    static void waitForAllOperationsToFinishedForDevice(quint16 pid);
    // Waits for each listed product's queue to drain, then suspends it; on
    // return none of them runs a command. A resume that comes meanwhile
    // wins. Commands queued meanwhile wait for the resume.
    static void suspendAllOperationsForPids(const QVariantList &pids);
    static void resumeAllOperations();
    static void initQLock();

private:
    QvCommandQueue() = default;
    static QvCommandQueue &shared();
    std::shared_ptr<qv::SerialQueue> queueFor(quint16 pid, bool create);
    void _operation(QvDevice &device, const QByteArray &data);

    std::mutex _tableLock; // the product table; never held while waiting
    std::map<quint16, std::shared_ptr<qv::SerialQueue>> _queues;
    std::mutex _qLock; // serialises suspending and resuming
    quint64 _resumeGeneration = 0;
};
