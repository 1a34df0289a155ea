#include "testing/cloud-server/LoginRoutes.h"

#include "testing/cloud-server/CloudStore.h"
#include "testing/cloud-server/CopStatusRoutes.h"

namespace qv::cloudserver {

void LoginRoutes::install(CloudRoutes &routes, CloudStore &store)
{
    routes.add(QStringLiteral("/1/login/get"), [&store](const CloudRequest &request) { return login(request, store); });
}

CloudAnswer LoginRoutes::login(const CloudRequest &request, CloudStore &store)
{
    if (!request.document || request.document->name() != QLatin1String("COP"))
        return CopStatusRoutes::answer(request);
    const QString id = request.document->textAt({QStringLiteral("User"), QStringLiteral("ID")}).value_or(QString());
    const QString password =
        request.document->textAt({QStringLiteral("User"), QStringLiteral("Password")}).value_or(QString());
    CloudStore::Session session;
    switch (store.signIn(id, password, &session)) {
    case CloudStore::SignIn::WrongPassword:
        return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("2"), QStringLiteral("Wrong ID or password"),
                                                      QLatin1String(kWrongPasswordCode)));
    case CloudStore::SignIn::Locked:
        return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("3"), QStringLiteral("Account locked"),
                                                      QLatin1String(kLockedCode)));
    case CloudStore::SignIn::Done:
        break;
    }
    CopElement reply = CloudAnswer::copReply(QStringLiteral("1"), QStringLiteral("Signed in"));
    CopElement &user = reply.add(QStringLiteral("User"));
    user.add(QStringLiteral("ID"), session.serverID);
    user.add(QStringLiteral("Token"), session.token);
    reply.add(QStringLiteral("RequestStatus")).add(QStringLiteral("Timestamp"), session.timestamp);
    return CloudAnswer::cop(reply);
}

} // namespace qv::cloudserver
