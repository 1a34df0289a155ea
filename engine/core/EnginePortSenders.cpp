#include "engine/core/EnginePortSenders.h"

#include "platform/foundation/SerialQueue.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

struct Registry
{
    std::mutex lock;
    std::map<QString, std::unique_ptr<qv::SerialQueue>> queues;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

qv::SerialQueue &queueFor(const QString &portName)
{
    Registry &r = registry();
    const std::lock_guard guard(r.lock);
    auto &queue = r.queues[portName];
    if (!queue)
        queue = std::make_unique<qv::SerialQueue>(QStringLiteral("com.quorvikhub.msgport.") + portName);
    return *queue;
}

} // namespace

void EnginePortSenders::sendSerially(const QString &portName, const std::function<void()> &send)
{
    queueFor(portName).sync(send);
}
