#include "frameworks/storage-sdk/Classes/QvUpdateUserController/QvUpdateUserRequest.h"

#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyStatus.h"

namespace qv::sdk {

namespace {

constexpr int kAccountUpdate = 3;
const QString kGetUserStatus = QStringLiteral("GetUser-Status");

} // namespace

void QvUpdateUserRequest::parseUpdateUserData()
{
    // "Operation", "UpdateUser-Status" and "Message" (update) or
    // "GetUser-Status" (details) come from the common reading.
    if (operation().operation == kAccountUpdate) {
        if (const auto errorNumber = QvReplyStatus::plainStatus(mWebDataDict))
            mParsedDataDict.insert(kGetUserStatus, *errorNumber);
        return;
    }
    QVariantMap contents;
    for (const char *field : kAccountFields) {
        const QString name = QLatin1String(field);
        contents.insert(name, QvReplyStatus::textAtPath(mWebDataDict, {QStringLiteral("COP"), QStringLiteral("User"), name})
                                  .value_or(QString(u""_qs)));
    }
    mParsedDataDict.insert(QStringLiteral("Contents"), contents);
}

} // namespace qv::sdk
