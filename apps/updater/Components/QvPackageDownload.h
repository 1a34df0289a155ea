#pragma once
// One package download over https into the private download folder
// (Paths::temporary()/Quorvik/Pellux): the file keeps the base name the server
// suggests (Content-Disposition, else the URL's last segment), never a path;
// a redirect may not leave https. Main thread.
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace qv::updater {

class QvPackageDownload : public QObject
{
    Q_OBJECT
public:
    // The download folder; made (0700) when missing.
    [[nodiscard]] static QString folder();
    // A URL the downloaders accept: valid, absolute, https.
    [[nodiscard]] static bool acceptable(const QUrl &url);
    // The base name a server-suggested name or URL gives; empty when unusable.
    [[nodiscard]] static QString baseName(const QByteArray &contentDisposition, const QUrl &url);

    QvPackageDownload(QNetworkAccessManager *manager, const QUrl &url, QObject *parent);
    ~QvPackageDownload() override;

    void cancel();
    [[nodiscard]] QUrl url() const { return _url; }
    [[nodiscard]] QString path() const { return _path; }

signals:
    // The destination was chosen (before the data arrives).
    void destination(const QString &path, const QString &fileName);
    void received(qint64 length);
    void succeeded();
    void failed(const QString &message);

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();

    QUrl _url;
    QPointer<QNetworkReply> _reply;
    QFile _file;
    QString _path;
    bool _done = false;
};

} // namespace qv::updater
