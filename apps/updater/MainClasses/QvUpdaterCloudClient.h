#pragma once
// The cloud client as the main controller uses it: one request by its code,
// each answered later by one reply at the delegate. The program's is the
// storage client's facade; tests record the requests. Main thread.
#include "frameworks/storage-sdk/Classes/Interface/QvPelluxStorageControllerDelegate.h"

#include <QVariantMap>

#include <memory>

namespace qv::updater {

class QvUpdaterCloudClient
{
public:
    virtual ~QvUpdaterCloudClient() = default;
    virtual void SetDelegate(qv::sdk::QvPelluxStorageControllerDelegate *delegate) = 0;
    // Operation 4 takes its sub-code (100 to 104).
    virtual void sendRequest(const QVariantMap &request, int operation, int subCode = 0) = 0;

    // The storage client's facade.
    [[nodiscard]] static std::unique_ptr<QvUpdaterCloudClient> storageClient();
    // The same for a migration client, which hears the replies of requests
    // marked "ForMigration".
    [[nodiscard]] static std::unique_ptr<QvUpdaterCloudClient> migrationClient();
};

} // namespace qv::updater
