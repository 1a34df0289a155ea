#include "testing/cloud-server/RegistrationRoutes.h"

#include "testing/cloud-server/CloudStore.h"
#include "testing/cloud-server/CopStatusRoutes.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace qv::cloudserver {

namespace {

struct Registration
{
    QString kind, prodName, prodCode, pid, vid, sn, warrantyCode, country, date;
};

// The element's text, never a null string (SQLite would store NULL).
QString text(const CopElement &element, const char *name)
{
    const QString value = element.textAt({QLatin1String(name)}).value_or(QString());
    return value.isNull() ? QStringLiteral("") : value;
}

QString productName(const CloudStore &store, const QString &pid)
{
    QSqlQuery query(store.database());
    query.prepare(QStringLiteral("SELECT name FROM products WHERE pid = ?"));
    query.addBindValue(pid);
    return query.exec() && query.next() ? query.value(0).toString() : QStringLiteral("");
}

Registration fromRequest(const CloudStore &store, const QString &kind, const CopElement &element)
{
    Registration read {kind, {}, text(element, "ProdCode"), text(element, "PID"), text(element, "VID"),
                       text(element, kind == u"Platform"_qs ? "Sno" : "SN"), text(element, "X-Warranty-Code"),
                       text(element, "PurchaseCountry"), text(element, "PurchaseDate")};
    read.prodName = kind == u"Platform"_qs ? text(element, "Model") : productName(store, read.pid);
    return read;
}

void addRecord(CopElement &parent, const Registration &entry, const QString &result, const QString &message)
{
    CopElement &element = parent.add(entry.kind);
    element.add(QStringLiteral("ProdName"), entry.prodName);
    element.add(QStringLiteral("ProdCode"), entry.prodCode);
    element.add(QStringLiteral("SN"), entry.sn);
    if (entry.kind == u"Device"_qs) {
        element.add(QStringLiteral("PID"), entry.pid);
        element.add(QStringLiteral("VID"), entry.vid);
    }
    element.add(QStringLiteral("X-Warranty-Code"), entry.warrantyCode);
    element.add(QStringLiteral("WarrantyExpire"), result == QLatin1String(RegistrationRoutes::kDone)
                                                      ? QLatin1String(RegistrationRoutes::kWarrantyExpire)
                                                      : QString());
    element.add(QStringLiteral("PurchaseCountry"), entry.country);
    element.add(QStringLiteral("PurchaseDate"), entry.date);
    element.add(QStringLiteral("Beyond-S-Time"), QStringLiteral("NO"));
    element.add(QStringLiteral("ResultCode"), result);
    element.add(QStringLiteral("ResultMsg"), message);
}

// The elements of the request's <kind>List, with their kind.
std::vector<std::pair<QString, const CopElement *>> requested(const CopElement &document)
{
    std::vector<std::pair<QString, const CopElement *>> elements;
    for (const QString &kind : {QStringLiteral("Device"), QStringLiteral("Item"), QStringLiteral("Platform")}) {
        if (const CopElement *list = document.child(kind + QStringLiteral("List"))) {
            for (const auto &element : list->children()) {
                if (element->name() == kind)
                    elements.emplace_back(kind, element.get());
            }
        }
    }
    return elements;
}

// The registrations of the account matching the entry's serial number (and
// PID for a device).
std::vector<Registration> registered(const CloudStore &store, const QString &account, const Registration *match)
{
    QSqlQuery query(store.database());
    QString sql = QStringLiteral("SELECT kind, prod_name, prod_code, pid, vid, sn, warranty_code, purchase_country, "
                                 "purchase_date FROM registrations WHERE server_id = ?");
    if (match)
        sql += QStringLiteral(" AND kind = ? AND sn = ? AND pid = ?");
    query.prepare(sql + QStringLiteral(" ORDER BY id"));
    query.addBindValue(account);
    if (match) {
        query.addBindValue(match->kind);
        query.addBindValue(match->sn);
        query.addBindValue(match->pid);
    }
    std::vector<Registration> found;
    if (!query.exec())
        return found;
    while (query.next()) {
        Registration entry;
        QString *fields[] = {&entry.kind, &entry.prodName, &entry.prodCode, &entry.pid, &entry.vid,
                             &entry.sn, &entry.warrantyCode, &entry.country, &entry.date};
        for (int i = 0; i < 9; ++i)
            *fields[i] = query.value(i).toString();
        found.push_back(entry);
    }
    return found;
}

CloudAnswer registerProducts(const CopElement &document, CloudStore &store, const QString &account)
{
    CopElement reply = CloudAnswer::copReply(QStringLiteral("0"), QStringLiteral("Registered"));
    for (const auto &[kind, element] : requested(document)) {
        const Registration entry = fromRequest(store, kind, *element);
        if (registered(store, account, &entry).empty()) {
            QSqlQuery insert(store.database());
            insert.prepare(QStringLiteral("INSERT INTO registrations (server_id, kind, prod_name, prod_code, pid, vid, "
                                          "sn, warranty_code, purchase_country, purchase_date) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const QString &value : {account, entry.kind, entry.prodName, entry.prodCode, entry.pid, entry.vid,
                                         entry.sn, entry.warrantyCode, entry.country, entry.date})
                insert.addBindValue(value);
            if (!insert.exec())
                return CloudAnswer::errorPage(insert.lastError().text(), 500);
        }
        addRecord(reply.add(kind + QStringLiteral("List")), entry, QLatin1String(RegistrationRoutes::kDone),
                  QStringLiteral("Registered"));
    }
    return CloudAnswer::cop(reply);
}

CloudAnswer listOrQuery(const CopElement &document, const CloudStore &store, const QString &account)
{
    CopElement reply = CloudAnswer::copReply(QStringLiteral("0"), QStringLiteral("OK"));
    const std::vector<std::pair<QString, const CopElement *>> asked = requested(document);
    if (asked.empty()) {
        CopElement &items = reply.add(QStringLiteral("ItemList"));
        for (Registration entry : registered(store, account, nullptr)) {
            entry.kind = QStringLiteral("Item");
            addRecord(items, entry, QLatin1String(RegistrationRoutes::kDone), QStringLiteral("Registered"));
        }
        return CloudAnswer::cop(reply);
    }
    CopElement &devices = reply.add(QStringLiteral("DeviceList"));
    for (const auto &[kind, element] : asked) {
        const Registration entry = fromRequest(store, kind, *element);
        const std::vector<Registration> found = registered(store, account, &entry);
        if (found.empty())
            addRecord(devices, entry, QLatin1String(RegistrationRoutes::kNotRegistered), QStringLiteral("Not registered"));
        else
            addRecord(devices, found.front(), QLatin1String(RegistrationRoutes::kDone), QStringLiteral("Registered"));
    }
    return CloudAnswer::cop(reply);
}

CloudAnswer removeProducts(const CopElement &document, CloudStore &store, const QString &account)
{
    CopElement reply = CloudAnswer::copReply(QStringLiteral("0"), QStringLiteral("Removed"));
    for (const auto &[kind, element] : requested(document)) {
        const Registration entry = fromRequest(store, kind, *element);
        QSqlQuery remove(store.database());
        remove.prepare(QStringLiteral("DELETE FROM registrations WHERE server_id = ? AND kind = ? AND sn = ? AND pid = ?"));
        for (const QString &value : {account, entry.kind, entry.sn, entry.pid})
            remove.addBindValue(value);
        const bool removed = remove.exec() && remove.numRowsAffected() > 0;
        addRecord(reply.add(kind + QStringLiteral("List")), entry,
                  QLatin1String(removed ? RegistrationRoutes::kDone : RegistrationRoutes::kNotRegistered),
                  removed ? QStringLiteral("Removed") : QStringLiteral("Not registered"));
    }
    return CloudAnswer::cop(reply);
}

using Route = CloudAnswer (*)(const CopElement &, CloudStore &, const QString &);

CloudAnswer listOrQueryRoute(const CopElement &document, CloudStore &store, const QString &account)
{
    return listOrQuery(document, store, account);
}

} // namespace

void RegistrationRoutes::install(CloudRoutes &routes, CloudStore &store)
{
    const std::pair<const char *, Route> kRoutes[] = {
        {"/1/register/put", &registerProducts},
        {"/1/register/get", &listOrQueryRoute},
        {"/1/register/delete", &removeProducts},
    };
    for (const auto &[path, route] : kRoutes) {
        routes.add(QLatin1String(path), [&store, route = route](const CloudRequest &request) {
            if (!request.document || request.document->name() != QLatin1String("COP"))
                return CopStatusRoutes::answer(request);
            const std::optional<QString> account = store.accountOfToken(
                request.document->textAt({QStringLiteral("User"), QStringLiteral("Token")}).value_or(QString()));
            if (!account)
                return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("-1"), QStringLiteral("Not signed in")));
            return route(*request.document, store, *account);
        });
    }
}

} // namespace qv::cloudserver
