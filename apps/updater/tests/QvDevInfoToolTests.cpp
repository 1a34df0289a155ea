#include "apps/updater/tests/UpdaterFixtures.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace QvDevInfoToolTests {
namespace {

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun runTool(const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QV_UPDATER_RESOURCES_DIR"), qv::updater::testing::fixtureFolder());
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(QV_DEVINFO_PATH), arguments);
    if (!tool.waitForFinished(30000))
        return {};
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

TEST(QvDevInfoTool, PrintsAFixtureProduct)
{
    const ToolRun run = runTool({"64", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const char *lines[] = {
        "product 64\n",
        "  name = Skarn Torrin V2\n",
        "  pairedPID = 65\n",
        "  2:\n    cdname = Quorvik Skarn Torrin V2\n",
        "type: mouse\n",
        "display name: Skarn Torrin V2\n",
        "display name, edition 2: Skarn Torrin V2 RGB\n",
        "internal name, edition 2: Skarn Torrin Ember\n",
        "store name: Skarn Torrin\n",
        "needs the HID driver: yes\n",
        "edition resources: yes\n",
        "edition 2 supported: yes\n",
    };
    for (const char *line : lines)
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(line))) << line << "\nin:\n" << run.out.toStdString();
}

TEST(QvDevInfoTool, HelpUnknownProductsAndBadArguments)
{
    const ToolRun help = runTool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: qv-devinfo <pid> [edition]")));

    const ToolRun unknown = runTool({"9999"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("no product 9999"))) << unknown.err.toStdString();

    for (const QStringList &arguments : {QStringList {}, QStringList {"x"}, QStringList {"5", "-1"},
                                         QStringList {"5", "1", "2"}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ToolRun bad = runTool(arguments);
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_TRUE(bad.err.startsWith(QStringLiteral("usage:")));
    }
}

} // namespace
} // namespace QvDevInfoToolTests
