#include "testing/cloud-server/DevicePluginRoutes.h"

#include "testing/cloud-server/CloudStore.h"
#include "testing/cloud-server/CopStatusRoutes.h"

#include <QSqlQuery>
#include <QVariant>

namespace qv::cloudserver {

namespace {

CloudAnswer report(const CloudRequest &request, CloudStore &store, bool plugged)
{
    if (!request.document || request.document->name() != QLatin1String("COP"))
        return CopStatusRoutes::answer(request);
    const std::optional<QString> account = store.accountOfToken(
        request.document->textAt({QStringLiteral("User"), QStringLiteral("Token")}).value_or(QString()));
    if (!account)
        return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("2"), QStringLiteral("Not signed in")));
    const QStringList device {QStringLiteral("DeviceList"), QStringLiteral("Device")};
    QSqlQuery insert(store.database());
    insert.prepare(QStringLiteral("INSERT INTO plugin_reports (server_id, pid, vid, sn, plugged) VALUES (?, ?, ?, ?, ?)"));
    insert.addBindValue(*account);
    for (const char *field : {"PID", "VID", "SN"}) {
        const QString value = request.document->textAt(device + QStringList {QLatin1String(field)}).value_or(QString());
        insert.addBindValue(value.isNull() ? QStringLiteral("") : value);
    }
    insert.addBindValue(plugged ? 1 : 0);
    if (!insert.exec())
        return CloudAnswer::errorPage(QStringLiteral("Internal Server Error"), 500);
    return CloudAnswer::cop(CloudAnswer::copReply(
        QStringLiteral("0"), plugged ? QStringLiteral("Device plugged in") : QStringLiteral("Device plugged out")));
}

} // namespace

void DevicePluginRoutes::install(CloudRoutes &routes, CloudStore &store)
{
    routes.add(QStringLiteral("/1/deviceplugin/get"),
               [&store](const CloudRequest &request) { return report(request, store, true); });
    routes.add(QStringLiteral("/1/deviceplugin/delete"),
               [&store](const CloudRequest &request) { return report(request, store, false); });
    routes.add(QStringLiteral("/report/submit"), [](const CloudRequest &request) {
        if (!request.header("Content-Type").startsWith("multipart/form-data; boundary="))
            return CloudAnswer::errorPage(QStringLiteral("Bad Request"), 400);
        return CloudAnswer {200, QByteArrayLiteral("text/plain; charset=utf-8"), QByteArray(kFeedbackAnswer), {}};
    });
}

} // namespace qv::cloudserver
