// The request documents, written out as outlines: Name, then [attributes],
// =text, and (children); "COP(User(ID=a,Password))" is a COP root holding a
// User with an ID holding a and an empty Password.
#include "frameworks/storage-sdk/Classes/QvUtility/XMLDocWrapper.h"

#include "Common/QvVendorID.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace qv::sdk {
namespace {

QString outline(const XMLElement &element)
{
    QString text = element.name();
    for (const auto &[name, value] : element.attributes())
        text += QStringLiteral("[%1=%2]").arg(name, value);
    if (!element.text().isEmpty())
        text += u'=' + element.text();
    if (!element.children().empty()) {
        QStringList children;
        for (const auto &child : element.children())
            children << outline(*child);
        text += u'(' + children.join(u',') + u')';
    }
    return text;
}

QVariantMap request(const char *json)
{
    return QJsonDocument::fromJson(json).object().toVariantMap();
}

struct DocumentCase
{
    const char *name;
    int operation;
    int subCode;
    const char *request;
    const char *outline;
};

const DocumentCase kDocuments[] = {
    {"LoginWithoutPasswordHasEmptyPassword", 1, 0, R"({"ID":"a@b.c"})", "COP(User(ID=a@b.c,Password))"},
    {"LoginWithPassword", 1, 0, R"({"ID":"a","Password":"p w"})", "COP(User(ID=a,Password=p w))"},
    {"SignUpWithIDAndPassword1HasNoPassword2", 2, 0, R"({"ID":"a","Password1":"p"})",
     "COP(User(ID=a,Password1=p))"},
    {"SignUpWritesAtMostThree", 2, 0, R"({"ID":"a","Password1":"p","Password2":"p","X":"x"})",
     "COP(User(ID=a,Password1=p,Password2=p))"},
    {"SignUpCountsEntriesFromTheFront", 2, 0, R"({"Password1":"p"})", "COP(User(ID))"},
    {"AccountUpdateOneElementAnEntry", 3, 0, R"({"ID":"a","Token":"t","firstName":"Ann"})",
     "COP(User(ID=a,Token=t,firstName=Ann))"},
    {"AccountUpdateLeavesOutKeysThatAreNoNames", 3, 0,
     R"({"ID":"a","x><evil":"1","two words":"2","1st":"3","a:b":"4","":"5"})", "COP(User(ID=a))"},
    {"SoftwareUpdates", 4, 100,
     R"({"ID":"a","Token":"t","OS":"Linux","Locale":"en","PID":5,"VID":6,"DeviceName":"M","FirmwareVersion":"1.2","SoftwareVersion":"3"})",
     "COP(User(ID=a,Token=t),Platform(OS=Linux,Locale=en),DeviceList(Device(PID=5,VID=6,Name=M,"
     "Firmware(Version=1.2),Driver(Version=3),ProfileList,MacroList,ModuleList)))"},
    {"FirmwareUpdatesFourKeysWriteAllThree", 4, 101,
     R"({"ID":"a","Token":"t","PID":"5","VID":"6","Name":"M","FirmwareVersion":"1"})",
     "COP(DeviceList(Device(PID=5,VID=6,Name=M,Firmware(Version=1))))"},
    {"FirmwareUpdatesThreeKeysWriteTwo", 4, 101, R"({"PID":"5","VID":"6","FirmwareVersion":"1"})",
     "COP(DeviceList(Device(PID=5,VID=6,Firmware(Version=1))))"},
    {"FirmwareUpdatesManyKeysWriteThree", 4, 101, R"({"PID":"5","VID":"6","Name":"M","A":1,"B":2})",
     "COP(DeviceList(Device(PID=5,VID=6,Name=M,Firmware(Version))))"},
    {"ProductInfoReadsIdsAsIntegers", 4, 102, R"({"ID":"a","Token":"t","PID":"4660abc","VID":" 12","SN":"S1"})",
     "COP(User(ID=a,Token=t),DeviceList(Device(PID=4660,VID=12,SN=S1)))"},
    {"ProductInfoWithoutIdsWritesZero", 4, 102, R"({})", "COP(User(ID,Token),DeviceList(Device(PID=0,VID=0,SN)))"},
    {"SyncQueryWithPIDHasExactlyOneDevice", 4, 103,
     R"({"OS":"L","OSVer":"10.15","Locale":"en","PID":1,"VID":2,"d1":{"PID":3,"VID":4}})",
     "COP(Platform(OS=L,OSVer=10.15,Locale=en),DeviceList(Device(PID=1,VID=2,ModuleList)))"},
    {"SyncQueryWithoutPIDOneDeviceAnEntry", 4, 103,
     R"({"ID":"a","Token":"t","ForAppID":{"PID":9},"OS":"L","a":{"PID":3,"VID":4},"b":{"PID":5},"c":"skip"})",
     "COP(Platform(OS=L,OSVer,Locale),DeviceList(Device(PID=3,VID=4,ModuleList),Device(PID=5,VID,ModuleList)))"},
    {"ProductComponents", 4, 104, R"({"OS":"L","ProductName":"P"})",
     "COP(Platform(OS=L,OSVer,Locale),Product(Name=P,DeviceList,ModuleList))"},
    {"GetProfilesHasAnEmptyList", 5, 0, R"({"ID":"a","Token":"t","PID":1,"VID":2,"DeviceName":"M"})",
     "COP(User(ID=a,Token=t),DeviceList(Device(PID=1,VID=2,Name=M,ProfileList)))"},
    {"DeleteMacroHasNoContent", 12, 0, R"({"MacroName":"m"})",
     "COP(User(ID,Token),DeviceList(Device(PID,VID,Name,MacroList(Macro(Name=m)))))"},
    {"GetSettingsHasEmptyData", 13, 0, R"({"Name":"n","Path":"p","OriginalSize":12,"Contents":"xx","ProductName":"P","Version":"1"})",
     "COP(User(ID,Token),Setting(Name=n,Path=p,OriginalSize=12,Data),Product(Name=P,Version=1))"},
    {"CreateSettingsSendsContents", 15, 0, R"({"Name":"n","Contents":"QUJD"})",
     "COP(User(ID,Token),Setting(Name=n,Path,OriginalSize,Data=QUJD),Product(Name,Version))"},
    {"SettingsList", 22, 0, R"({"Name":"n","Path":"p"})",
     "COP(User(ID,Token),Setting(Name=n,Path=p),Product(Name,Version))"},
    {"Logout", 18, 0, R"({"ID":"a","Token":"t","Password":"not sent"})", "COP(User(ID=a,Token=t))"},
    {"DevicePlugout", 20, 0, R"({"ID":"a","PID":1,"VID":2,"SN":"s"})",
     "COP(User(ID=a,Token),DeviceList(Device(PID=1,VID=2,SN=s)))"},
    {"RegistrationWithOSWithoutPIDHasPlatformAndItemLists", 24, 0,
     R"({"ID":"a","Token":"t","firstName":"A","city":"C","ServiceCode":"S","OS":"L","ProdCode":"P","SN":"1","X-Warranty-Code":"W"})",
     "COP(User(ID=a,Token=t,userInfo(firstName=A,lastName,gender,shippingAddress(city=C,country,line1,line2,"
     "line3,name1,name2,phoneNumber,postalCode,state,faxPhone,companyName,email))),ServiceCode=S,"
     "PlatformList(Platform(OS=L,OSVer,Locale,Arch,Mfr,SKU,Model,Sno,PurchaseLoc,PurchaseCountry,PurchaseDate,"
     "X-Warranty-Code=W)),ItemList(Item(ProdCode=P,SN=1,PurchaseLoc,PurchaseCountry,PurchaseDate,X-Warranty-Code=W)))"},
    {"RegistrationRemovalWithPIDHasDeviceList", 26, 0, R"({"ServiceCode":"S","PID":1,"VID":2,"SN":"3"})",
     "COP(User(ID,Token),ServiceCode=S,DeviceList(Device(PID=1,VID=2,SN=3)))"},
    {"RegistrationRemovalItems", 26, 0, R"({"ProdCode":"P"})",
     "COP(User(ID,Token),ServiceCode,ItemList(Item(ProdCode=P,SN,PurchaseLoc,PurchaseCountry,PurchaseDate)))"},
};

void PrintTo(const DocumentCase &row, std::ostream *os)
{
    *os << row.name;
}

class DocumentTable : public ::testing::TestWithParam<DocumentCase>
{
};

TEST_P(DocumentTable, WritesTheElementsInOrder)
{
    const DocumentCase &row = GetParam();
    const XMLDocWrapper::Builder builder = XMLDocWrapper::builderForOperation(row.operation, row.subCode);
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(outline(builder(request(row.request)).rootElement()).toStdString(), row.outline);
}

INSTANTIATE_TEST_SUITE_P(XMLDocWrapper, DocumentTable, ::testing::ValuesIn(kDocuments),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(XMLDocWrapper, ThisDeviceRegistrationUsesTheVendorIdAndSkipsOtherEntries)
{
    qputenv(QvVendorID::kEnvironmentVariable, "0x1A2B");
    const XMLDocument document = XMLDocWrapper::createXMLDocumentForGetThisDeviceWarrantyInfo(request(
        R"({"ID":"a","Token":"t","ServiceCode":"S","m":{"Product id":"77","DeviceSerialNumber":"X"},"n":{"Product id":8}})"));
    qunsetenv(QvVendorID::kEnvironmentVariable);
    EXPECT_EQ(outline(document.rootElement()),
              u"COP(User(ID=a,Token=t),DeviceList(Device(PID=77,VID=6699,SN=X),Device(PID=8,VID=6699,SN)),"
              u"ServiceCode=S)"_qs);
}

TEST(XMLDocWrapper, BuildersCoverTheOperationTable)
{
    for (int operation = 1; operation <= 27; ++operation) {
        if (operation == 4)
            continue;
        EXPECT_EQ(XMLDocWrapper::builderForOperation(operation) == nullptr, operation == 23) << operation;
    }
    for (const int subCode : {100, 101, 102, 103, 104})
        EXPECT_NE(XMLDocWrapper::builderForOperation(4, subCode), nullptr);
    for (const auto &[operation, subCode] : {std::pair {4, 99}, {4, 105}, {4, 0}, {0, 0}, {28, 0}})
        EXPECT_EQ(XMLDocWrapper::builderForOperation(operation, subCode), nullptr);
    EXPECT_EQ(XMLDocWrapper::builderForOperation(14), XMLDocWrapper::builderForOperation(22));
}

TEST(XMLDocWrapper, SerialisesPrettyPrintedUTF8WithTheDeclaration)
{
    const QByteArray bytes =
        XMLDocWrapper::createXMLDocumentForLogin(request(R"({"ID":"Zoë <&> \"x\"","Password":"p"})")).XMLData();
    EXPECT_TRUE(bytes.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("\n<COP>\n  <User>\n    <ID>Zo\xc3\xab &lt;&amp;&gt; &quot;x&quot;</ID>\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("<Password>p</Password>"));
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
}

TEST(XMLDocWrapper, WritesNumbersInDecimal)
{
    const XMLDocument document =
        XMLDocWrapper::createXMLDocumentForUpdateUser(request(R"({"a":12,"b":1.5,"c":true,"d":-3,"e":{"x":1}})"));
    EXPECT_EQ(outline(document.rootElement()), u"COP(User(a=12,b=1.5,c=1,d=-3,e))"_qs);
}

} // namespace
} // namespace qv::sdk
