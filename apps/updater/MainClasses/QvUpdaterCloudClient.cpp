#include "apps/updater/MainClasses/QvUpdaterCloudClient.h"

#include "frameworks/storage-sdk/Classes/Interface/QvStorageSDKInterface.h"

namespace qv::updater {

namespace {

class StorageClient final : public QvUpdaterCloudClient
{
public:
    explicit StorageClient(std::unique_ptr<qv::sdk::QvStorageSDKInterface> facade) : _facade(std::move(facade)) {}
    void SetDelegate(qv::sdk::QvPelluxStorageControllerDelegate *delegate) override { _facade->SetDelegate(delegate); }
    void sendRequest(const QVariantMap &request, int operation, int subCode) override
    {
        _facade->sendRequest(request, operation, subCode);
    }

private:
    std::unique_ptr<qv::sdk::QvStorageSDKInterface> _facade;
};

} // namespace

std::unique_ptr<QvUpdaterCloudClient> QvUpdaterCloudClient::storageClient()
{
    return std::make_unique<StorageClient>(qv::sdk::QvStorageSDKInterface::init());
}

std::unique_ptr<QvUpdaterCloudClient> QvUpdaterCloudClient::migrationClient()
{
    return std::make_unique<StorageClient>(qv::sdk::QvStorageSDKInterface::initForMigration());
}

} // namespace qv::updater
