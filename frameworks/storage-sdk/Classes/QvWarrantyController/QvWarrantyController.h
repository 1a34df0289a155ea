#pragma once
// The service controller that registers products and reads and removes their registrations: each request runs
// with its own state and ends in one reply. Owned by the client's dispatcher; request methods from any thread.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceController.h"

namespace qv::sdk {

using QvWarrantyControllerDelegate = QvControllerDelegate;

class QvWarrantyController : public QvServiceController
{
public:
    using QvServiceController::QvServiceController;

    void sendWarrantyWithInfo(const QVariantMap &request);
    void getWarrantyInfoWithDict(const QVariantMap &request);
    void removeWarrantyInfoWithDict(const QVariantMap &request);
    void getThisDeviceWarrantyInfo(const QVariantMap &request);
};

} // namespace qv::sdk
