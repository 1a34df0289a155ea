#include "testing/cloud-server/SettingRoutes.h"

#include "testing/cloud-server/AccountRoutes.h"
#include "testing/cloud-server/CloudStore.h"
#include "testing/cloud-server/CopStatusRoutes.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QUrlQuery>
#include <QUuid>

namespace qv::cloudserver {

namespace {

enum class Action { Get, Store, Delete };

// The item a request names.
struct Key
{
    QString owner;
    QString product;
    QString path;
    QString name;
};

Key keyOf(const CopElement &document, const CloudStore &store)
{
    const auto text = [&document](const char *parent, const char *child) {
        return AccountRoutes::text(document, {QLatin1String(parent), QLatin1String(child)});
    };
    return {AccountRoutes::ownerOf(document, store), text("Product", "Name"), text("Setting", "Path"),
            text("Setting", "Name")};
}

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// Status, timestamp and product of every settings answer.
CopElement settingReply(const QString &errorNumber, const QString &message, const Key &key,
                        const QString &errorCode = {})
{
    CopElement reply = CloudAnswer::copReply(errorNumber, message, errorCode);
    CopElement *status = nullptr;
    for (const auto &child : reply.children()) {
        if (child->name() == QLatin1String("RequestStatus"))
            status = child.get();
    }
    (status ? *status : reply.add(QStringLiteral("RequestStatus"))).add(QStringLiteral("Timestamp"), now());
    if (!key.product.isEmpty())
        reply.add(QStringLiteral("Product")).add(QStringLiteral("Name"), key.product);
    return reply;
}

void bindKey(QSqlQuery &query, const Key &key)
{
    query.addBindValue(key.owner);
    query.addBindValue(key.product);
    query.addBindValue(key.path);
    query.addBindValue(key.name);
}

CloudAnswer item(const CloudRequest &request, CloudStore &store, Action action)
{
    if (!request.document || request.document->name() != QLatin1String("COP"))
        return CopStatusRoutes::answer(request);
    const Key key = keyOf(*request.document, store);
    QSqlQuery query(store.database());
    switch (action) {
    case Action::Get:
        query.prepare(QStringLiteral("SELECT 1 FROM settings WHERE owner = ? AND product = ? AND path = ? AND name = ?"));
        break;
    case Action::Delete:
        query.prepare(QStringLiteral("DELETE FROM settings WHERE owner = ? AND product = ? AND path = ? AND name = ?"));
        break;
    case Action::Store:
        query.prepare(QStringLiteral("INSERT OR REPLACE INTO settings (owner, product, path, name, original_size, data,"
                                     " saved, data_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        break;
    }
    bindKey(query, key);
    if (action == Action::Store) {
        const CopElement &document = *request.document;
        query.addBindValue(AccountRoutes::text(document, {QStringLiteral("Setting"), QStringLiteral("OriginalSize")}));
        query.addBindValue(AccountRoutes::text(document, {QStringLiteral("Setting"), QStringLiteral("Data")}));
        // The save time in seconds since 1970, as the cloud lists it; a test
        // may set it with Setting/SaveTimestamp.
        const QString given = AccountRoutes::text(document, {QStringLiteral("Setting"), QStringLiteral("SaveTimestamp")});
        bool number = false;
        (void)given.toLongLong(&number);
        query.addBindValue(number ? given : QString::number(QDateTime::currentSecsSinceEpoch()));
        query.addBindValue(QUuid::createUuid().toString(QUuid::Id128));
    }
    if (!query.exec())
        return CloudAnswer::errorPage(QStringLiteral("Internal Server Error"), 500);
    const bool found = action == Action::Get ? query.next() : action == Action::Store || query.numRowsAffected() == 1;
    if (!found)
        return CloudAnswer::cop(settingReply(QStringLiteral("2"), QStringLiteral("Not found"), key,
                                             QLatin1String(SettingRoutes::kNotFoundCode)));
    return CloudAnswer::cop(settingReply(QStringLiteral("0"), QStringLiteral("OK"), key));
}

CloudAnswer list(const CloudRequest &request, const CloudStore &store)
{
    if (!request.document || request.document->name() != QLatin1String("COP"))
        return CopStatusRoutes::answer(request);
    Key key = keyOf(*request.document, store);
    // A "%" at either end of the path matches anything there (the updater's
    // "%Devices\<product>\Profiles%" lists the profiles and their layers);
    // otherwise the path and everything filed under it.
    const bool anyBefore = key.path.size() > 1 && key.path.startsWith(QLatin1Char('%'));
    const bool anyAfter = key.path.size() > 1 && key.path.endsWith(QLatin1Char('%'));
    if (anyBefore)
        key.path.remove(0, 1);
    if (anyAfter)
        key.path.chop(1);
    QString pathRule = QStringLiteral("(? = '' OR path = ? OR substr(path, 1, length(?) + 1) = ? || '\\')");
    if (anyBefore && anyAfter)
        pathRule = QStringLiteral("(? = '' OR ? = '' OR ? = '' OR instr(path, ?) > 0)");
    else if (anyAfter)
        pathRule = QStringLiteral("(? = '' OR ? = '' OR substr(path, 1, length(?)) = ?)");
    else if (anyBefore)
        pathRule = QStringLiteral("(? = '' OR ? = '' OR substr(path, -length(?)) = ?)");
    QSqlQuery query(store.database());
    query.prepare(QStringLiteral("SELECT name, path, original_size, saved, data, data_id FROM settings WHERE owner = ?"
                                 " AND (? = '' OR product = ?) AND %1 AND (? = '' OR name = ?) ORDER BY rowid")
                      .arg(pathRule));
    query.addBindValue(key.owner);
    for (const QString *value : {&key.product, &key.product, &key.path, &key.path, &key.path, &key.path, &key.name,
                                 &key.name})
        query.addBindValue(*value);
    if (!query.exec())
        return CloudAnswer::errorPage(QStringLiteral("Internal Server Error"), 500);
    CopElement reply = settingReply(QStringLiteral("0"), QStringLiteral("OK"), key);
    CopElement &settings = reply.add(QStringLiteral("SettingsList"));
    const QString host = QString::fromUtf8(request.header("Host"));
    while (query.next()) {
        CopElement &setting = settings.add(QStringLiteral("Setting"));
        setting.add(QStringLiteral("Name"), query.value(0).toString());
        setting.add(QStringLiteral("Path"), query.value(1).toString());
        setting.add(QStringLiteral("OriginalSize"), query.value(2).toString());
        setting.add(QStringLiteral("SaveTimestamp"), query.value(3).toString());
        if (!query.value(4).toString().isEmpty())
            setting.add(QStringLiteral("Data"), QStringLiteral("https://%1%2?id=%3")
                                                    .arg(host, QLatin1String(SettingRoutes::kDataPath),
                                                         query.value(5).toString()));
    }
    return CloudAnswer::cop(reply);
}

CloudAnswer data(const CloudRequest &request, const CloudStore &store)
{
    QSqlQuery query(store.database());
    query.prepare(QStringLiteral("SELECT data FROM settings WHERE data_id = ?"));
    query.addBindValue(QUrlQuery(request.query).queryItemValue(QStringLiteral("id")));
    if (!query.exec() || !query.next())
        return CloudAnswer::errorPage(QStringLiteral("Not Found"), 404);
    return {200, QByteArrayLiteral("text/plain; charset=utf-8"), query.value(0).toString().toUtf8(), {}};
}

} // namespace

void SettingRoutes::install(CloudRoutes &routes, CloudStore &store)
{
    routes.add(QStringLiteral("/1/setting/get"), [&store](const CloudRequest &r) { return item(r, store, Action::Get); });
    routes.add(QStringLiteral("/1/setting/put"), [&store](const CloudRequest &r) { return item(r, store, Action::Store); });
    routes.add(QStringLiteral("/1/setting/post"), [&store](const CloudRequest &r) { return item(r, store, Action::Store); });
    routes.add(QStringLiteral("/1/setting/delete"),
               [&store](const CloudRequest &r) { return item(r, store, Action::Delete); });
    routes.add(QStringLiteral("/1/settingslist/get"), [&store](const CloudRequest &r) { return list(r, store); });
    routes.add(QLatin1String(kDataPath), [&store](const CloudRequest &r) { return data(r, store); },
               QStringLiteral("GET"));
}

} // namespace qv::cloudserver
