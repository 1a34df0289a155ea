#include "engine/devices/QvCommandQueue.h"

#include "engine/devices/CommandRecord.h"
#include "engine/devices/CommandReplyNotification.h"
#include "engine/devices/QvCommandProcessor.h"
#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvDevice.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/SerialQueue.h"

#include <array>
#include <vector>

namespace {

bool retriesAtOnce(int result)
{
    return result == QvCommandResult::transactionMismatch || result == QvCommandResult::deviceFailure;
}

} // namespace

QvCommandQueue &QvCommandQueue::shared()
{
    // Lives for the whole process: workers may still run while statics go.
    static QvCommandQueue *const instance = new QvCommandQueue;
    return *instance;
}

void QvCommandQueue::initQLock()
{
    (void)shared();
}

std::shared_ptr<qv::SerialQueue> QvCommandQueue::queueFor(quint16 pid, bool create)
{
    std::lock_guard guard(_tableLock);
    const auto it = _queues.find(pid);
    if (it != _queues.end())
        return it->second;
    if (!create)
        return nullptr;
    auto queue = std::make_shared<qv::SerialQueue>(QStringLiteral("QvCommandQueue %1").arg(pid));
    _queues.emplace(pid, queue);
    return queue;
}

void QvCommandQueue::executeCommandToDevice(QvDevice *device, const QByteArray &data)
{
    if (!device || data.isEmpty())
        return;
    std::weak_ptr<QvDevice> weak = device->weak_from_this();
    if (weak.expired())
        return;
    QvCommandQueue &self = shared();
    const quint16 pid = device->productID();
    if (!device->isDeviceAttached()) {
        if (const std::shared_ptr<qv::SerialQueue> queue = self.queueFor(pid, false))
            queue->cancelPending();
        return;
    }
    self.queueFor(pid, true)->async([weak = std::move(weak), data] {
        if (const std::shared_ptr<QvDevice> target = weak.lock())
            shared()._operation(*target, data);
    });
}

void QvCommandQueue::resetCommandsForDevice(const QvDevice *device)
{
    if (!device)
        return;
    if (const std::shared_ptr<qv::SerialQueue> queue = shared().queueFor(device->productID(), false))
        queue->cancelPending();
}

void QvCommandQueue::waitForAllOperationsToFinishedForDevice(quint16 pid)
{
    if (const std::shared_ptr<qv::SerialQueue> queue = shared().queueFor(pid, false))
        queue->waitUntilIdle();
}

void QvCommandQueue::suspendAllOperationsForPids(const QVariantList &pids)
{
    initQLock();
    QvCommandQueue &self = shared();
    for (const QVariant &entry : pids) {
        bool ok = false;
        const uint pid = entry.toUInt(&ok);
        if (!ok || pid > 0xFFFF)
            continue;
        const std::shared_ptr<qv::SerialQueue> queue = self.queueFor(quint16(pid), false);
        if (!queue)
            continue;
        quint64 generation = 0;
        {
            std::lock_guard guard(self._qLock);
            generation = self._resumeGeneration;
        }
        // Drained without the lock, so that the commands still running may
        // queue, suspend or resume themselves.
        queue->waitUntilIdle();
        {
            std::lock_guard guard(self._qLock);
            if (generation != self._resumeGeneration)
                continue;
            queue->suspend();
        }
        // A command that started after the drain ends before we return.
        queue->waitUntilIdle();
    }
}

void QvCommandQueue::resumeAllOperations()
{
    initQLock();
    QvCommandQueue &self = shared();
    std::lock_guard guard(self._qLock);
    ++self._resumeGeneration;
    std::vector<std::shared_ptr<qv::SerialQueue>> queues;
    {
        std::lock_guard table(self._tableLock);
        for (const auto &[pid, queue] : self._queues)
            queues.push_back(queue);
    }
    for (const std::shared_ptr<qv::SerialQueue> &queue : queues)
        queue->resume();
}

void QvCommandQueue::_operation(QvDevice &device, const QByteArray &data)
{
    const CommandRecord record = CommandRecord::fromData(data);
    std::array<quint8, CommandRecord::kBufferSize> reply {};
    const AttemptRule rule = attemptRule(record.platform(), record.command(), record.attempts());

    int result = QvCommandResult::success;
    for (int attempt = 1;; ++attempt) {
        result = QvCommandProcessor::executeCommandToDevice(&device, record.platform(), record.commandClass(),
                                                            record.command(), record.parameters().data(),
                                                            reply.data());
        if (result == QvCommandResult::success)
            break;
        if (rule.persistent) {
            qv::Clock::current().sleepFor(kPersistentRetryPause);
            if (attempt < rule.attempts)
                continue;
            break;
        }
        if (retriesAtOnce(result) && attempt < rule.attempts)
            continue;
        break;
    }

    CommandReplyNotification notification;
    notification.name = record.replyName();
    notification.status = result;
    notification.reply = record.replyRecord(result == QvCommandResult::success, reply);
    notification.pid = device.productID();
    notification.post();
    // The reply record carries its bytes; copies the method made for its
    // caller go now.
    QvCommandProcessor::releaseReply(record.platform(), record.commandClass(), record.command(), reply.data());
}
