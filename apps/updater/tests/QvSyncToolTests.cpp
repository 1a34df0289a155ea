// qv-sync as a person runs it, on the store of the test program's root.
#include "apps/updater/tests/SyncToolRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace QvSyncToolTests {
namespace {

using qv::updater::testing::qvSync;
using qv::updater::testing::ToolRun;

TEST(QvSyncTool, APushedMacroShowsInTheAccountsMacroList)
{
    const ToolRun help = qvSync({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char *command : {"store users", "store switch", "store push", "store settings-list", "path"})
        EXPECT_TRUE(help.out.contains(QLatin1String(command))) << command;

    EXPECT_EQ(qvSync({"store", "switch", "tool user"}).status, 0);
    EXPECT_TRUE(qvSync({"store", "users"}).out.contains("tool user (active)\n"));

    QTemporaryDir folder;
    const QString file = folder.filePath("macro.json");
    QFile json(file);
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(R"({"Name": "M7.xml", "Path": "Macros", "Product": "Macros", "SaveTimestamp": 1500000000,
                  "Data": {"UUID": "M7", "MacroName": "Seven"}})");
    json.close();
    const ToolRun push = qvSync({"store", "push", "0", file});
    EXPECT_EQ(push.status, 0) << push.err.toStdString();
    EXPECT_EQ(push.out, "result 0\n");

    const ToolRun list = qvSync({"store", "settings-list", "Macros"});
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains(R"("Name":"M7.xml")")) << list.out.toStdString();
    EXPECT_TRUE(list.out.contains(R"("Path":"Macros")")) << list.out.toStdString();
    EXPECT_TRUE(list.out.contains(R"("SaveTimestamp":1500000000)")) << list.out.toStdString();
}

TEST(QvSyncTool, BadInputIsSaidAndFailsTheRun)
{
    EXPECT_EQ(qvSync({"path", "Devices\\Mouse\\Profiles\\U1\\RGBLayers"}).out, "type 1\ndevice Mouse\nprofile U1\n");
    const struct
    {
        QStringList arguments;
        int status;
    } cases[] = {
        {{}, 2},
        {{"store"}, 2},
        {{"store", "push", "zero", "x.json"}, 2},
        {{"store", "push", "0", "/nonexistent/item.json"}, 2},
        {{"frobnicate"}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolRun run = qvSync(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_FALSE(run.err.isEmpty());
    }
}

} // namespace
} // namespace QvSyncToolTests
