#include "testing/cloud-server/CloudServer.h"

#include "testing/cloud-server/CloudHttpServer.h"
#include "testing/cloud-server/CopStatusRoutes.h"
#include "testing/cloud-server/AccountRoutes.h"
#include "testing/cloud-server/DeviceInfoRoutes.h"
#include "testing/cloud-server/DeviceItemRoutes.h"
#include "testing/cloud-server/DevicePluginRoutes.h"
#include "testing/cloud-server/LoginRoutes.h"
#include "testing/cloud-server/RegistrationRoutes.h"
#include "testing/cloud-server/SettingRoutes.h"

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>

namespace qv::cloudserver {

namespace {

std::optional<QSslKey> readKey(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray pem = file.readAll();
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Ec, QSsl::Rsa}) {
        QSslKey key(pem, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull())
            return key;
    }
    return std::nullopt;
}

} // namespace

CloudServer::CloudServer(QObject *parent)
    : QObject(parent)
{
    // Each service's routes go here as the service is added; a later install
    // takes a path over from an earlier one.
    CopStatusRoutes::install(_routes);
    LoginRoutes::install(_routes, _store);
    AccountRoutes::install(_routes, _store);
    DeviceItemRoutes::install(_routes, _store);
    SettingRoutes::install(_routes, _store);
    DeviceInfoRoutes::install(_routes, _store, _signer);
    DevicePluginRoutes::install(_routes, _store);
    RegistrationRoutes::install(_routes, _store);
}

CloudServer::~CloudServer() = default;

std::optional<QString> CloudServer::start(const Options &options)
{
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(options.certificatePath, QSsl::Pem);
    if (chain.isEmpty())
        return QStringLiteral("no certificate in %1").arg(options.certificatePath);
    const std::optional<QSslKey> key = readKey(options.keyPath);
    if (!key)
        return QStringLiteral("no private key in %1").arg(options.keyPath);
    if (!options.signingKeyPath.isEmpty()) {
        if (auto error = _signer.open(options.signingKeyPath))
            return error;
    }
    if (auto error = _store.open(options.databasePath))
        return error;
    if (!options.seedPath.isEmpty()) {
        if (auto error = _store.loadSeed(options.seedPath))
            return error;
    }
    if (auto error = _log.open(options.logPath))
        return error;

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(*key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);

    _http = std::make_unique<CloudHttpServer>(_routes, _store, _log);
    auto ssl = new QSslServer(_http.get());
    ssl->setSslConfiguration(configuration);
    if (!ssl->listen(QHostAddress::LocalHost, options.port)) {
        const QString error = ssl->errorString();
        _http.reset();
        return QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(options.port).arg(error);
    }
    _http->bind(ssl);
    _ssl = ssl;
    return std::nullopt;
}

quint16 CloudServer::port() const
{
    return _ssl ? _ssl->serverPort() : 0;
}

} // namespace qv::cloudserver
