// The device-information queries against the test cloud service: module
// documents fetched in order and searched, component lists read as XML
// events, device codes and download addresses, the checks of the offered
// files and the failures of the fetched documents.
#include "frameworks/storage-sdk/tests/CloudClientFixture.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace qv::sdk {
namespace {

constexpr char kProducts[] = R"({
 "components": [
  {"Name": "Driver", "PackageVersion": "2.1.0", "RebootRequired": "YES", "ReleaseNotes": "Faster & safer", "file": "driver bytes"},
  {"Name": "Firmware", "PackageVersion": "1.4", "file": "firmware bytes"},
  {"Name": "Layouts", "PackageVersion": "7", "ReleaseNotes": "", "file": "layout bytes"}],
 "products": [
  {"PID": "4660", "VID": "4886", "Name": "Falcon", "SN": "SN-1", "Code": "C-77",
   "components": ["Driver", "Firmware", "Layouts"], "softwareURL": "/file/Driver"},
  {"PID": "4661", "VID": "4886", "Name": "Heron",
   "moduleURLs": ["/documents/amp.xml", "http://127.0.0.1:1/module/Driver.xml"],
   "componentListURL": "/documents/list.xml"},
  {"PID": "4662", "Name": "Kestrel", "componentListURL": "/documents/missing.xml"},
  {"PID": "4663", "Name": "Osprey", "componentListURL": "/documents/broken.xml"},
  {"PID": "4664", "Name": "Plover", "componentListURL": ["/documents/list.xml", "/documents/list.xml"]}],
 "documents": {
  "/documents/amp.xml": "<Module><Name>Tool</Name><PackageVersion>3</PackageVersion><FileSize>12</FileSize><RebootRequired>NO</RebootRequired><DownloadURL>https://dl.example/get?a=1&amp;b=2</DownloadURL></Module>",
  "/documents/list.xml": "<?xml version=\"1.0\"?>\n<ComponentList xmlns=\"urn:quorvik:components\">\n\t<Module>\n\t\t<Name>Driver</Name>\n\t\t<PackageVersion>1.0</PackageVersion>\n\t</Module>\n\t<Module>\n\t\t<Name>Driver</Name>\n\t\t<PackageVersion>2.0</PackageVersion>\n\t\t<FileSize>99</FileSize>\n\t\t<DownloadURL>https://dl.example/d?x=1&amp;y=2</DownloadURL>\n\t\t<SHA256>abcd</SHA256>\n\t</Module>\n\t<Module>\n\t\t<Name></Name>\n\t\t<PackageVersion>5</PackageVersion>\n\t</Module>\n</ComponentList>\n",
  "/documents/broken.xml": "<ComponentList><Module><Name>Driver</Name></ComponentList>"}
})";

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Checks a detached Ed25519 signature with the openssl tool.
bool signatureVerifies(const QString &publicKey, const QByteArray &file, const QString &signature)
{
    QTemporaryDir folder;
    QFile data(folder.filePath(u"data"_qs));
    QFile sig(folder.filePath(u"sig"_qs));
    if (!data.open(QIODevice::WriteOnly) || !sig.open(QIODevice::WriteOnly))
        return false;
    data.write(file);
    sig.write(QByteArray::fromBase64(signature.toLatin1()));
    data.close();
    sig.close();
    QProcess openssl;
    openssl.start(u"openssl"_qs, {u"pkeyutl"_qs, u"-verify"_qs, u"-pubin"_qs, u"-inkey"_qs, publicKey, u"-rawin"_qs,
                                 u"-in"_qs, data.fileName(), u"-sigfile"_qs, sig.fileName()});
    return openssl.waitForFinished(10000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

class DeviceInfoTest : public ServiceClientTest
{
protected:
    void SetUp() override
    {
        ServiceClientTest::SetUp();
        startClient(kProducts);
    }

    // The paths of the service's GET requests, in order.
    QStringList fetchedPaths() const
    {
        QStringList paths;
        for (const QJsonObject &entry : server.logEntries()) {
            if (entry.value(u"method"_qs).toString() == u"GET"_qs)
                paths.append(entry.value(u"path"_qs).toString());
        }
        return paths;
    }
};

TEST_F(DeviceInfoTest, ASyncQueryFetchesEachModuleDocumentInOrderWithTheChecksOfItsFile)
{
    const QVariantMap reply = ask(&QvStorageSDKInterface::GetSyncGetWithInfo, {{u"PID"_qs, 4660}, {u"VID"_qs, 4886}});
    EXPECT_EQ(reply.value(u"Operation"_qs), 103);
    EXPECT_EQ(reply.value(u"Device_Info-Status"_qs), u"1"_qs);
    EXPECT_EQ(reply.value(u"Name"_qs), u"Falcon"_qs);
    EXPECT_EQ(reply.value(u"PID"_qs), u"4660"_qs);
    EXPECT_EQ(reply.value(u"VID"_qs), u"4886"_qs);
    EXPECT_EQ(fetchedPaths(), (QStringList {u"/module/Driver.xml"_qs, u"/module/Firmware.xml"_qs, u"/module/Layouts.xml"_qs}));

    const QVariantMap contents = reply.value(u"Contents"_qs).toMap();
    ASSERT_EQ(contents.keys(), (QStringList {u"Driver"_qs, u"Firmware"_qs, u"Layouts"_qs}));
    const QVariantMap driver = contents.value(u"Driver"_qs).toMap();
    EXPECT_EQ(driver.value(u"Name"_qs), u"Driver"_qs);
    EXPECT_EQ(driver.value(u"PackageVersion"_qs), u"2.1.0"_qs);
    EXPECT_EQ(driver.value(u"FileSize"_qs), u"12"_qs);
    EXPECT_EQ(driver.value(u"RebootRequired"_qs), u"YES"_qs);
    EXPECT_EQ(driver.value(u"DownloadURL"_qs), server.url(u"/file/Driver"_qs).toString());
    // The notes are searched as text: the document's escapes stay.
    EXPECT_EQ(driver.value(u"ReleaseNotes"_qs), u"Faster &amp; safer"_qs);
    EXPECT_EQ(driver.value(u"SHA256"_qs), sha256("driver bytes"));
    EXPECT_TRUE(signatureVerifies(server.signingPublicKeyPath(), "driver bytes", driver.value(u"Signature"_qs).toString()));
    EXPECT_FALSE(signatureVerifies(server.signingPublicKeyPath(), "other bytes", driver.value(u"Signature"_qs).toString()));

    EXPECT_FALSE(contents.value(u"Firmware"_qs).toMap().contains(u"ReleaseNotes"_qs));
}

TEST_F(DeviceInfoTest, ModuleDocumentsAreFetchedOverHttpsOnlyAndTheirAddressesUnescaped)
{
    const QVariantMap reply = ask(&QvStorageSDKInterface::GetSyncGetWithInfo, {{u"PID"_qs, 4661}, {u"VID"_qs, 4886}});
    EXPECT_EQ(fetchedPaths(), QStringList {u"/documents/amp.xml"_qs});
    const QVariantMap contents = reply.value(u"Contents"_qs).toMap();
    ASSERT_EQ(contents.keys(), QStringList {u"Tool"_qs});
    const QVariantMap tool = contents.value(u"Tool"_qs).toMap();
    EXPECT_EQ(tool.value(u"DownloadURL"_qs), u"https://dl.example/get?a=1&b=2"_qs);
    for (const char *absent : {"ReleaseNotes", "SHA256", "Signature"})
        EXPECT_FALSE(tool.contains(QLatin1String(absent))) << absent;
}

TEST_F(DeviceInfoTest, ASyncQueryOfSeveralDevicesListsThoseWithModules)
{
    const QVariantMap none = ask(&QvStorageSDKInterface::GetSyncGetWithInfo,
                                 {{u"first"_qs, QVariantMap {{u"PID"_qs, 1}, {u"VID"_qs, 2}}},
                                  {u"second"_qs, QVariantMap {{u"PID"_qs, 3}, {u"VID"_qs, 4}}}});
    ASSERT_TRUE(none.contains(u"Devices"_qs));
    EXPECT_EQ(none.value(u"Devices"_qs).toList(), QVariantList {});
    EXPECT_FALSE(none.contains(u"Contents"_qs));

    const QVariantMap some = ask(&QvStorageSDKInterface::GetSyncGetWithInfo,
                                 {{u"first"_qs, QVariantMap {{u"PID"_qs, 1}, {u"VID"_qs, 2}}},
                                  {u"second"_qs, QVariantMap {{u"PID"_qs, 4661}, {u"VID"_qs, 4886}}}});
    const QVariantList devices = some.value(u"Devices"_qs).toList();
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0].toMap().value(u"Name"_qs), u"Heron"_qs);
    EXPECT_EQ(devices[0].toMap().value(u"Contents"_qs).toMap().keys(), QStringList {u"Tool"_qs});
}

TEST_F(DeviceInfoTest, AComponentListKeepsTheLastModuleOfANameAndLeavesOutNamelessOnes)
{
    const QVariantMap reply = ask(&QvStorageSDKInterface::GetProductGetWithInfo,
                                  {{u"ProductName"_qs, u"Heron"_qs}, {u"ForAppID"_qs, 1303}});
    EXPECT_EQ(reply.value(u"Operation"_qs), 104);
    EXPECT_EQ(reply.value(u"Device_Info-Status"_qs), u"1"_qs);
    EXPECT_FALSE(reply.contains(u"ForAppID"_qs));
    const QVariantMap contents = reply.value(u"Contents"_qs).toMap();
    ASSERT_EQ(contents.keys(), QStringList {u"Driver"_qs});
    const QVariantMap driver = contents.value(u"Driver"_qs).toMap();
    EXPECT_EQ(driver, (QVariantMap {{u"Name"_qs, u"Driver"_qs}, {u"PackageVersion"_qs, u"2.0"_qs},
                                    {u"FileSize"_qs, u"99"_qs}, {u"RebootRequired"_qs, u""_qs},
                                    {u"DownloadURL"_qs, u"https://dl.example/d?x=1&y=2"_qs},
                                    {u"ReleaseNotes"_qs, u""_qs}, {u"SHA256"_qs, u"abcd"_qs}}));
}

TEST_F(DeviceInfoTest, AServedComponentListCarriesTheChecksOfEachFile)
{
    const QVariantMap reply = ask(&QvStorageSDKInterface::GetProductGetWithInfo, {{u"ProductName"_qs, u"Falcon"_qs}});
    EXPECT_EQ(fetchedPaths(), QStringList {u"/componentlist/4660.xml"_qs});
    const QVariantMap contents = reply.value(u"Contents"_qs).toMap();
    ASSERT_EQ(contents.size(), 3);
    const QVariantMap firmware = contents.value(u"Firmware"_qs).toMap();
    EXPECT_EQ(firmware.value(u"ReleaseNotes"_qs), u""_qs);
    EXPECT_EQ(firmware.value(u"FileSize"_qs), u"14"_qs);
    EXPECT_EQ(firmware.value(u"SHA256"_qs), sha256("firmware bytes"));
    EXPECT_TRUE(signatureVerifies(server.signingPublicKeyPath(), "firmware bytes", firmware.value(u"Signature"_qs).toString()));
    EXPECT_EQ(contents.value(u"Driver"_qs).toMap().value(u"ReleaseNotes"_qs), u"Faster & safer"_qs);
}

TEST_F(DeviceInfoTest, AProductQueryEndsInOneReplyWhateverItsComponentListIs)
{
    struct Case
    {
        const char *product;
        bool serverStatus;
    };
    for (const Case &entry : {Case {"Kestrel", true}, Case {"Osprey", true}, Case {"Plover", false}}) {
        SCOPED_TRACE(entry.product);
        const QVariantMap reply = ask(&QvStorageSDKInterface::GetProductGetWithInfo,
                                      {{u"ProductName"_qs, QLatin1String(entry.product)}, {u"ForAppID"_qs, 7}});
        ASSERT_FALSE(reply.isEmpty());
        EXPECT_EQ(reply.value(u"Operation"_qs), 104);
        EXPECT_FALSE(reply.contains(u"Contents"_qs));
        EXPECT_EQ(reply.contains(u"Server-Status"_qs), entry.serverStatus);
        EXPECT_FALSE(reply.value(u"Server-Status"_qs).toString().isEmpty() && entry.serverStatus);
        // Two Modules in the reply: nothing is fetched, the echo stays.
        if (!entry.serverStatus) {
            EXPECT_EQ(reply.value(u"Device_Info-Status"_qs), u"1"_qs);
            EXPECT_EQ(reply.value(u"ForAppID"_qs), u"7"_qs);
        }
    }
    EXPECT_EQ(fetchedPaths(), (QStringList {u"/documents/missing.xml"_qs, u"/documents/broken.xml"_qs}));
}

TEST_F(DeviceInfoTest, ADeviceInformationReplyCarriesOperationFourAndTheEcho)
{
    const QVariantMap reply = ask(&QvStorageSDKInterface::GetProductInfoWithInfo,
                                  {{u"PID"_qs, 4660}, {u"VID"_qs, 4886}, {u"SN"_qs, u"SN-1"_qs}, {u"ForAppID"_qs, 1303}});
    EXPECT_EQ(reply, (QVariantMap {{u"Operation"_qs, 4}, {u"Device_Info-Status"_qs, u"1"_qs}, {u"Message"_qs, u"OK"_qs},
                                   {u"ForAppID"_qs, u"1303"_qs}, {u"PID"_qs, u"4660"_qs}, {u"VID"_qs, u"4886"_qs},
                                   {u"SN"_qs, u"SN-1"_qs}, {u"Code"_qs, u"C-77"_qs}}));
    const QVariantMap unknown = ask(&QvStorageSDKInterface::GetProductInfoWithInfo,
                                    {{u"PID"_qs, 4660}, {u"VID"_qs, 4886}, {u"SN"_qs, u"other"_qs}});
    EXPECT_EQ(unknown.value(u"Device_Info-Status"_qs), u"0"_qs);
    EXPECT_FALSE(unknown.contains(u"Code"_qs));
}

TEST_F(DeviceInfoTest, ADownloadAddressOnlyWhenStatusAndMessageAreOne)
{
    const QVariantMap offered = ask(&QvStorageSDKInterface::GetSWUpdatesWithInfo, {{u"PID"_qs, u"4660"_qs}});
    EXPECT_EQ(offered.value(u"Operation"_qs), 100);
    EXPECT_EQ(offered.value(u"DownloadURL"_qs), server.url(u"/file/Driver"_qs).toString());
    const QVariantMap none = ask(&QvStorageSDKInterface::GetSWUpdatesWithInfo, {{u"PID"_qs, u"4661"_qs}});
    EXPECT_EQ(none.value(u"Device_Info-Status"_qs), u"0"_qs);
    EXPECT_FALSE(none.contains(u"DownloadURL"_qs));
    const QVariantMap firmware = ask(&QvStorageSDKInterface::GetFWUpdatesWithInfo,
                                     {{u"PID"_qs, u"4660"_qs}, {u"VID"_qs, u"4886"_qs}, {u"Name"_qs, u"x"_qs},
                                      {u"FirmwareVersion"_qs, u"1"_qs}});
    EXPECT_EQ(firmware.value(u"Operation"_qs), 101);
    EXPECT_FALSE(firmware.contains(u"DownloadURL"_qs));
}

} // namespace
} // namespace qv::sdk
