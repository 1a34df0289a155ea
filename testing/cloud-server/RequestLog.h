#pragma once
// The test service's request log: one JSON line a request (time, method,
// path, headers, body), flushed at once so that tests read it while the
// service runs. Holds the test data it is sent in the clear: a log of test
// runs only. Owned by the server's thread.

#include "testing/cloud-server/CloudExchange.h"

#include <QFile>

#include <optional>

namespace qv::cloudserver {

class RequestLog
{
public:
    [[nodiscard]] std::optional<QString> open(const QString &path);
    void append(const CloudRequest &request);

private:
    QFile _file;
};

} // namespace qv::cloudserver
