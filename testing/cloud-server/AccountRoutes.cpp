#include "testing/cloud-server/AccountRoutes.h"

#include "testing/cloud-server/CloudStore.h"
#include "testing/cloud-server/CopStatusRoutes.h"

#include <QSqlQuery>

namespace qv::cloudserver {

namespace {

const QString kUser = QStringLiteral("User");

bool isCop(const CloudRequest &request)
{
    return request.document && request.document->name() == QLatin1String("COP");
}

QString userText(const CopElement &document, const char *name)
{
    return AccountRoutes::text(document, {kUser, QLatin1String(name)});
}

CloudAnswer refused(const char *code, const QString &message)
{
    return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("2"), message, QLatin1String(code)));
}

CloudAnswer notSignedIn()
{
    return refused(AccountRoutes::kNotSignedInCode, QStringLiteral("Not signed in"));
}

std::optional<QString> loginOf(const QString &serverID, const CloudStore &store)
{
    QSqlQuery query(store.database());
    query.prepare(QStringLiteral("SELECT login FROM accounts WHERE server_id = ?"));
    query.addBindValue(serverID);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toString();
}

bool isField(const QString &name)
{
    for (const char *field : AccountRoutes::kFields) {
        if (name == QLatin1String(field))
            return true;
    }
    return false;
}

} // namespace

void AccountRoutes::install(CloudRoutes &routes, CloudStore &store)
{
    routes.add(QStringLiteral("/1/user/put"), [&store](const CloudRequest &r) { return signUp(r, store); });
    routes.add(QStringLiteral("/1/user/post"), [&store](const CloudRequest &r) { return update(r, store); });
    routes.add(QStringLiteral("/1/user/get"), [&store](const CloudRequest &r) { return details(r, store); });
    routes.add(QStringLiteral("/1/login/delete"), [&store](const CloudRequest &r) { return logout(r, store); });
}

QString AccountRoutes::text(const CopElement &element, const QStringList &path)
{
    const QString found = element.textAt(path).value_or(QString());
    return found.isNull() ? QStringLiteral("") : found;
}

std::optional<QString> AccountRoutes::signedIn(const CopElement &document, const CloudStore &store)
{
    const QString token = userText(document, "Token");
    if (token.isEmpty())
        return std::nullopt;
    QSqlQuery query(store.database());
    query.prepare(QStringLiteral("SELECT server_id FROM sessions WHERE token = ?"));
    query.addBindValue(token);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toString();
}

QString AccountRoutes::ownerOf(const CopElement &document, const CloudStore &store)
{
    return signedIn(document, store).value_or(userText(document, "ID"));
}

CloudAnswer AccountRoutes::signUp(const CloudRequest &request, CloudStore &store)
{
    if (!isCop(request))
        return CopStatusRoutes::answer(request);
    const QString login = userText(*request.document, "ID");
    const QString password = userText(*request.document, "Password1");
    if (login.isEmpty())
        return refused(kMissingIDCode, QStringLiteral("An ID is needed"));
    if (password.isEmpty() || password != userText(*request.document, "Password2"))
        return refused(kPasswordsDifferCode, QStringLiteral("The passwords differ"));
    QSqlQuery query(store.database());
    query.prepare(QStringLiteral("SELECT 1 FROM accounts WHERE login = ?"));
    query.addBindValue(login);
    if (!query.exec() || query.next())
        return refused(kAccountExistsCode, QStringLiteral("The account exists"));
    if (!store.addAccount(login, password, false))
        return CloudAnswer::errorPage(QStringLiteral("Internal Server Error"), 500);
    return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("0"), QStringLiteral("Account created")));
}

CloudAnswer AccountRoutes::update(const CloudRequest &request, CloudStore &store)
{
    if (!isCop(request))
        return CopStatusRoutes::answer(request);
    const std::optional<QString> serverID = signedIn(*request.document, store);
    const std::optional<QString> login = serverID ? loginOf(*serverID, store) : std::nullopt;
    if (!login)
        return notSignedIn();
    const CopElement *user = request.document->child(kUser);
    if (user->child(QStringLiteral("Password"))) {
        const QString next = userText(*request.document, "Password1");
        if (!store.checkPassword(*login, userText(*request.document, "Password")))
            return refused(kWrongPasswordCode, QStringLiteral("Wrong password"));
        if (next.isEmpty() || next != userText(*request.document, "Password2"))
            return refused(kPasswordsDifferCode, QStringLiteral("The passwords differ"));
        if (!store.setPassword(*login, next))
            return CloudAnswer::errorPage(QStringLiteral("Internal Server Error"), 500);
        return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("0"), QStringLiteral("Password changed")));
    }
    for (const auto &child : user->children()) {
        if (!isField(child->name()))
            continue;
        QSqlQuery query(store.database());
        query.prepare(QStringLiteral("INSERT OR REPLACE INTO account_fields (server_id, field, value) VALUES (?, ?, ?)"));
        query.addBindValue(*serverID);
        query.addBindValue(child->name());
        query.addBindValue(child->text().isNull() ? QStringLiteral("") : child->text());
        if (!query.exec())
            return CloudAnswer::errorPage(QStringLiteral("Internal Server Error"), 500);
    }
    return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("0"), QStringLiteral("Account updated")));
}

CloudAnswer AccountRoutes::details(const CloudRequest &request, const CloudStore &store)
{
    if (!isCop(request))
        return CopStatusRoutes::answer(request);
    const std::optional<QString> serverID = signedIn(*request.document, store);
    const std::optional<QString> login = serverID ? loginOf(*serverID, store) : std::nullopt;
    if (!login)
        return notSignedIn();
    QHash<QString, QString> values {{QStringLiteral("LoginID"), *login}};
    QSqlQuery query(store.database());
    query.prepare(QStringLiteral("SELECT field, value FROM account_fields WHERE server_id = ?"));
    query.addBindValue(*serverID);
    if (query.exec()) {
        while (query.next())
            values.insert(query.value(0).toString(), query.value(1).toString());
    }
    CopElement reply = CloudAnswer::copReply(QStringLiteral("0"), QStringLiteral("OK"));
    CopElement &user = reply.add(kUser);
    for (const char *field : kFields)
        user.add(QLatin1String(field), values.value(QLatin1String(field)));
    return CloudAnswer::cop(reply);
}

CloudAnswer AccountRoutes::logout(const CloudRequest &request, CloudStore &store)
{
    if (!isCop(request))
        return CopStatusRoutes::answer(request);
    QSqlQuery query(store.database());
    query.prepare(QStringLiteral("DELETE FROM sessions WHERE token = ?"));
    query.addBindValue(userText(*request.document, "Token"));
    if (!query.exec() || query.numRowsAffected() != 1)
        return notSignedIn();
    return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("0"), QStringLiteral("Signed out")));
}

} // namespace qv::cloudserver
