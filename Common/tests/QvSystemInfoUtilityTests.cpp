// The system information utility: flattening of the report, the accessors,
// the one-time report and the XML summary.
#include "Common/QvSystemInfoUtility.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Report = QHash<QString, QString>;

QString plist(const char *body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                          "<plist version=\"1.0\">\n")
        + QString::fromUtf8(body) + QStringLiteral("\n</plist>\n");
}

Report flatten(const QString &text)
{
    QvSystemInfoUtility utility([text] { return text; });
    return utility.systemReport();
}

// A report of the three data types as the profiler prints it.
const char *const kProfilerReport = R"(<array>
	<dict>
		<key>_dataType</key>
		<string>SPSoftwareDataType</string>
		<key>_items</key>
		<array>
			<dict>
				<key>_name</key>
				<string>os_overview</string>
				<key>boot_volume</key>
				<string>Macintosh HD</string>
				<key>local_host_name</key>
				<string>Johns-MacBook-Pro</string>
				<key>os_version</key>
				<string>macOS 10.15.7 (19H2)</string>
				<key>uptime</key>
				<real>1.5</real>
				<key>user_name</key>
				<string>John Appleseed (john)</string>
			</dict>
		</array>
	</dict>
	<dict>
		<key>_dataType</key>
		<string>SPHardwareDataType</string>
		<key>_items</key>
		<array>
			<dict>
				<key>cpu_type</key>
				<string>Quad-Core Intel Core i7</string>
				<key>current_processor_speed</key>
				<string>2.3 GHz</string>
				<key>machine_model</key>
				<string>MacBookPro11,1</string>
				<key>machine_name</key>
				<string>MacBook Pro</string>
				<key>number_processors</key>
				<integer>4</integer>
				<key>physical_memory</key>
				<string>16 GB</string>
				<key>platform_UUID</key>
				<string>0B1C2D3E-4F50-6172-8394-A5B6C7D8E9F0</string>
				<key>serial_number</key>
				<string>C02N1234FD56</string>
			</dict>
		</array>
	</dict>
	<dict>
		<key>_dataType</key>
		<string>SPDisplaysDataType</string>
		<key>_items</key>
		<array>
			<dict>
				<key>_name</key>
				<string>Intel Iris Pro</string>
				<key>sppci_model</key>
				<string>Intel Iris Pro</string>
			</dict>
		</array>
	</dict>
</array>)";

TEST(QvSystemInfoUtilityReport, FlattensAProfilerReport)
{
    const Report expected {
        {"_dataType", "SPDisplaysDataType"},  // met three times: the last wins
        {"_name", "Intel Iris Pro"},
        {"boot_volume", "Macintosh HD"},
        {"local_host_name", "Johns-MacBook-Pro"},
        {"os_version", "macOS 10.15.7 (19H2)"},
        {"user_name", "John Appleseed (john)"},
        {"cpu_type", "Quad-Core Intel Core i7"},
        {"current_processor_speed", "2.3 GHz"},
        {"machine_model", "MacBookPro11,1"},
        {"machine_name", "MacBook Pro"},
        {"number_processors", "4"},
        {"physical_memory", "16 GB"},
        {"platform_UUID", "0B1C2D3E-4F50-6172-8394-A5B6C7D8E9F0"},
        {"serial_number", "C02N1234FD56"},
        {"sppci_model", "Intel Iris Pro"},
    };
    EXPECT_EQ(flatten(plist(kProfilerReport)), expected);
}

TEST(QvSystemInfoUtilityReport, FlatteningRules)
{
    const struct
    {
        const char *name;
        const char *body;
        Report expected;
    } rows[] = {
        {"key and value trimmed", "<dict><key>\n  a \t</key>\n<string>  x y \n</string></dict>", {{"a", "x y"}}},
        {"blank value not stored", "<dict><key>a</key><string> \n </string><key>b</key><string/></dict>", {}},
        {"blank value keeps the earlier one",
         "<array><dict><key>a</key><string>1</string></dict><dict><key>a</key><string> </string></dict></array>",
         {{"a", "1"}}},
        {"later key overwrites",
         "<array><dict><key>a</key><string>1</string></dict><dict><key>a</key><integer>2</integer></dict></array>",
         {{"a", "2"}}},
        {"array of texts: last wins", "<dict><key>a</key><array><string>1</string><string>2</string></array></dict>",
         {{"a", "2"}}},
        {"text before any key dropped", "<array><string>lost</string><integer>3</integer></array>", {}},
        {"other values are not stored", "<dict><key>a</key><real>1.5</real><key>b</key><true/>"
                                        "<key>c</key><date>2020-01-01T00:00:00Z</date><key>d</key><data>AAE=</data></dict>",
         {}},
        {"their text joins the pending key", "<dict><key>a</key><real>1.5</real><string>x</string></dict>",
         {{"a1.5", "x"}}},
        {"text after a value joins the key", "<dict><key>a</key><string>1</string>tail<string>2</string></dict>",
         {{"a", "1"}, {"atail", "2"}}},
        {"entities resolved", "<dict><key>a&amp;b</key><string>&lt;x&gt; &#233;</string></dict>", {{"a&b", "<x> \u00e9"}}},
        {"CDATA is not text here", "<dict><key>a</key><string><![CDATA[x]]></string></dict>", {}},
        {"any element names around", "<foo:bar><key>a</key><string>1</string></foo:bar>", {{"a", "1"}}},
        {"deep nesting", "<array><array><array><dict><key>k</key><dict><key>a</key><integer>-7</integer>"
                         "</dict></dict></array></array></array>",
         {{"a", "-7"}}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(flatten(plist(row.body)), row.expected) << row.name;
}

TEST(QvSystemInfoUtilityReport, ParsingStopsAtAnErrorKeepingWhatCameBefore)
{
    const struct
    {
        const char *name;
        QString text;
        Report expected;
    } rows[] = {
        {"mismatched tag", plist("<dict><key>a</key><string>1</string><key>b</key><string>2</strong></dict>"),
         {{"a", "1"}}},
        {"truncated", QStringLiteral("<plist><dict><key>a</key><string>1</string><key>b</key><str"), {{"a", "1"}}},
        {"not XML", QStringLiteral("Error: system_profiler crashed"), {}},
        {"undeclared entity", plist("<dict><key>a</key><string>1</string><key>b</key><string>&x;</string></dict>"),
         {{"a", "1"}}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(flatten(row.text), row.expected) << row.name;
}

TEST(QvSystemInfoUtilityReport, HostileInputNeverCrashes)
{
    QString deep;
    for (int i = 0; i < 100000; ++i)
        deep += QStringLiteral("<array>");
    const QString laughs = QStringLiteral(
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
        "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">]>"
        "<plist><dict><key>a</key><string>&g;</string></dict></plist>");
    const QString external = QStringLiteral(
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<plist><dict><key>a</key><string>&x;</string></dict></plist>");
    QString garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += QChar(char16_t((i * 7919) % 0xD7FF + 1));
    const QString longKey = plist("<dict><key>") + QString(1 << 20, QLatin1Char('k'))
        + QStringLiteral("</key><string>v</string></dict>");

    for (const QString &text : {deep, laughs, external, garbage, longKey,
                                QStringLiteral("<key>"), QStringLiteral("</string></key>"),
                                QStringLiteral("<string><key>a</key>x</string>")}) {
        QvSystemInfoUtility utility([text] { return text; });
        const Report report = utility.systemReport();
        for (auto it = report.begin(); it != report.end(); ++it)
            EXPECT_FALSE(it.value().contains(QStringLiteral("root:")));
        EXPECT_FALSE(utility.formattedSystemInfoXMLForVelmora().isEmpty());
    }
}

TEST(QvSystemInfoUtilityReport, AccessorsReadTheirKeys)
{
    QvSystemInfoUtility utility([] { return plist(kProfilerReport); });
    const struct
    {
        const char *name;
        QString (QvSystemInfoUtility::*accessor)();
        const char *expected;
    } rows[] = {
        {"modelName", &QvSystemInfoUtility::modelName, "MacBook Pro"},
        {"modelIdentifier", &QvSystemInfoUtility::modelIdentifier, "MacBookPro11,1"},
        {"processorName", &QvSystemInfoUtility::processorName, "Quad-Core Intel Core i7"},
        {"processorSpeed", &QvSystemInfoUtility::processorSpeed, "2.3 GHz"},
        {"numberOfProcessors", &QvSystemInfoUtility::numberOfProcessors, "4"},
        {"physicalMemory", &QvSystemInfoUtility::physicalMemory, "16 GB"},
        {"serialNumber", &QvSystemInfoUtility::serialNumber, "C02N1234FD56"},
        {"hardwareUUID", &QvSystemInfoUtility::hardwareUUID, "0B1C2D3E-4F50-6172-8394-A5B6C7D8E9F0"},
        {"systemOsVersion", &QvSystemInfoUtility::systemOsVersion, "macOS 10.15.7 (19H2)"},
        {"startUpDisk", &QvSystemInfoUtility::startUpDisk, "Macintosh HD"},
        {"computerName", &QvSystemInfoUtility::computerName, "Johns-MacBook-Pro"},
        {"userName", &QvSystemInfoUtility::userName, "John Appleseed (john)"},
        {"graphicsProcessorName", &QvSystemInfoUtility::graphicsProcessorName, "Intel Iris Pro"},
    };
    for (const auto &row : rows)
        EXPECT_EQ((utility.*row.accessor)(), QString::fromUtf8(row.expected)) << row.name;
    EXPECT_EQ(QvSystemInfoUtility::systemManufacturer(), "Apple Inc");

    QvSystemInfoUtility nothing([] { return QString(); });
    for (const auto &row : rows)
        EXPECT_TRUE((nothing.*row.accessor)().isNull()) << row.name;
    EXPECT_TRUE(nothing.systemReport().isEmpty());
}

TEST(QvSystemInfoUtilityReport, ProducedOnceAndAgainOnlyWhileEmpty)
{
    auto calls = std::make_shared<int>(0);
    QvSystemInfoUtility utility([calls] {
        ++*calls;
        return plist("<dict><key>machine_model</key><string>MacBookPro11,1</string></dict>");
    });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(utility.modelIdentifier(), "MacBookPro11,1");
    EXPECT_EQ(utility.serialNumber(), QString());
    EXPECT_EQ(*calls, 1);

    // No output, or output that flattens to nothing: asked again next time,
    // and a later good report is kept.
    auto answers = std::make_shared<QStringList>(QStringList {
        QString(), plist("<array/>"), QStringLiteral("garbage"),
        plist("<dict><key>machine_model</key><string>Late</string></dict>"),
        plist("<dict><key>machine_model</key><string>Never</string></dict>")});
    auto asked = std::make_shared<int>(0);
    QvSystemInfoUtility retrying([answers, asked] { return answers->at((*asked)++); });
    EXPECT_TRUE(retrying.modelIdentifier().isNull());
    EXPECT_TRUE(retrying.modelIdentifier().isNull());
    EXPECT_TRUE(retrying.modelIdentifier().isNull());
    EXPECT_EQ(retrying.modelIdentifier(), "Late");
    EXPECT_EQ(retrying.modelIdentifier(), "Late");
    EXPECT_EQ(*asked, 4);
}

// The leaf texts of a summary by element path ("General/SystemModel").
QHash<QString, QString> summaryLeaves(const QByteArray &document)
{
    QHash<QString, QString> leaves;
    QXmlStreamReader reader(document);
    QStringList path;
    QString text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            path << reader.name().toString();
            text.clear();
            break;
        case QXmlStreamReader::Characters:
            text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            leaves.insert(path.mid(1).join(QLatin1Char('/')), text);
            text.clear();
            path.removeLast();
            break;
        default:
            break;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return leaves;
}

TEST(QvSystemInfoUtilitySummary, WholeDocument)
{
    QvSystemInfoUtility utility([] { return plist(kProfilerReport); });
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"
        "<SystemInfo xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<General><SystemManufacturer>Apple Inc</SystemManufacturer><SystemModel>MacBook Pro</SystemModel>"
        "<SystemName>Johns-MacBook-Pro</SystemName><SystemSerialNumber>C02N1234FD56</SystemSerialNumber>"
        "<SystemType>Quad-Core Intel Core i7</SystemType></General>"
        "<GraphicsProcessorInfo><GraphicsCurrentRefreshRate>Mac_NA</GraphicsCurrentRefreshRate>"
        "<GraphicsDriverVersion>Mac_NA</GraphicsDriverVersion><GraphicsMaxRefreshRate>Mac_NA</GraphicsMaxRefreshRate>"
        "<GraphicsMinRefreshRate>Mac_NA</GraphicsMinRefreshRate><GraphicsProcessorName>Intel Iris Pro</GraphicsProcessorName>"
        "<GraphicsProcessorType>Mac_NA</GraphicsProcessorType><GraphicsRefreshRateUnit>Mac_NA</GraphicsRefreshRateUnit>"
        "</GraphicsProcessorInfo>"
        "<MemoryInfo><AvailablePhysicalMemory>16</AvailablePhysicalMemory><AvailableVirtualMemory>Mac_NA</AvailableVirtualMemory>"
        "<InstalledPhysicalMemory>Mac_NA</InstalledPhysicalMemory><MemoryUnit>GB</MemoryUnit>"
        "<PhysicalMemoryType>Mac_NA</PhysicalMemoryType><TotalPhysicalMemory>Mac_NA</TotalPhysicalMemory>"
        "<TotalVirtualMemory>Mac_NA</TotalVirtualMemory></MemoryInfo>"
        "<OSInfo><OSManufacturer>Apple Inc</OSManufacturer><OSName>Mac_NA</OSName>"
        "<OSVersion>macOS 10.15.7 (19H2)</OSVersion></OSInfo>"
        "<ProcessorInfo><ProcessorName>Quad-Core Intel Core i7</ProcessorName><ProcessorSpeed>2.3</ProcessorSpeed>"
        "<ProcessorSpeedUnit>GHz</ProcessorSpeedUnit><ProcessorType>Mac_NA</ProcessorType></ProcessorInfo>"
        "<SystemId>0B1C2D3E-4F50-6172-8394-A5B6C7D8E9F0</SystemId>"
        "</SystemInfo>\n";
    EXPECT_EQ(utility.formattedSystemInfoXMLForVelmora().toStdString(), expected.toStdString());
}

TEST(QvSystemInfoUtilitySummary, SplitValuesAndNoReport)
{
    const struct
    {
        const char *name;
        const char *memory;
        const char *speed;
        const char *available, *memoryUnit, *processorSpeed, *speedUnit;
    } rows[] = {
        {"value and unit", "16 GB", "2.3 GHz", "16", "GB", "2.3", "GHz"},
        {"no blank", "16GB", "2.3GHz", "16GB", "Mac_NA", "Mac_NA", "Mac_NA"},
        {"three parts: first and last", "16 binary GB", "2.3 nominal GHz", "16", "GB", "2.3", "GHz"},
        {"double blank", "16  GB", "2.3  GHz", "16", "GB", "2.3", "GHz"},
        {"missing", nullptr, nullptr, "Mac_NA", "Mac_NA", "Mac_NA", "Mac_NA"},
    };
    for (const auto &row : rows) {
        QString body = QStringLiteral("<dict>");
        if (row.memory)
            body += QStringLiteral("<key>physical_memory</key><string>%1</string>").arg(QString::fromUtf8(row.memory));
        if (row.speed)
            body += QStringLiteral("<key>current_processor_speed</key><string>%1</string>").arg(QString::fromUtf8(row.speed));
        body += QStringLiteral("<key>os_version</key><string>x &amp; y</string></dict>");
        QvSystemInfoUtility utility([body] { return plist(body.toUtf8().constData()); });
        const QHash<QString, QString> leaves = summaryLeaves(utility.formattedSystemInfoXMLForVelmora());
        EXPECT_EQ(leaves.value("MemoryInfo/AvailablePhysicalMemory"), row.available) << row.name;
        EXPECT_EQ(leaves.value("MemoryInfo/MemoryUnit"), row.memoryUnit) << row.name;
        EXPECT_EQ(leaves.value("ProcessorInfo/ProcessorSpeed"), row.processorSpeed) << row.name;
        EXPECT_EQ(leaves.value("ProcessorInfo/ProcessorSpeedUnit"), row.speedUnit) << row.name;
        EXPECT_EQ(leaves.value("OSInfo/OSVersion"), "x & y") << row.name;
    }

    // No report at all: empty elements where an accessor gives nothing.
    QvSystemInfoUtility nothing([] { return QString(); });
    const QHash<QString, QString> leaves = summaryLeaves(nothing.formattedSystemInfoXMLForVelmora());
    EXPECT_EQ(leaves.size(), 1 + 5 + 1 + 7 + 1 + 7 + 1 + 3 + 1 + 4 + 1 + 1);
    for (const char *empty : {"General/SystemModel", "General/SystemName", "General/SystemSerialNumber",
                              "General/SystemType", "GraphicsProcessorInfo/GraphicsProcessorName",
                              "OSInfo/OSVersion", "ProcessorInfo/ProcessorName", "SystemId"})
        EXPECT_EQ(leaves.value(empty), "") << empty;
    EXPECT_EQ(leaves.value("General/SystemManufacturer"), "Apple Inc");
    EXPECT_EQ(leaves.value("MemoryInfo/AvailablePhysicalMemory"), "Mac_NA");
}

} // namespace
