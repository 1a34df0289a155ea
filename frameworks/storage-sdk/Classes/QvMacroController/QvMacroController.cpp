#include "frameworks/storage-sdk/Classes/QvMacroController/QvMacroController.h"

namespace qv::sdk {

void QvMacroController::getMacrosWithDict(const QVariantMap &request)
{
    startRequest(9, 0, request);
}

void QvMacroController::createMacrosWithDict(const QVariantMap &request)
{
    startRequest(10, 0, request);
}

void QvMacroController::updateMacrosWithDict(const QVariantMap &request)
{
    startRequest(11, 0, request);
}

void QvMacroController::deleteMacrosWithDict(const QVariantMap &request)
{
    startRequest(12, 0, request);
}

} // namespace qv::sdk
