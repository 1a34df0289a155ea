#include "testing/cloud-server/CopStatusRoutes.h"

namespace qv::cloudserver {

void CopStatusRoutes::install(CloudRoutes &routes)
{
    for (const QString &path : CloudRoutes::copPaths())
        routes.add(path, &CopStatusRoutes::answer);
}

CloudAnswer CopStatusRoutes::answer(const CloudRequest &request)
{
    if (!request.document || request.document->name() != QLatin1String("COP"))
        return CloudAnswer::errorPage(QStringLiteral("Bad Request"), 400);
    return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("0"), QStringLiteral("OK")));
}

} // namespace qv::cloudserver
