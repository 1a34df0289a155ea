#pragma once
// The test service's route table: one handler a path. Paths the table lacks
// answer 404. Owned by the server's thread.

#include "testing/cloud-server/CloudExchange.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace qv::cloudserver {

class CloudRoutes
{
public:
    using Handler = std::function<CloudAnswer(const CloudRequest &)>;

    // Sets the handler of a path, replacing one set before; it answers
    // requests of that method only (others get 405).
    void add(const QString &path, Handler handler, const QString &method = QStringLiteral("POST"));
    [[nodiscard]] const Handler *find(const QString &path) const;
    [[nodiscard]] QString method(const QString &path) const;
    // Sets the handler of the documents fetched by GET under a path prefix.
    void addDocuments(const QString &prefix, Handler handler);
    [[nodiscard]] const Handler *findDocument(const QString &path) const;

    // The paths of the cloud's COP operations.
    [[nodiscard]] static const QStringList &copPaths();

private:
    QHash<QString, Handler> _handlers;
    QHash<QString, QString> _methods;
    QHash<QString, Handler> _documents;
};

} // namespace qv::cloudserver
