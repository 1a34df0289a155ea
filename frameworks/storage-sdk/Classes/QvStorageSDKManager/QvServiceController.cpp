#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceController.h"

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvMainThreadHandOff.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvCloudKeys.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace qv::sdk {

QvServiceController::QvServiceController(std::shared_ptr<QvMainThreadHandOff> handOff)
    : mHandOff(std::move(handOff))
{
}

QvServiceController::~QvServiceController() = default;

void QvServiceController::addToOperationQueue(QvControllerDelegate::Job job)
{
    if (mDelegate)
        mDelegate->addOperationToQueue(std::move(job));
}

void QvServiceController::doneParsingWithData(const QVariantMap &reply, const QvServiceRequest *wrapper)
{
    const QString name = QLatin1String(notificationFor(reply));
    // The request is let go first and nothing of this controller is touched
    // after the post: a delegate may destroy the whole client in its reply.
    std::shared_ptr<QvServiceRequest> released;
    {
        const std::lock_guard lock(mMutex);
        const auto found = std::find_if(mArrayOfWrappers.begin(), mArrayOfWrappers.end(),
                                        [wrapper](const auto &kept) { return kept.get() == wrapper; });
        if (found != mArrayOfWrappers.end()) {
            released = std::move(*found);
            mArrayOfWrappers.erase(found);
        }
    }
    const std::shared_ptr<QvMainThreadHandOff> handOff = mHandOff;
    handOff->run([name, reply] { NotificationCenter::defaultCenter().post(name, {}, reply); });
}

std::size_t QvServiceController::runningRequestCount() const
{
    const std::lock_guard lock(mMutex);
    return mArrayOfWrappers.size();
}

bool QvServiceController::isClosing() const
{
    return mHandOff->isClosed();
}

const char *QvServiceController::notificationFor(const QVariantMap &) const
{
    return keys::kReplyNotification;
}

void QvServiceController::keep(std::shared_ptr<QvServiceRequest> wrapper, const QVariantMap &request)
{
    {
        const std::lock_guard lock(mMutex);
        mArrayOfWrappers.push_back(wrapper);
    }
    wrapper->send(request);
}

} // namespace qv::sdk
