#pragma once
// The test cloud service: HTTPS on 127.0.0.1 (a QSslServer with the given
// certificate and key under the HTTP server), its state in SQLite, every
// request logged. Lives on the thread that starts it, which runs its event
// loop.

#include "testing/cloud-server/CloudRoutes.h"
#include "testing/cloud-server/CloudStore.h"
#include "testing/cloud-server/ComponentSigner.h"
#include "testing/cloud-server/RequestLog.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QSslServer;

namespace qv::cloudserver {

class CloudHttpServer;

class CloudServer : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString certificatePath;  // PEM, the server's certificate (and chain)
        QString keyPath;          // PEM, its private key
        QString databasePath;     // the SQLite file
        QString logPath;          // the request log
        QString seedPath;         // optional
        quint16 port = 0;         // 0: a free one
        QString signingKeyPath;   // optional, Ed25519 (PEM): component files are signed
    };

    explicit CloudServer(QObject *parent = nullptr);
    ~CloudServer() override;

    // The error text, or nothing when the service listens.
    [[nodiscard]] std::optional<QString> start(const Options &options);
    [[nodiscard]] quint16 port() const;

    [[nodiscard]] CloudRoutes &routes() { return _routes; }
    [[nodiscard]] CloudStore &store() { return _store; }

private:
    CloudRoutes _routes;
    CloudStore _store;
    ComponentSigner _signer;
    RequestLog _log;
    std::unique_ptr<CloudHttpServer> _http;
    QSslServer *_ssl = nullptr;  // owned by _http once bound
};

} // namespace qv::cloudserver
