#pragma once
// The service controller that asks for software and firmware updates, product information and the sync and
// product lists: each request runs with its own state and ends in one reply. Owned by the client's dispatcher;
// request methods from any thread.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceController.h"

namespace qv::sdk {

using QvDeviceInfoControllerDelegate = QvControllerDelegate;

class QvDeviceInfoController : public QvServiceController
{
public:
    using QvServiceController::QvServiceController;

    void getSWUpdatesWithDict(const QVariantMap &request);
    void getFWUpdatesWithDict(const QVariantMap &request);
    void getProductInfoWithDict(const QVariantMap &request);
    void getSyncGetWithDict(const QVariantMap &request);
    void getProductGetWithDict(const QVariantMap &request);
};

} // namespace qv::sdk
