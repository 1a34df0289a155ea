#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvListDownloadRequest.h"

#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyBlockList.h"

namespace qv::sdk {

namespace {

constexpr int kProfilesDownload = 5;
constexpr int kMacrosDownload = 9;
const QString kContents = QStringLiteral("Contents");

} // namespace

void QvListDownloadRequest::parseServiceReply()
{
    if (operation().operation <= 8)
        parseProfilesResponseData();
    else
        parseMacroResponseData();
}

void QvListDownloadRequest::parseProfilesResponseData()
{
    if (operation().operation == kProfilesDownload)
        mParsedDataDict.insert(kContents, QvReplyBlockList::split(mResponseXMLStr, QvReplyBlockList::kProfiles));
}

void QvListDownloadRequest::parseMacroResponseData()
{
    if (operation().operation == kMacrosDownload)
        mParsedDataDict.insert(kContents, QvReplyBlockList::split(mResponseXMLStr, QvReplyBlockList::kMacros));
}

} // namespace qv::sdk
