#include "tools/uninstaller/QvRemovalTable.h"
#include "tools/uninstaller/QvSafeRemoval.h"
#include "tools/uninstaller/QvUninstallHelperTool.h"
#include "tools/uninstaller/tests/UninstallerFixture.h"

#include <QProcess>

namespace qv {
namespace {

using Parents = QvSafeRemoval::Parents;

class QvSafeRemovalTest : public testing::UninstallerFixture
{
protected:
    QString path(const QString &relative) const { return dir.filePath(relative); }
};

TEST_F(QvSafeRemovalTest, RemovesFilesAndFoldersAndSaysWhenNothingWasThere)
{
    makeFile(path("tree/a/b/c"));
    makeFile(path("tree/.hidden"));
    makeFile(path("single"));
    for (const Parents parents : {Parents::NoLinks, Parents::Resolve}) {
        EXPECT_EQ(QvSafeRemoval::remove(path("missing"), parents).outcome, RemovalOutcome::Absent);
        EXPECT_EQ(QvSafeRemoval::remove(path("missing/below"), parents).outcome, RemovalOutcome::Absent);
    }
    EXPECT_EQ(QvSafeRemoval::remove(path("tree"), Parents::NoLinks).outcome, RemovalOutcome::Removed);
    EXPECT_EQ(QvSafeRemoval::remove(path("single/"), Parents::Resolve).outcome, RemovalOutcome::Removed);
    EXPECT_FALSE(exists(path("tree")));
    EXPECT_FALSE(exists(path("single")));
}

TEST_F(QvSafeRemovalTest, LinksAreRemovedAsLinksAndNeverFollowed)
{
    makeFile(path("target/precious"));
    makeFile(path("victim/keep"));
    ASSERT_TRUE(QFile::link(path("target"), path("link")));
    makeFile(path("tree/file"));
    ASSERT_TRUE(QFile::link(path("target"), path("tree/inner-link")));
    ASSERT_TRUE(QFile::link(path("target/precious"), path("tree/file-link")));

    EXPECT_EQ(QvSafeRemoval::remove(path("link"), Parents::NoLinks).outcome, RemovalOutcome::Removed);
    EXPECT_EQ(QvSafeRemoval::remove(path("tree"), Parents::NoLinks).outcome, RemovalOutcome::Removed);
    EXPECT_FALSE(exists(path("link")));
    EXPECT_FALSE(exists(path("tree")));
    EXPECT_TRUE(exists(path("target/precious")));

    // A link above the path: refused as root, resolved for the user's own.
    ASSERT_TRUE(QFile::link(path("victim"), path("up")));
    const RemovalResult asRoot = QvSafeRemoval::remove(path("up/keep"), Parents::NoLinks);
    EXPECT_EQ(asRoot.outcome, RemovalOutcome::Failed);
    EXPECT_TRUE(exists(path("victim/keep")));
    EXPECT_EQ(QvSafeRemoval::remove(path("up/keep"), Parents::Resolve).outcome, RemovalOutcome::Removed);
    EXPECT_FALSE(exists(path("victim/keep")));
}

TEST_F(QvSafeRemovalTest, RefusesPathsThatAreNotPlainAbsolutePaths)
{
    makeFile(path("a/b"));
    for (const QString &bad : {QString("relative/x"), QString("/"), QString(""), path("a/../a/b")})
        EXPECT_EQ(QvSafeRemoval::remove(bad, Parents::NoLinks).outcome, RemovalOutcome::Failed) << bad.toStdString();
    EXPECT_TRUE(exists(path("a/b")));
}

TEST_F(QvSafeRemovalTest, TheRootHelperRemovesOnlyItsOwnTargetsByKey)
{
    makeFile(Paths::installedProgram("QvDeviceEngine"));
    makeFile(path("elsewhere"));
    const struct
    {
        QStringList arguments;
        int status;
        QString output;
    } cases[] = {
        {{"authorize"}, 0, ""},
        {{"remove", "engine", "configurator"}, 0,
         "removed " + Paths::installedProgram("QvDeviceEngine") + "\nabsent "
             + Paths::installedProgram("QuorvikVelmora") + "\n"},
        {{"remove", path("elsewhere")}, 1, "failed " + path("elsewhere") + ": not a target of this helper\n"},
        {{"remove"}, 2, ""},
        {{"delete", "engine"}, 2, ""},
        {{}, 2, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QString output;
        QTextStream out(&output);
        EXPECT_EQ(QvUninstallHelperTool::run(c.arguments, out), c.status);
        out.flush();
        EXPECT_EQ(output.toStdString(), c.output.toStdString());
    }
    EXPECT_TRUE(exists(path("elsewhere")));
}

TEST_F(QvSafeRemovalTest, DryRunPrintsTheOrderedListAndRemovesNothing)
{
    installSuite(true);
    QProcess program;
    program.start(QStringLiteral(QV_UNINSTALLER_PROGRAM), {"--dry-run"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_TRUE(output.contains(".Devices: present (" + QvRemovalTable::devicesMarker() + ")")) << output.toStdString();
    const QStringList expectedInOrder {
        Paths::launchAgents() + "/com.quorvik.qvupdater.service",
        Paths::installedProgram("QuorvikVelmora") + "  (as root)",
        Paths::sharedSupport() + "/.DTData",
        "QUORVIK_KEYCHAIN_SERVICE",
        Paths::userPreferences() + "/com.quorvikhub.QvUpdater.plist",
        Paths::installedProgram("QvVelmoraUninstaller") + "  (as root)",
    };
    qsizetype at = 0;
    for (const QString &line : expectedInOrder) {
        const qsizetype found = output.indexOf(line, at);
        EXPECT_GE(found, 0) << line.toStdString() << "\n" << output.toStdString();
        at = std::max(at, found);
    }
    EXPECT_FALSE(output.contains(Paths::installedProgram("QuorvikHid")));
    EXPECT_TRUE(exists(Paths::sharedSupport() + "/.DTData/data"));
    EXPECT_TRUE(exists(Paths::installedProgram("QuorvikVelmora")));

    // Without ".Devices" the whole shared-support folder is listed.
    ASSERT_TRUE(QDir(Paths::sharedSupport() + "/.Devices").removeRecursively());
    program.start(QStringLiteral(QV_UNINSTALLER_PROGRAM), {"--dry-run"});
    ASSERT_TRUE(program.waitForFinished(30000));
    const QString absent = QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_TRUE(absent.contains(".Devices: absent")) << absent.toStdString();
    EXPECT_TRUE(absent.contains(Paths::installedProgram("QuorvikHid") + "  (as root)"));
}

} // namespace
} // namespace qv
