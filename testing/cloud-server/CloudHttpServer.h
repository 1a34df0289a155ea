#pragma once
// The HTTP side of the test service: every request, whatever its path or
// method, is logged, then answered with what the service was told to answer
// on its path, else by the path's route (POST only), else 404. Built on
// QHttpServer's base so that no request escapes the log. Lives on the
// server's thread.

#include "testing/cloud-server/CloudRoutes.h"

#include <QAbstractHttpServer>

namespace qv::cloudserver {

class CloudStore;
class RequestLog;

class CloudHttpServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    CloudHttpServer(const CloudRoutes &routes, const CloudStore &store, RequestLog &log,
                    QObject *parent = nullptr);

    [[nodiscard]] CloudAnswer answer(const CloudRequest &request) const;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    const CloudRoutes &_routes;
    const CloudStore &_store;
    RequestLog &_log;
};

} // namespace qv::cloudserver
