#include "frameworks/storage-sdk/Classes/QvLoginController/QvLoginControllerWrapper/QvLoginControllerWrapper.h"

#include "frameworks/storage-sdk/Classes/QvUtility/QvCloudKeys.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyStatus.h"
#include "platform/foundation/PropertyList.h"

#include <QFile>

namespace qv::sdk {

namespace {

const QString kUnrecognised = QStringLiteral("-1");

QString withoutLineFeeds(QString text)
{
    return text.remove(u'\n');
}

} // namespace

QStringList QvLoginControllerWrapper::httpErrorCodes()
{
    static const QStringList kTitles = [] {
        QFile file {QString::fromLatin1(kHTTPErrorCodesResource)};
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        QStringList titles;
        for (const QVariant &entry : PropertyList::decode(file.readAll()).toList()) {
            if (entry.typeId() == QMetaType::QString)
                titles.append(entry.toString());
        }
        return titles;
    }();
    return kTitles;
}

void QvLoginControllerWrapper::parseLoginData()
{
    const std::optional<QString> errorNumber = QvReplyStatus::plainStatus(mWebDataDict);
    const std::optional<QString> status =
        errorNumber ? std::optional<QString>(withoutLineFeeds(*errorNumber)) : std::nullopt;
    mParsedDataDict.clear();
    if (QvReplyStatus::isSuccess(status)) {
        const QStringList user {QStringLiteral("COP"), QStringLiteral("User")};
        if (const auto id = QvReplyStatus::textAtPath(mWebDataDict, user + QStringList {QLatin1String(keys::kID)}))
            mParsedDataDict.insert(QLatin1String(keys::kID), withoutLineFeeds(*id));
        if (const auto token = QvReplyStatus::textAtPath(mWebDataDict, user + QStringList {QLatin1String(keys::kToken)}))
            mParsedDataDict.insert(QLatin1String(keys::kToken), withoutLineFeeds(*token));
        mParsedDataDict.insert(QLatin1String(keys::kLoginStatus), *status);
        if (const auto timestamp = QvReplyStatus::textAtPath(
                mWebDataDict, {QStringLiteral("COP"), QStringLiteral("RequestStatus"), QLatin1String(keys::kTimestamp)}))
            mParsedDataDict.insert(QLatin1String(keys::kTimestamp), *timestamp);
    } else {
        mParsedDataDict.insert(QLatin1String(keys::kID), QString(u""_qs));
        mParsedDataDict.insert(QLatin1String(keys::kToken), QString(u""_qs));
        // A failure without an ErrorCode still says that it failed.
        mParsedDataDict.insert(QLatin1String(keys::kLoginStatus),
                               QvReplyStatus::errorCodeStatus(mWebDataDict).value_or(kUnrecognised));
    }
    mParsedDataDict.insert(QLatin1String(keys::kOperation), operation().replyOperation);
}

void QvLoginControllerWrapper::processServerStatusResponse(const QString &replyText)
{
    mParsedDataDict.clear();
    const QString title = QvReplyStatus::getServerErrorResponse(replyText);
    if (httpErrorCodes().contains(title, Qt::CaseSensitive))
        mParsedDataDict.insert(QLatin1String(keys::kServerStatus), title);
    else
        mParsedDataDict.insert(QLatin1String(keys::kLoginStatus), kUnrecognised);
    mParsedDataDict.insert(QLatin1String(keys::kID), QString(u""_qs));
    mParsedDataDict.insert(QLatin1String(keys::kToken), QString(u""_qs));
    mParsedDataDict.insert(QLatin1String(keys::kOperation), operation().replyOperation);
    done();
}

} // namespace qv::sdk
