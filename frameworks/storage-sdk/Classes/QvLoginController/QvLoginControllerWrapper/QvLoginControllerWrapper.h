#pragma once
// One login attempt: the request of its owner QvLoginController, with the
// login reading of the reply (ID, Token and Timestamp on success, the
// first ErrorCode otherwise) and its own error-page path, which knows the
// front end's error titles ("HTTPErrorCodes" in the library's resources).
// Built on the caller's thread, connection on the main thread, parse on
// the parse queue.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceRequest.h"

#include <QStringList>

namespace qv::sdk {

class QvLoginControllerWrapper : public QvServiceRequest
{
public:
    static constexpr char kHTTPErrorCodesResource[] = ":/QvStorageSDK/HTTPErrorCodes.plist";

    using QvServiceRequest::QvServiceRequest;

    // The titles of the error pages a login reports as "Server-Status";
    // empty when the resource is missing or unreadable.
    [[nodiscard]] static QStringList httpErrorCodes();

    void parseLoginData();

protected:
    void parseServiceReply() override { parseLoginData(); }
    void processServerStatusResponse(const QString &replyText) override;
};

} // namespace qv::sdk
