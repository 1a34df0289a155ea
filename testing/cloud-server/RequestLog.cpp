#include "testing/cloud-server/RequestLog.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace qv::cloudserver {

std::optional<QString> RequestLog::open(const QString &path)
{
    _file.setFileName(path);
    if (!_file.open(QIODevice::WriteOnly | QIODevice::Append))
        return QStringLiteral("cannot write the log %1: %2").arg(path, _file.errorString());
    return std::nullopt;
}

void RequestLog::append(const CloudRequest &request)
{
    if (!_file.isOpen())
        return;
    QJsonObject headers;
    for (const auto &[name, value] : request.headers) {
        const QString key = QString::fromLatin1(name);
        const QString text = QString::fromUtf8(value);
        headers.insert(key, headers.contains(key) ? headers.value(key).toString() + QStringLiteral(", ") + text : text);
    }
    QJsonObject line {
        {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("method"), request.method},
        {QStringLiteral("path"), request.path},
        {QStringLiteral("headers"), headers},
        {QStringLiteral("body"), QString::fromUtf8(request.body)},
    };
    // A body that is not UTF-8 (a form upload's file) is kept whole beside
    // its text.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(request.body);
    if (utf8.hasError())
        line.insert(QStringLiteral("bodyBase64"), QString::fromLatin1(request.body.toBase64()));
    _file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    _file.flush();
}

} // namespace qv::cloudserver
