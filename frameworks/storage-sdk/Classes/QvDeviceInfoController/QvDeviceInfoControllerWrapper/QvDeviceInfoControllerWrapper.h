#pragma once
// One device-information query (sub-codes 100 to 104 of operation 4): the
// request of its owner QvDeviceInfoController with this service's reading of
// the reply. The sync query (103) fetches each module document the reply
// names and searches it as text; the product query (104) fetches the
// component list and reads it with an XML event reader. Fetches are https
// only and run one after another inside the parse. Built on the caller's
// thread, connection on the main thread, parse on the parse queue.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceRequest.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

class QXmlStreamReader;

namespace qv::sdk {

class QvDeviceInfoControllerWrapper : public QvServiceRequest
{
public:
    // The fields of a component record, in the order they are read.
    static constexpr const char *kRecordFields[] = {"Name", "PackageVersion", "FileSize", "RebootRequired",
                                                    "DownloadURL", "ReleaseNotes"};
    // Checks of the component's file, present when the documents carry them.
    static constexpr const char *kCheckFields[] = {"SHA256", "Signature"};

    using QvServiceRequest::QvServiceRequest;

    void parseDeviceInfoData();

    // The text between the first opening tag of the name and the next
    // closing tag after it; nothing when either tag is missing.
    [[nodiscard]] static std::optional<QString> textOfTag(const QString &document, const QString &name);
    [[nodiscard]] static QString getFileNameFromXML(const QString &document);
    [[nodiscard]] static QString getVersionFromXML(const QString &document);
    [[nodiscard]] static QString getFileSizeFromXML(const QString &document);
    [[nodiscard]] static QString getIsRebootRequiredFromXML(const QString &document);
    // With every "&amp;" made "&".
    [[nodiscard]] static QString getDownloadURLFromXML(const QString &document);
    [[nodiscard]] static std::optional<QString> getReleaseNotesFromXML(const QString &document);

    // The component record of a module document.
    [[nodiscard]] static QVariantMap moduleRecord(const QString &document);
    // The records of a component list document in document order (a Module
    // with an empty Name left out), or the reason it is not well formed.
    [[nodiscard]] static std::optional<QVariantList> componentListRecords(const QByteArray &document,
                                                                          QString *error);

protected:
    void keepRequestFields(const QVariantMap &request) override;
    void parseServiceReply() override { parseDeviceInfoData(); }

private:
    // The contents dictionary of one Module element or a list of them.
    [[nodiscard]] static QVariantMap moduleContents(const QVariant &modules);
    // The device's contents and names, or nothing when its ModuleList has no
    // Module.
    [[nodiscard]] static std::optional<QVariantMap> syncDevice(const QVariantMap &device);
    void readSyncList();
    void readProductList();
    void readDownloadURL();
    void readProductInfo();

    QVariant mTheAppID;
};

} // namespace qv::sdk
