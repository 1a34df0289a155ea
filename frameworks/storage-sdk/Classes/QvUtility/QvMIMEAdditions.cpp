#include "frameworks/storage-sdk/Classes/QvUtility/QvMIMEAdditions.h"

#include <QUuid>

namespace qv::sdk {

namespace {

QString fieldParts(const QVariantMap &fields, const QString &boundary)
{
    QString text;
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        text += QStringLiteral("--%1\r\nContent-Disposition: form-data; name=\"%2\"\r\n\r\n%3\r\n")
                    .arg(boundary, field.key(), field.value().toString());
    return text;
}

QString closingDelimiter(const QString &boundary)
{
    return QStringLiteral("\r\n--%1--\r\n").arg(boundary);
}

} // namespace

QString QvMIMEAdditions::MIMEBoundary()
{
    static const QString kBoundary = QStringLiteral("----_=_QuorvikFeedback_%1_=_----")
                                         .arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    return kBoundary;
}

QString QvMIMEAdditions::multipartMIMEStringWithDictionary(const QVariantMap &fields)
{
    const QString boundary = MIMEBoundary();
    return fieldParts(fields, boundary) + closingDelimiter(boundary);
}

QByteArray QvMIMEAdditions::multipartMIMEDataWithFile(const QVariantMap &fields, const QString &fileName,
                                                      const QByteArray &fileBytes)
{
    const QString boundary = MIMEBoundary();
    QByteArray body = fieldParts(fields, boundary).toUtf8();
    body += QStringLiteral("\r\n--%1\r\n").arg(boundary).toUtf8();
    body += QStringLiteral("Content-Disposition: form-data; name=\"zip_log\"; filename=\"%1\"\r\n").arg(fileName).toUtf8();
    body += QByteArrayLiteral("Content-Type: application/x-www-form-urlencoded\r\n\r\n");
    body += fileBytes;
    body += closingDelimiter(boundary).toUtf8();
    return body;
}

} // namespace qv::sdk
