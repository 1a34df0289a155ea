#pragma once
// The service controller that reads and writes the account's macros: each request runs with its own state and
// ends in one reply. Owned by the client's dispatcher; request methods from any thread.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceController.h"

namespace qv::sdk {

using QvMacrosControllerDelegate = QvControllerDelegate;

class QvMacroController : public QvServiceController
{
public:
    using QvServiceController::QvServiceController;

    void getMacrosWithDict(const QVariantMap &request);
    void createMacrosWithDict(const QVariantMap &request);
    void updateMacrosWithDict(const QVariantMap &request);
    void deleteMacrosWithDict(const QVariantMap &request);
};

} // namespace qv::sdk
