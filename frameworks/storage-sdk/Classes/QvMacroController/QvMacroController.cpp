#include "frameworks/storage-sdk/Classes/QvMacroController/QvMacroController.h"

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvListDownloadRequest.h"

namespace qv::sdk {

void QvMacroController::getMacrosWithDict(const QVariantMap &request)
{
    startRequest<QvListDownloadRequest>(9, 0, request);
}

void QvMacroController::createMacrosWithDict(const QVariantMap &request)
{
    startRequest<QvListDownloadRequest>(10, 0, request);
}

void QvMacroController::updateMacrosWithDict(const QVariantMap &request)
{
    startRequest<QvListDownloadRequest>(11, 0, request);
}

void QvMacroController::deleteMacrosWithDict(const QVariantMap &request)
{
    startRequest<QvListDownloadRequest>(12, 0, request);
}

} // namespace qv::sdk
