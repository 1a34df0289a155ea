// The usage-statistics document and the numbered names.
#include "apps/updater/Documents/QvDataTrackingService.h"
#include "apps/updater/UtilityClasses/QvDuplicateUtility.h"

#include <gtest/gtest.h>

namespace QvDataTrackingServiceTests {
namespace {

using qv::updater::QvDataTrackingService;
using qv::updater::QvDuplicateUtility;

const QVariantMap kStatistics {
    {"LastSyncDate", qlonglong(1700000000)},
    {"Mouse",
     QVariantMap {{"ApplicationsList",
                   QVariantList {QVariantMap {
                       {"name", "Editor"},
                       {"TotalDistanceX", 12},
                       {"WheelRotation", 3},
                       {"ButtonList", QVariantList {QVariantMap {{"id", 1}, {"Count", 7}}}},
                       {"KeyList", QVariantList {QVariantMap {{"id", 4}, {"Count", 2}}}},
                       {"DKMList", QVariantList {QVariantMap {{"id", "D1"}, {"Count", 1}}}},
                   }}}}},
};

TEST(QvDataTrackingService, DocumentItemAndReading)
{
    const QvDataTrackingService service;
    const QString xml = QString::fromUtf8(service.xmlDataForDataDict(kStatistics).value_or(QByteArray()));
    for (const char *text : {"<DataTracking>", "<LastSyncDate>1700000000</LastSyncDate>", "<ApplicationsList>",
                             "<Application name=\"Editor\">", "<TotalDistanceX>12</TotalDistanceX>",
                             "<Button id=\"0x01\">7</Button>", "<Key id=\"000004\">2</Key>", "<DKM id=\"D1\">1</DKM>"})
        EXPECT_TRUE(xml.contains(QLatin1String(text))) << text << "\n" << xml.toStdString();
    EXPECT_FALSE(xml.contains("TotalDistanceY"));

    // The reader looks for "ApplicationList", so the writer's applications
    // do not come back.
    EXPECT_EQ(service.dictForDataXML(xml),
              (QVariantMap {{"LastSyncDate", qlonglong(1700000000)}, {"Mouse", QVariantMap {{"ApplicationList", QVariantList()}}}}));
    QString renamed = xml;
    renamed.replace("ApplicationsList", "ApplicationList");
    const QVariantMap application =
        service.dictForDataXML(renamed).value("Mouse").toMap().value("ApplicationList").toList().value(0).toMap();
    EXPECT_EQ(application, (QVariantMap {{"name", "Editor"},
                                         {"TotalDistanceX", 12},
                                         {"WheelRotation", 3},
                                         {"ButtonList", QVariantList {QVariantMap {{"id", 1}, {"Count", 7}}}},
                                         {"KeyList", QVariantList {QVariantMap {{"id", 4}, {"Count", 2}}}},
                                         {"DKMList", QVariantList {QVariantMap {{"id", "D1"}, {"Count", 1}}}}}));

    const QVariantMap item = service.dictForPostingWithData(kStatistics, "Mouse");
    EXPECT_EQ(item.value("Name"), "Mouse.xml");
    EXPECT_EQ(item.value("Path"), "DataTracking\\Stats");
    EXPECT_EQ(item.value("ProductName"), "Pellux");
    EXPECT_EQ(item.value("OriginalSize"), 0);
    EXPECT_EQ(item.value("Version"), "");
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(item.value("Contents").toByteArray())), xml);
    EXPECT_TRUE(service.dictForDataXML("<DataTracking>").isEmpty());
}

TEST(QvDuplicateUtility, NameParts)
{
    const auto six = QvDuplicateUtility::getStringAndInteger("P123456");
    ASSERT_TRUE(six);
    EXPECT_EQ(six->base, "P1");
    EXPECT_EQ(six->digits, "23456");
    EXPECT_TRUE(six->fiveDigits);
    const auto plain = QvDuplicateUtility::getStringAndInteger("Profile 12");
    EXPECT_EQ(plain->base, "Profile ");
    EXPECT_EQ(plain->digits, "12");
    EXPECT_FALSE(plain->fiveDigits);
    EXPECT_FALSE(QvDuplicateUtility::getStringAndInteger(""));

    EXPECT_TRUE(QvDuplicateUtility::isStr("P", "P 1"));
    EXPECT_TRUE(QvDuplicateUtility::isStr("P 3", "P 1"));
    EXPECT_FALSE(QvDuplicateUtility::isStr("P", "Q 1"));
    EXPECT_EQ(QvDuplicateUtility::getAllDuplicateOfStr("P", {"P", "P 1", "Q", "P x"}), (QStringList {"P", "P 1"}));
    EXPECT_TRUE(QvDuplicateUtility::getAllDuplicateOfStr("", {"P"}).isEmpty());
    EXPECT_EQ(QvDuplicateUtility::getAllIntegerOfArray({"P", "P 2"}), (QStringList {"", "2"}));
    EXPECT_EQ(QvDuplicateUtility::sortedArrayOfInteger({"10", "9", "1"}), (QStringList {"1", "9", "10"}));
    EXPECT_TRUE(QvDuplicateUtility::isStringAnInteger(" -3x"));
    EXPECT_FALSE(QvDuplicateUtility::isStringAnInteger("x3"));
}

TEST(QvDuplicateUtility, NewCopiedAndRenamedNames)
{
    const struct
    {
        QString (*rule)(const QString &, const QStringList &);
        const char *ruleName;
        const char *name;
        QStringList existing;
        const char *result;
    } cases[] = {
        {QvDuplicateUtility::getStringToAddOfStr, "add", "P", {"P", "P 1"}, "P 2"},
        {QvDuplicateUtility::getStringToAddOfStr, "add", "P", {"P 1", "P 3"}, "P 2"},
        {QvDuplicateUtility::getStringToAddOfStr, "add", "P 7", {"P 5"}, "P 1"},
        {QvDuplicateUtility::getStringToAddOfStr, "add", "P", {"Q"}, "P"},
        {QvDuplicateUtility::getStringToDuplicateOfStr, "copy", "P 1", {"P 1", "P 2", "P 4"}, "P 3"},
        {QvDuplicateUtility::getStringToDuplicateOfStr, "copy", "P 1", {"P 1", "P 2"}, "P 3"},
        {QvDuplicateUtility::getStringToDuplicateOfStr, "copy", "P12345", {"P12345"}, "P12346"},
        {QvDuplicateUtility::getStringToDuplicateOfStr, "copy", "P", {"Q"}, "P"},
        {QvDuplicateUtility::getStringToRenameOfStr, "rename", "P", {"P"}, "P 1"},
        {QvDuplicateUtility::getStringToRenameOfStr, "rename", "P 2", {"P 1", "P 3"}, "P 2"},
        {QvDuplicateUtility::getStringToRenameOfStr, "rename", "P 1", {"P 1", "P 2"}, "P 3"},
        {QvDuplicateUtility::getStringToRenameOfStr, "rename", "P 9", {"P 1", "P 2"}, "P 9"},
        {QvDuplicateUtility::getStringToRenameOfStr, "rename", "P", {"P 2", "P 5"}, "P"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.ruleName) + " " + c.name);
        EXPECT_EQ(c.rule(QLatin1String(c.name), c.existing), QLatin1String(c.result));
    }
}

} // namespace
} // namespace QvDataTrackingServiceTests
