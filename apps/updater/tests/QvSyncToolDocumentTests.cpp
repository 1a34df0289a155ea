// qv-sync's document commands as a person runs them.
#include "apps/updater/tests/SyncToolRun.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace QvSyncToolDocumentTests {
namespace {

using qv::updater::testing::ToolRun;

ToolRun qvSyncDoc(const QStringList &arguments)
{
    return qv::updater::testing::qvSync(QStringList {"doc"} + arguments);
}

QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &contents)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return path;
}

TEST(QvSyncToolDocuments, AProfileGivenInJsonPrintsAsItsDocumentAndBack)
{
    QTemporaryDir folder;
    const QString json = writeFile(folder, "p.json", R"({"UUID": "P1", "ProfileName": "Work",
        "ButtonList": [{"id": 1, "Assignment": "KEY", "HID": 30}], "StageCount": 2})");
    const ToolRun toXml = qvSyncDoc({"to-xml", "profile", json});
    ASSERT_EQ(toXml.status, 0) << toXml.err.toStdString();
    EXPECT_TRUE(toXml.out.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Profile>")) << toXml.out.toStdString();
    for (const char *text : {"<UUID>P1</UUID>", "<Button id=\"0x01\">", "<HID>00001e</HID>", "<StageCount>2</StageCount>"})
        EXPECT_TRUE(toXml.out.contains(QLatin1String(text))) << text;

    const QString xml = writeFile(folder, "p.xml", toXml.out.toUtf8());
    const ToolRun fromXml = qvSyncDoc({"from-xml", "profile", xml});
    ASSERT_EQ(fromXml.status, 0) << fromXml.err.toStdString();
    const QVariantMap read = QJsonDocument::fromJson(fromXml.out.toUtf8()).object().toVariantMap();
    EXPECT_EQ(read.value("UUID"), "P1");
    EXPECT_EQ(read.value("StageCount").toInt(), 2);
    EXPECT_EQ(read.value("ButtonList").toList().value(0).toMap().value("HID").toInt(), 30);
}

TEST(QvSyncToolDocuments, EveryKindAndTheFailures)
{
    const ToolRun help = qv::updater::testing::qvSync({"--help"});
    EXPECT_TRUE(help.out.contains("doc to-xml KIND FILE.json"));
    EXPECT_TRUE(help.out.contains("doc from-xml KIND FILE.xml"));

    QTemporaryDir folder;
    const QString json = writeFile(folder, "T7.json", R"({"tiers": [{"level": 0, "UUID": "L"}], "Version": 1})");
    for (const char *kind : {"profile", "macro", "interdevice", "calibration", "tiers", "layer", "stats"}) {
        SCOPED_TRACE(kind);
        const ToolRun run = qvSyncDoc({"to-xml", kind, json});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith("<?xml")) << run.out.toStdString();
    }
    const QString tiers = writeFile(folder, "T7.xml", qvSyncDoc({"to-xml", "tiers", json}).out.toUtf8());
    const ToolRun read = qvSyncDoc({"from-xml", "tiers", tiers});
    EXPECT_TRUE(read.out.contains(R"("uuid": "T7")")) << read.out.toStdString();

    const QString junk = writeFile(folder, "junk.xml", "<Macro>");
    const struct
    {
        QStringList arguments;
        int status;
    } cases[] = {
        {{"to-xml", "spreadsheet", json}, 2},
        {{"sideways", "profile", json}, 2},
        {{"to-xml", "profile", folder.filePath("missing.json")}, 2},
        {{"to-xml", "profile", junk}, 2},
        {{"from-xml", "macro", junk}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolRun run = qvSyncDoc(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_FALSE(run.err.isEmpty());
    }
}

} // namespace
} // namespace QvSyncToolDocumentTests
