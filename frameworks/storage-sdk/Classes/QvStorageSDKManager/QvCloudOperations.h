#pragma once
// The one table of the cloud's operations: for each request code (operation
// 4 with its sub-code) the host and path it is posted to, the User-Agent
// action it carries, its request document and the "Operation" its reply
// echoes. Constant; any thread.

#include "frameworks/storage-sdk/Classes/QvUtility/XMLDocWrapper.h"

#include <QByteArray>

#include <span>

namespace qv::sdk {

class QvCloudOperations
{
public:
    enum class Host { API, Feedback };

    struct Operation
    {
        int operation;
        int subCode;              // 100 to 104 for operation 4, else 0
        int replyOperation;       // the reply's "Operation"
        Host host;
        const char *path;
        const char *userAgentAction;  // null: no User-Agent of its own
        XMLDocWrapper::Builder builder;  // null: the service builds its own body
    };

    // The entry of a request code; null for a code outside the table.
    [[nodiscard]] static const Operation *find(int operation, int subCode = 0);
    [[nodiscard]] static std::span<const Operation> all();

    // "Velmora/<suite version> MacOSX/<system version> <action>".
    [[nodiscard]] static QByteArray userAgent(const char *action);
};

} // namespace qv::sdk
