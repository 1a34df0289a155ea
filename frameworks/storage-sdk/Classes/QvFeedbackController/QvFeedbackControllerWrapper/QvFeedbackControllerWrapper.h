#pragma once
// One feedback report: the request of its owner QvFeedbackController, sent
// to the feedback host as a multipart/form-data upload of the thirteen form
// fields and, when the request names one, the attached file as "zip_log".
// The reply text is the report's status. Built on the caller's thread
// (the attachment is read then), connection on the main thread, reply on
// the parse queue.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceRequest.h"

namespace qv::sdk {

class QvFeedbackControllerWrapper : public QvServiceRequest
{
public:
    static constexpr char kFileAttachment[] = "fileAttachment";
    // The form fields the caller gives, sent under the same names.
    static constexpr const char *kRequestFields[] = {"product", "category", "title", "description", "quorvik_id",
                                                     "language", "device", "serial_number", "firmware_version"};

    using QvServiceRequest::QvServiceRequest;

    // The thirteen form fields of a request: the caller's nine (empty when
    // missing) and the suite's and system's versions, names and language.
    [[nodiscard]] static QVariantMap formFields(const QVariantMap &request);

protected:
    [[nodiscard]] QByteArray requestBody(const QVariantMap &request) const override;
    [[nodiscard]] QByteArray contentType() const override;
    [[nodiscard]] QList<QPair<QByteArray, QByteArray>> extraHeaders() const override;
};

} // namespace qv::sdk
