#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyStatus.h"

#include "frameworks/storage-sdk/Classes/QvUtility/ReplyTreeReader.h"

#include <array>

namespace qv::sdk {

namespace {

using Form = QvReplyStatus::StatusForm;
using Rule = QvReplyStatus::MessageRule;
using ServiceStatus = QvReplyStatus::ServiceStatus;

constexpr ServiceStatus kLogin {"Login-Status", Form::ErrorCode, Rule::NotSet};
constexpr ServiceStatus kSignUp {"Registration-Status", Form::ErrorCode, Rule::Always};
constexpr ServiceStatus kUpdateUser {"UpdateUser-Status", Form::ErrorCode, Rule::OnSuccess};
constexpr ServiceStatus kGetUser {"GetUser-Status", Form::Plain, Rule::NotSet};
constexpr ServiceStatus kDeviceInfo {"Device_Info-Status", Form::Plain, Rule::Always};
constexpr ServiceStatus kProfiles {"Profiles-Status", Form::Plain, Rule::Always};
constexpr ServiceStatus kMacros {"Macros-Status", Form::Plain, Rule::Always};
constexpr ServiceStatus kSetting {"Setting-Status", Form::Plain, Rule::Always};
constexpr ServiceStatus kLogout {"Logout-Status", Form::Plain, Rule::Always};
constexpr ServiceStatus kDevicePlugin {"DevicePlugin-Status", Form::Plain, Rule::Always};
constexpr ServiceStatus kFeedback {"SendFeedback-Status", Form::Text, Rule::NotSet};
constexpr ServiceStatus kWarranty {"SendWarranty-Status", Form::Plain, Rule::Always};

// Indexed by operation code - 1.
constexpr std::array<const ServiceStatus *, 27> kServices {
    &kLogin, &kSignUp, &kUpdateUser, &kDeviceInfo,                   // 1-4
    &kProfiles, &kProfiles, &kProfiles, &kProfiles,                   // 5-8
    &kMacros, &kMacros, &kMacros, &kMacros,                           // 9-12
    &kSetting, &kSetting, &kSetting, &kSetting, &kSetting,            // 13-17
    &kLogout, &kDevicePlugin, &kDevicePlugin, &kGetUser, &kSetting,   // 18-22
    &kFeedback, &kWarranty, &kWarranty, &kWarranty, &kWarranty,       // 23-27
};

const QString kOperation = QStringLiteral("Operation");
const QString kServerStatus = QStringLiteral("Server-Status");
const QString kMessage = QStringLiteral("Message");

void setIfPresent(QVariantMap &reply, const QString &key, const std::optional<QString> &value)
{
    if (value)
        reply.insert(key, *value);
}

// The value at the path: a dictionary, a list, or nothing.
QVariant nodeAtPath(const QVariantMap &tree, const QStringList &path)
{
    QVariant node = tree;
    for (const QString &name : path) {
        if (node.typeId() != QMetaType::QVariantMap)
            return {};
        node = node.toMap().value(name);
    }
    return node;
}

// The "text" of an element's dictionary.
std::optional<QString> textOf(const QVariant &element)
{
    if (element.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant text = element.toMap().value(QStringLiteral("text"));
    if (text.typeId() != QMetaType::QString)
        return std::nullopt;
    return text.toString();
}

} // namespace

const QvReplyStatus::ServiceStatus *QvReplyStatus::serviceStatusForOperation(int operation)
{
    if (operation < 1 || operation > int(kServices.size()))
        return nullptr;
    return kServices[operation - 1];
}

QvReplyStatus::Reply QvReplyStatus::readReply(const QString &replyText, const ServiceStatus &service,
                                              const QVariant &operation)
{
    Reply result;
    const QString statusKey = QLatin1String(service.statusKey);
    if (service.form == StatusForm::Text) {
        result.reply.insert(kOperation, operation);
        if (!replyText.isNull())
            result.reply.insert(statusKey, replyText);
        return result;
    }
    QString error;
    const std::optional<QVariantMap> tree = ReplyTreeReader::dictionaryForXMLString(replyText, &error);
    if (!tree && !error.isEmpty()) {
        result.errorPage = true;
        result.reply = processServerStatusResponse(replyText, operation);
        return result;
    }
    result.tree = tree.value_or(QVariantMap {});
    result.reply = statusReply(result.tree, service, operation);
    return result;
}

QVariantMap QvReplyStatus::statusReply(const QVariantMap &tree, const ServiceStatus &service,
                                       const QVariant &operation)
{
    QVariantMap reply {{kOperation, operation}};
    if (service.form == StatusForm::Text)
        return reply;
    const std::optional<QString> status =
        service.form == StatusForm::ErrorCode ? errorCodeStatus(tree) : plainStatus(tree);
    setIfPresent(reply, QLatin1String(service.statusKey), status);
    if (service.message == MessageRule::Always
        || (service.message == MessageRule::OnSuccess && isSuccess(plainStatus(tree))))
        setIfPresent(reply, kMessage, message(tree));
    return reply;
}

QString QvReplyStatus::getServerErrorResponse(const QString &replyText)
{
    static const QString kOpen = QStringLiteral("<%1>").arg(QLatin1String("title"));
    static const QString kClose = QStringLiteral("</%1>").arg(QLatin1String("title"));
    const qsizetype open = replyText.indexOf(kOpen);
    if (open < 0)
        return {};
    const qsizetype start = open + kOpen.size();
    const qsizetype close = replyText.indexOf(kClose, start);
    if (close < 0)
        return {};
    return replyText.mid(start, close - start);
}

QVariantMap QvReplyStatus::processServerStatusResponse(const QString &replyText, const QVariant &operation)
{
    return {{kServerStatus, getServerErrorResponse(replyText)}, {kOperation, operation}};
}

std::optional<QString> QvReplyStatus::plainStatus(const QVariantMap &tree)
{
    return textAtPath(tree, {QStringLiteral("COP"), QStringLiteral("Status"), QStringLiteral("Errno")});
}

std::optional<QString> QvReplyStatus::errorCodeStatus(const QVariantMap &tree)
{
    const std::optional<QString> errorNumber = plainStatus(tree);
    if (isSuccess(errorNumber))
        return errorNumber;
    QVariant error = nodeAtPath(tree, {QStringLiteral("COP"), QStringLiteral("RequestStatus"),
                                       QStringLiteral("ErrorList"), QStringLiteral("Error")});
    if (error.typeId() == QMetaType::QVariantList) {
        const QVariantList errors = error.toList();
        error = errors.isEmpty() ? QVariant {} : errors.front();
    }
    return textOf(nodeAtPath(error.toMap(), {QStringLiteral("ErrorCode")}));
}

std::optional<QString> QvReplyStatus::message(const QVariantMap &tree)
{
    return textAtPath(tree, {QStringLiteral("COP"), QStringLiteral("Status"), QStringLiteral("Message")});
}

bool QvReplyStatus::isSuccess(const std::optional<QString> &status)
{
    return status && (*status == QLatin1String("0") || *status == QLatin1String("1"));
}

std::optional<QString> QvReplyStatus::textAtPath(const QVariantMap &tree, const QStringList &path)
{
    return textOf(nodeAtPath(tree, path));
}

} // namespace qv::sdk
