#pragma once
// One request to the test service as a route sees it, and the answer a
// route gives. Plain values; any thread.

#include "testing/cloud-server/CopElement.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace qv::cloudserver {

struct CloudRequest
{
    QString method;
    QString path;
    QString query;  // the URL's query, decoded
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The body's COP document, or null when the body is not one.
    std::shared_ptr<const CopElement> document;

    [[nodiscard]] QByteArray header(const QByteArray &name) const;
};

struct CloudAnswer
{
    int httpStatus = 200;
    QByteArray contentType;
    QByteArray body;
    QByteArray location;  // the Location of a redirect

    // A COP reply: Status with Errno and Message, and, when an error code is
    // given, RequestStatus/ErrorList/Error/ErrorCode; further elements may
    // be added to the root before it is written.
    static CopElement copReply(const QString &errorNumber, const QString &message, const QString &errorCode = {});
    static CloudAnswer cop(const CopElement &reply);
    // An HTML error page of that title, as the front of a failing service
    // answers.
    static CloudAnswer errorPage(const QString &title, int httpStatus);
};

} // namespace qv::cloudserver
