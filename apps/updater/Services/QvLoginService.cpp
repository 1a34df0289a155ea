#include "apps/updater/Services/QvLoginService.h"

#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/Services/QvCloudStatus.h"

namespace qv::updater {

void QvLoginService::loginUser(const QVariantMap &request)
{
    const QString id = QStringLiteral("ID");
    const QString password = QStringLiteral("Password");
    if (!request.contains(id) || !request.contains(password))
        return;
    _loginUser = request.value(id).toString();
    _delegate->loginUsingSDK({{id, request.value(id)}, {password, request.value(password)}});
}

void QvLoginService::loginUserReply(const QVariantMap &reply)
{
    const QString statusKey = QStringLiteral("Login-Status");
    const bool complete = reply.contains(QStringLiteral("ID")) && reply.contains(statusKey)
                          && reply.contains(QStringLiteral("Token"));
    const QString status = reply.value(statusKey).toString();
    const QString command = QLatin1String(constants::kCommandKey);
    const QString result = QLatin1String(constants::kReturnStatusKey);
    const QString message = QLatin1String(constants::kMessageKey);
    if (complete && QvCloudStatus::isSuccess(reply.value(statusKey))) {
        if (!_loginUser.isEmpty()) {
            _delegate->switchUserCoreData(_loginUser);
            _delegate->postGeneralError(0, {{command, 1}, {result, 1}, {message, status},
                                            {QLatin1String(constants::kDataKey), reply.value(QStringLiteral("User"))}});
        }
        if (_delegate->delegate())
            _delegate->delegate()->hideWindow();
        return;
    }
    QString text = status;
    if (!complete && !reply.contains(statusKey) && reply.contains(QStringLiteral("Server-Status")))
        text = QStringLiteral("4404");
    _delegate->postGeneralError(2, {{command, 1}, {result, -1}, {message, text}});
}

} // namespace qv::updater
