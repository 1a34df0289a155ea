#include "frameworks/storage-sdk/Classes/QvFeedbackController/QvFeedbackControllerWrapper/QvFeedbackControllerWrapper.h"

#include "frameworks/storage-sdk/Classes/QvUtility/QvCoreUtility.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvMIMEAdditions.h"

#include <QFile>

namespace qv::sdk {

namespace {

QString orDefault(const QString &value, const char *fallback)
{
    return value.isEmpty() ? QLatin1String(fallback) : value;
}

} // namespace

QVariantMap QvFeedbackControllerWrapper::formFields(const QVariantMap &request)
{
    QVariantMap fields;
    for (const char *name : kRequestFields)
        fields.insert(QLatin1String(name), request.value(QLatin1String(name)).toString());
    fields.insert(QStringLiteral("version"), orDefault(QvCoreUtility::getVelmora20Version(), "0.0"));
    fields.insert(QStringLiteral("os"), orDefault(QvCoreUtility::getSystemName(), "Mac OS X"));
    fields.insert(QStringLiteral("os_version"), orDefault(QvCoreUtility::getSystemVersion(), "0.0"));
    fields.insert(QStringLiteral("os_language"), QvCoreUtility::getSystemLanguage());
    return fields;
}

QByteArray QvFeedbackControllerWrapper::requestBody(const QVariantMap &request) const
{
    const QVariantMap fields = formFields(request);
    if (!request.contains(QLatin1String(kFileAttachment)))
        return QvMIMEAdditions::multipartMIMEStringWithDictionary(fields).toUtf8();
    const QString path = request.value(QLatin1String(kFileAttachment)).toString();
    // A file that cannot be read is sent as an empty part.
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return QvMIMEAdditions::multipartMIMEDataWithFile(fields, path, bytes);
}

QByteArray QvFeedbackControllerWrapper::contentType() const
{
    return QStringLiteral("multipart/form-data; boundary=%1").arg(QvMIMEAdditions::MIMEBoundary()).toUtf8();
}

QList<QPair<QByteArray, QByteArray>> QvFeedbackControllerWrapper::extraHeaders() const
{
    return {{QByteArrayLiteral("Content-Transfer-Encoding"), QByteArrayLiteral("8bit")}};
}

} // namespace qv::sdk
