#pragma once
// One settings request of its owner QvSettingController: the request keys
// of a list ("ForMigration", "ShouldDecodeAddonData", "ForProductName",
// "ForAppID"), and the reading of the reply: the items list of operation
// 14 (each item's Data fetched from its https address in the parse job),
// the devices list of operation 22, and for every operation the status,
// Timestamp, Product and the echoed flags; the replies of a create and a
// delete carry the request's Name and Path. Built on the caller's thread,
// connection on the main thread, parse on the parse queue.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceRequest.h"

#include <optional>

namespace qv::sdk {

class QvResourceFetch;

class QvSettingControllerWrapper : public QvServiceRequest
{
public:
    using QvServiceRequest::QvServiceRequest;

    void willSend(const QVariantMap &request) override;
    void parseSettingResponseData();

protected:
    void parseServiceReply() override { parseSettingResponseData(); }

private:
    [[nodiscard]] QVariantMap itemsList(const QVariantList &settings) const;
    [[nodiscard]] static QVariantMap devicesList(const QVariantList &settings);
    [[nodiscard]] std::optional<QString> itemData(const QString &address, QvResourceFetch &fetch) const;

    int mSettingOperation = 0;
    bool mIsForMigration = false;
    bool mShouldDecodeContentData = true;
    std::optional<QString> mTheProductName;
    std::optional<QString> mTheAppID;
    // The request's Name and Path, echoed by a create and a delete.
    std::optional<QString> mTheName;
    std::optional<QString> mThePath;
};

} // namespace qv::sdk
