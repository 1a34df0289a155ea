#pragma once
// One profile or macro request: the common reading, and for a download
// (operation 5 or 9) its "Contents", the list of the property lists that
// the reply's raw text holds, cut by the markers of its kind whatever the
// status says. Built on the caller's thread, parsed on the parse queue.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceRequest.h"

namespace qv::sdk {

class QvListDownloadRequest : public QvServiceRequest
{
public:
    using QvServiceRequest::QvServiceRequest;

    void parseProfilesResponseData();
    void parseMacroResponseData();

protected:
    void parseServiceReply() override;
};

} // namespace qv::sdk
