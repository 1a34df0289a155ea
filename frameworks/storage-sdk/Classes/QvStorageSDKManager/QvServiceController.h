#pragma once
// What every service controller shares: its delegate (the dispatcher), the
// requests it has running, each with its own state until its reply is
// posted, and the posting of replies on the main thread. Request methods
// may be called from any thread; the delegate is set before the first.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvControllerDelegate.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceRequest.h"

#include <QVariantMap>

#include <memory>
#include <mutex>
#include <vector>

namespace qv::sdk {

class QvMainThreadHandOff;

class QvServiceController
{
public:
    explicit QvServiceController(std::shared_ptr<QvMainThreadHandOff> handOff);
    virtual ~QvServiceController();
    QvServiceController(const QvServiceController &) = delete;
    QvServiceController &operator=(const QvServiceController &) = delete;

    void setDelegate(QvControllerDelegate *delegate) { mDelegate = delegate; }
    [[nodiscard]] QvControllerDelegate *delegate() const { return mDelegate; }

    // Passes the job to the dispatcher's parse queue; dropped without one.
    void addToOperationQueue(QvControllerDelegate::Job job);
    // Releases the request and posts its reply on the main thread (the
    // caller keeps the request alive until it returns).
    void doneParsingWithData(const QVariantMap &reply, const QvServiceRequest *wrapper);

    [[nodiscard]] std::size_t runningRequestCount() const;
    // True once the client is going: a long parse job may stop early.
    [[nodiscard]] bool isClosing() const;

protected:
    // Starts a request of the operation with its own state.
    template<typename Wrapper = QvServiceRequest>
    void startRequest(int operation, int subCode, const QVariantMap &request)
    {
        const QvCloudOperations::Operation *entry = QvCloudOperations::find(operation, subCode);
        if (!entry)
            return;
        keep(std::make_shared<Wrapper>(*this, *entry), request);
    }

    // The notification a reply is posted as.
    [[nodiscard]] virtual const char *notificationFor(const QVariantMap &reply) const;

private:
    void keep(std::shared_ptr<QvServiceRequest> wrapper, const QVariantMap &request);

    QvControllerDelegate *mDelegate = nullptr;
    std::shared_ptr<QvMainThreadHandOff> mHandOff;
    mutable std::mutex mMutex;
    std::vector<std::shared_ptr<QvServiceRequest>> mArrayOfWrappers;
};

} // namespace qv::sdk
