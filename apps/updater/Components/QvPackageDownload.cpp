#include "apps/updater/Components/QvPackageDownload.h"

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudTransport.h"
#include "platform/foundation/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

namespace qv::updater {

QString QvPackageDownload::folder()
{
    const QString path = Paths::map(QStringLiteral("/tmp/Quorvik/Pellux"));
    (void)Paths::ensureFolder(path);
    return path;
}

bool QvPackageDownload::acceptable(const QUrl &url)
{
    return url.isValid() && !url.isRelative() && url.scheme() == QStringLiteral("https") && !url.host().isEmpty();
}

QString QvPackageDownload::baseName(const QByteArray &contentDisposition, const QUrl &url)
{
    QString name;
    static const QRegularExpression filename(QStringLiteral(R"re(filename\s*=\s*"?([^";]+)"?)re"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (const auto match = filename.match(QString::fromUtf8(contentDisposition)); match.hasMatch())
        name = match.captured(1).trimmed();
    if (name.isEmpty())
        name = url.fileName();
    // Only the last segment counts, whichever separator the server used.
    name = name.section(u'/', -1).section(u'\\', -1);
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") || name.startsWith(u'.')
        || name.contains(QChar(0)))
        return {};
    return name;
}

QvPackageDownload::QvPackageDownload(QNetworkAccessManager *manager, const QUrl &url, QObject *parent)
    : QObject(parent)
    , _url(url)
{
    QNetworkRequest request(url);
    QString refused;
    if (const auto ssl = sdk::QvCloudTransport::sslConfiguration(&refused))
        request.setSslConfiguration(*ssl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    _reply = manager->get(request);
    connect(_reply, &QNetworkReply::metaDataChanged, this, &QvPackageDownload::onMetaData);
    connect(_reply, &QNetworkReply::readyRead, this, &QvPackageDownload::onReadyRead);
    connect(_reply, &QNetworkReply::finished, this, &QvPackageDownload::onFinished);
    connect(_reply, &QNetworkReply::redirected, this, [this](const QUrl &target) {
        if (target.scheme() != QStringLiteral("https") && _reply)
            _reply->abort();
    });
}

QvPackageDownload::~QvPackageDownload()
{
    _done = true;
    if (_reply) {
        _reply->disconnect(this);
        _reply->abort();
        _reply->deleteLater();
    }
}

void QvPackageDownload::cancel()
{
    _done = true;
    if (_reply) {
        _reply->disconnect(this);
        _reply->abort();
    }
    _file.close();
}

void QvPackageDownload::onMetaData()
{
    if (_done || _file.isOpen() || !_reply)
        return;
    const int status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400)
        return; // a redirect; the final answer names the file
    const QString name = baseName(_reply->rawHeader("Content-Disposition"), _reply->url());
    if (name.isEmpty()) {
        _done = true;
        _reply->abort();
        emit failed(QStringLiteral("The server named no usable file for %1").arg(_url.toString()));
        return;
    }
    _path = QDir(folder()).filePath(name);
    _file.setFileName(_path);
    if (!_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        _done = true;
        _reply->abort();
        emit failed(QStringLiteral("%1 cannot be written").arg(_path));
        return;
    }
    emit destination(_path, name);
}

void QvPackageDownload::onReadyRead()
{
    if (_done || !_reply)
        return;
    const int status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300)
        return;
    if (!_file.isOpen())
        onMetaData();
    if (_done || !_file.isOpen())
        return;
    const QByteArray data = _reply->readAll();
    if (_file.write(data) != data.size()) {
        _done = true;
        _reply->abort();
        emit failed(QStringLiteral("%1 cannot be written").arg(_path));
        return;
    }
    emit received(data.size());
}

void QvPackageDownload::onFinished()
{
    if (_done)
        return;
    _done = true;
    if (_reply->error() == QNetworkReply::NoError && _reply->bytesAvailable() > 0) {
        _done = false;
        onReadyRead();
        _done = true;
    }
    const int status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    _file.close();
    if (_reply->error() != QNetworkReply::NoError || status >= 300 || _path.isEmpty()) {
        const QString message = _reply->error() != QNetworkReply::NoError
            ? _reply->errorString()
            : QStringLiteral("HTTP status %1").arg(status);
        if (!_path.isEmpty())
            QFile::remove(_path);
        emit failed(QStringLiteral("The download of %1 failed: %2").arg(_url.toString(), message));
        return;
    }
    emit succeeded();
}

} // namespace qv::updater
