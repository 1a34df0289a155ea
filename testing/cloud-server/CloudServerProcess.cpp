#include "testing/cloud-server/CloudServerProcess.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTimer>
#include <QXmlStreamReader>

#ifndef QV_CLOUD_SERVER_PROGRAM
#error "QV_CLOUD_SERVER_PROGRAM comes from the build"
#endif
#ifndef QV_MAKE_TEST_CA
#error "QV_MAKE_TEST_CA comes from the build"
#endif

namespace qv::cloudserver {

namespace {
constexpr int kStartMilliseconds = 30000;
constexpr int kStopMilliseconds = 5000;
} // namespace

CloudServerProcess::CloudServerProcess() = default;

CloudServerProcess::~CloudServerProcess()
{
    stop();
}

std::optional<QString> CloudServerProcess::start(const QByteArray &seed, Certificate certificate)
{
    if (!_folder.isValid())
        return QStringLiteral("no temporary folder");
    const QDir folder(_folder.path());
    QProcess makeCA;
    makeCA.start(QStringLiteral(QV_MAKE_TEST_CA), {folder.filePath(QStringLiteral("certificates"))});
    if (!makeCA.waitForFinished(kStartMilliseconds) || makeCA.exitStatus() != QProcess::NormalExit
        || makeCA.exitCode() != 0)
        return QStringLiteral("make-test-ca failed: %1").arg(QString::fromLocal8Bit(makeCA.readAllStandardError()));

    const QString name = certificate == Certificate::SignedByTestCA ? QStringLiteral("server")
                                                                    : QStringLiteral("other");
    QStringList arguments {
        QStringLiteral("--cert"), folder.filePath(QStringLiteral("certificates/%1.pem").arg(name)),
        QStringLiteral("--key"), folder.filePath(QStringLiteral("certificates/%1.key").arg(name)),
        QStringLiteral("--data"), folder.path(),
        QStringLiteral("--signing-key"), folder.filePath(QStringLiteral("certificates/signing.key")),
    };
    if (!seed.isEmpty()) {
        QFile seedFile(folder.filePath(QStringLiteral("seed.json")));
        if (!seedFile.open(QIODevice::WriteOnly) || seedFile.write(seed) != seed.size())
            return QStringLiteral("cannot write the seed");
        arguments << QStringLiteral("--seed") << seedFile.fileName();
    }

    _process = std::make_unique<QProcess>();
    _process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    _process->start(QStringLiteral(QV_CLOUD_SERVER_PROGRAM), arguments);
    static const QRegularExpression kListening(QStringLiteral("listening on https://127\\.0\\.0\\.1:(\\d+)"));
    QByteArray output;
    while (_process->waitForReadyRead(kStartMilliseconds)) {
        output += _process->readAllStandardOutput();
        const QRegularExpressionMatch match = kListening.match(QString::fromLocal8Bit(output));
        if (match.hasMatch()) {
            _port = quint16(match.captured(1).toUInt());
            return std::nullopt;
        }
    }
    stop();
    return QStringLiteral("qv-cloud-server did not start: %1").arg(QString::fromLocal8Bit(output));
}

void CloudServerProcess::stop()
{
    if (!_process)
        return;
    if (_process->state() != QProcess::NotRunning) {
        _process->terminate();
        if (!_process->waitForFinished(kStopMilliseconds)) {
            _process->kill();
            _process->waitForFinished(kStopMilliseconds);
        }
    }
    _process.reset();
    _port = 0;
}

QUrl CloudServerProcess::url(const QString &path) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(_port).arg(path));
}

QString CloudServerProcess::signingPublicKeyPath() const
{
    return QDir(_folder.path()).filePath(QStringLiteral("certificates/signing.pub"));
}

QString CloudServerProcess::caPath() const
{
    return QDir(_folder.path()).filePath(QStringLiteral("certificates/ca.pem"));
}

QList<QSslCertificate> CloudServerProcess::caCertificates() const
{
    return QSslCertificate::fromPath(caPath(), QSsl::Pem);
}

QString CloudServerProcess::sendSetting(const QString &route, const QString &userID, const QString &token,
                                       const QString &name, const QString &path, const QString &data,
                                       std::optional<qint64> saved) const
{
    QString setting = QStringLiteral("<Name>%1</Name><Path>%2</Path>").arg(name, path);
    if (!data.isEmpty()) {
        setting += QStringLiteral("<OriginalSize>0</OriginalSize><Data>%1</Data>").arg(data);
        if (saved)
            setting += QStringLiteral("<SaveTimestamp>%1</SaveTimestamp>").arg(*saved);
    }
    const QByteArray body = QStringLiteral("<COP><User><ID>%1</ID><Token>%2</Token></User><Setting>%3</Setting>"
                                           "<Product><Name>Pellux</Name></Product></COP>")
                                .arg(userID, token, setting)
                                .toUtf8();
    QNetworkRequest request(url(route));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/xml"));
    const QString answer = QString::fromUtf8(exchange(request, body).value_or(QByteArrayLiteral("no answer")));
    static const QRegularExpression errno_(QStringLiteral("<Errno>\\s*([^<]*?)\\s*</Errno>"));
    const QRegularExpressionMatch match = errno_.match(answer);
    return match.hasMatch() ? match.captured(1) : answer;
}

QVariantMap CloudServerProcess::componentList(int productId) const
{
    QNetworkRequest request(url(QStringLiteral("/componentlist/%1.xml").arg(productId)));
    QXmlStreamReader xml(exchange(request).value_or(QByteArray()));
    QVariantMap list;
    QVariantMap module;
    QString field;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            field = xml.name().toString();
            if (field == QStringLiteral("Module"))
                module.clear();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            module.insert(field, xml.text().toString());
        } else if (xml.isEndElement() && xml.name() == QStringLiteral("Module")) {
            list.insert(module.value(QStringLiteral("Name")).toString(), module);
        }
    }
    return list;
}

std::optional<QByteArray> CloudServerProcess::exchange(QNetworkRequest request,
                                                       const std::optional<QByteArray> &body) const
{
    QNetworkAccessManager manager;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(caCertificates());
    request.setSslConfiguration(configuration);
    std::unique_ptr<QNetworkReply> reply(body ? manager.post(request, *body) : manager.get(request));
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!reply->isFinished())
        return std::nullopt;
    return reply->readAll();
}

QList<QJsonObject> CloudServerProcess::logEntries() const
{
    QFile log(QDir(_folder.path()).filePath(QStringLiteral("requests.log")));
    QList<QJsonObject> entries;
    if (!log.open(QIODevice::ReadOnly))
        return entries;
    while (!log.atEnd()) {
        const QByteArray line = log.readLine().trimmed();
        if (!line.isEmpty())
            entries.append(QJsonDocument::fromJson(line).object());
    }
    return entries;
}

} // namespace qv::cloudserver
