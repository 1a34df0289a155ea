#include "apps/updater/Services/QvUserService.h"

#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/Services/QvCloudStatus.h"
#include "platform/foundation/UserDefaults.h"

namespace qv::updater {

namespace {
const QString kID = QStringLiteral("ID");
const QString kPassword1 = QStringLiteral("Password1");
const QString kPassword2 = QStringLiteral("Password2");
const QString kRegistrationStatus = QStringLiteral("Registration-Status");
} // namespace

QVariantMap QvUserService::createDictionaryForSDK(const QVariantMap &input) const
{
    const qv::UserDefaults defaults{QLatin1String(constants::kDefaultsDomain)};
    const QString offlineID = defaults.value(QLatin1String(constants::kOfflineAccountIDKey)).toString();
    const QString offlinePassword = defaults.value(QLatin1String(constants::kOfflineAccountPasswordKey)).toString();
    const auto field = [&input](const QString &key, const QString &fallback) {
        return input.contains(key) ? input.value(key).toString() : fallback;
    };
    return {{kID, field(kID, offlineID)},
            {kPassword1, field(kPassword1, offlinePassword)},
            {kPassword2, field(kPassword2, offlinePassword)}};
}

void QvUserService::createNewUser(const QVariantMap &input)
{
    const QVariantMap request = createDictionaryForSDK(input);
    _currentUser = input.value(kID).toString();
    _currentPass = input.value(kPassword1).toString();
    for (const QVariant &value : request) {
        if (value.toString().isEmpty()) {
            _delegate->postGeneralError(1, {{QLatin1String(constants::kCommandKey), 0},
                                            {QLatin1String(constants::kReturnStatusKey), -1},
                                            {QLatin1String(constants::kMessageKey), QStringLiteral("SIGNUP INCOMPLETE")}});
            return;
        }
    }
    _delegate->createUserUsingSDK(request);
}

void QvUserService::updateUserInfo(const QVariantMap &input)
{
    _delegate->updateUserUsingSDK(input);
}

void QvUserService::createNewUserReply(const QVariantMap &reply)
{
    const QString message = QLatin1String(constants::kMessageKey);
    if (reply.contains(kRegistrationStatus) && reply.contains(QStringLiteral("Message"))
        && reply.value(kRegistrationStatus).toString() == QLatin1String("1")) {
        _delegate->createUserCoreData({{QLatin1String(constants::kCommandKey), 0},
                                       {QLatin1String(constants::kReturnStatusKey), 1},
                                       {message, reply.value(QStringLiteral("Message"))},
                                       {QStringLiteral("Name"), _currentUser},
                                       {QStringLiteral("Password"), _currentPass}});
        return;
    }
    _delegate->postGeneralError(1, {{QLatin1String(constants::kCommandKey), 0},
                                    {QLatin1String(constants::kReturnStatusKey), -1},
                                    {message, reply.value(kRegistrationStatus).toString()}});
}

} // namespace qv::updater
