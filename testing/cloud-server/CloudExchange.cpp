#include "testing/cloud-server/CloudExchange.h"

namespace qv::cloudserver {

QByteArray CloudRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

CopElement CloudAnswer::copReply(const QString &errorNumber, const QString &message, const QString &errorCode)
{
    CopElement root(QStringLiteral("COP"));
    CopElement &status = root.add(QStringLiteral("Status"));
    status.add(QStringLiteral("Errno"), errorNumber);
    status.add(QStringLiteral("Message"), message);
    if (!errorCode.isEmpty())
        root.add(QStringLiteral("RequestStatus"))
            .add(QStringLiteral("ErrorList"))
            .add(QStringLiteral("Error"))
            .add(QStringLiteral("ErrorCode"), errorCode);
    return root;
}

CloudAnswer CloudAnswer::cop(const CopElement &reply)
{
    return {200, QByteArrayLiteral("application/xml"), reply.toDocument(), {}};
}

CloudAnswer CloudAnswer::errorPage(const QString &title, int httpStatus)
{
    const QByteArray escaped = title.toHtmlEscaped().toUtf8();
    QByteArray page = "<!DOCTYPE html>\n<html>\n<head>\n<title>" + escaped + "</title>\n</head>\n<body>\n<h1>"
        + escaped + "</h1>\n</body>\n</html>\n";
    return {httpStatus, QByteArrayLiteral("text/html; charset=utf-8"), page, {}};
}

} // namespace qv::cloudserver
