#pragma once
// The status of a cloud reply, shared by every service's parse: the reply
// tree read from the body, the error-page reply of a body that is no XML
// (its title as "Server-Status"), and the service's status key set by one
// of the three status forms with its "Message". Stateless; any thread (the
// parse queue).

#include <QString>
#include <QVariantMap>

#include <optional>

namespace qv::sdk {

class QvReplyStatus
{
public:
    enum class StatusForm { Plain, ErrorCode, Text };
    // When "Message" is copied from COP/Status/Message.
    enum class MessageRule { NotSet, Always, OnSuccess };

    struct ServiceStatus
    {
        const char *statusKey;
        StatusForm form;
        MessageRule message;
    };

    // What a parse job made of a reply body.
    struct Reply
    {
        QVariantMap tree;      // the reader's tree; empty for an error page
        QVariantMap reply;     // the CloudReply so far
        bool errorPage = false;
    };

    // The status of the service of an operation (4 for all its sub-codes);
    // null outside 1 to 27.
    [[nodiscard]] static const ServiceStatus *serviceStatusForOperation(int operation);

    // The parse of every service: the tree of the reply text, and the
    // reply with "Operation" and the service's status and "Message"; for a
    // body that is not well-formed XML, the error-page reply instead.
    [[nodiscard]] static Reply readReply(const QString &replyText, const ServiceStatus &service,
                                         const QVariant &operation);
    // The reply of a tree that was read: "Operation", the service's status
    // and its "Message" (the text form has no tree and sets no status here).
    [[nodiscard]] static QVariantMap statusReply(const QVariantMap &tree, const ServiceStatus &service,
                                                 const QVariant &operation);

    // The text between the first "<title>" and the first "</title>" after
    // it, as written; empty without them.
    [[nodiscard]] static QString getServerErrorResponse(const QString &replyText);
    // The error-page reply: "Server-Status" (the page title) and "Operation".
    [[nodiscard]] static QVariantMap processServerStatusResponse(const QString &replyText,
                                                                 const QVariant &operation);

    // COP/Status/Errno.
    [[nodiscard]] static std::optional<QString> plainStatus(const QVariantMap &tree);
    // Errno when it is "0" or "1", else the ErrorCode of the first Error of
    // COP/RequestStatus/ErrorList.
    [[nodiscard]] static std::optional<QString> errorCodeStatus(const QVariantMap &tree);
    // COP/Status/Message.
    [[nodiscard]] static std::optional<QString> message(const QVariantMap &tree);
    [[nodiscard]] static bool isSuccess(const std::optional<QString> &status);

    // The "text" of the element at the path; nothing where the path meets a
    // list or a missing element, or the element has no text.
    [[nodiscard]] static std::optional<QString> textAtPath(const QVariantMap &tree, const QStringList &path);
};

} // namespace qv::sdk
