// The account services that the configurator asks for over the channel
// (operations 22 to 29): each becomes one queued cloud post.
#include "Common/QvVendorID.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "platform/foundation/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace qv::updater {

namespace {

const QString kUserInfo = QStringLiteral("userInfo");
const QString kAttachment = QStringLiteral("fileAttachment");
// The configurator's working folder of a report's log archive, made under
// the temporary root with this prefix.
constexpr char kLogsFolder[] = "Velmora_Logs";

} // namespace

void QvUpdaterMainController::enqueuePost(const QVariantMap &request, int postType)
{
    enqueueOperation([this, request, postType] { postDataToPellux(request, postType); });
}

void QvUpdaterMainController::getProductRedemptionCode(const QVariantMap &message)
{
    const bool offline = offlineService() && offlineService()->offlineMode();
    if (!_isOnline || !_isLogin || offline || !message.contains(QStringLiteral("SerialNumber")))
        return;
    enqueuePost({{QStringLiteral("PID"), message.value(QStringLiteral("PID"))},
                 {QStringLiteral("VID"), QvVendorID::value()},
                 {QStringLiteral("SN"), message.value(QStringLiteral("SerialNumber"))},
                 {QStringLiteral("ForAppID"), QStringLiteral("1303")}},
                14);
}

QString QvUpdaterMainController::acceptedFeedbackAttachment(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    if (file.isSymLink() || !file.isFile() || file.suffix() != u"zip")
        return {};
    // Inside a logs working folder of the temporary root, links resolved.
    const QString root = QFileInfo(qv::Paths::temporary()).canonicalFilePath();
    const QString canonical = file.canonicalFilePath();
    if (root.isEmpty() || canonical.isEmpty() || !canonical.startsWith(root + u'/'))
        return {};
    const QString folder = QDir(root).relativeFilePath(QFileInfo(canonical).path()).section(u'/', 0, 0);
    return folder.startsWith(QLatin1String(kLogsFolder)) ? canonical : QString();
}

void QvUpdaterMainController::sendUserFeedbackWithInfo(const QVariantMap &message)
{
    if (message.isEmpty())
        return;
    QVariantMap request = message.value(kUserInfo).toMap();
    if (request.contains(kAttachment)) {
        const QString accepted = acceptedFeedbackAttachment(request.value(kAttachment).toString());
        if (accepted.isEmpty())
            request.remove(kAttachment); // the report goes without it
        else
            request.insert(kAttachment, accepted);
    }
    if (!_userID.isEmpty())
        request.insert(QStringLiteral("quorvik_id"), _userID);
    enqueuePost(request, 15);
}

namespace {

QVariantMap withAccount(QVariantMap request, const QString &id, const QString &token)
{
    if (!id.isEmpty())
        request.insert(QStringLiteral("ID"), id);
    if (!token.isEmpty())
        request.insert(QStringLiteral("Token"), token);
    return request;
}

} // namespace

void QvUpdaterMainController::registerWarrantyInfo(const QVariantMap &message)
{
    if (!message.isEmpty())
        enqueuePost(withAccount(message.value(kUserInfo).toMap(), _userID, _loginToken), 16);
}

void QvUpdaterMainController::getUserInformationFromServer()
{
    if (!_userID.isEmpty() && !_loginToken.isEmpty())
        enqueuePost(withAccount({}, _userID, _loginToken), 17);
}

void QvUpdaterMainController::updateUserInfoToServer(const QVariantMap &message)
{
    if (!_userID.isEmpty() && !_loginToken.isEmpty())
        enqueuePost(withAccount(message.value(kUserInfo).toMap(), _userID, _loginToken), 18);
}

void QvUpdaterMainController::getAllRegisteredDevices(const QVariantMap &message)
{
    if (!message.isEmpty())
        enqueuePost(withAccount({}, _userID, _loginToken), 19);
}

void QvUpdaterMainController::getSpecifiedDeviceRegistrationStatus(const QVariantMap &message)
{
    if (!message.isEmpty())
        enqueuePost(withAccount(message.value(kUserInfo).toMap(), _userID, _loginToken), 20);
}

void QvUpdaterMainController::removeRegisteredDevice(const QVariantMap &message)
{
    if (!message.isEmpty())
        enqueuePost(withAccount(message.value(kUserInfo).toMap(), _userID, _loginToken), 21);
}

void QvUpdaterMainController::notifyUIForRedemptionCode(const QVariantMap &reply)
{
    QVariantMap keys;
    if (reply.contains(QStringLiteral("Code")))
        keys.insert(QStringLiteral("CODE"), reply.value(QStringLiteral("Code")));
    postPelluxUIResponse(12, keys);
}

} // namespace qv::updater
