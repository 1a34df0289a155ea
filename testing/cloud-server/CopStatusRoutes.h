#pragma once
// The routes that answer every COP operation path with a plain COP status
// (Errno "0", Message "OK"): what a path answers until a service's routes
// take it over. Stateless.

#include "testing/cloud-server/CloudRoutes.h"

namespace qv::cloudserver {

class CopStatusRoutes
{
public:
    static void install(CloudRoutes &routes);
    // The answer to a COP request: the status for a COP document, an error
    // page "Bad Request" (400) for any other body.
    [[nodiscard]] static CloudAnswer answer(const CloudRequest &request);
};

} // namespace qv::cloudserver
