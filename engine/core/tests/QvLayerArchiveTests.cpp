// The layer archive check: plain files at the root pass, anything that could
// land outside the folder it is unpacked to does not.
#include "engine/core/QvLayerArchive.h"
#include "engine/core/tests/LightingTestSupport.h"

#include <QTemporaryDir>

namespace {

using namespace lightingtest;

TEST(QvLayerArchive, OnlyPlainFilesAtTheRootWithSafeNamesPass)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Row
    {
        const char *name;
        QList<ZipEntry> entries;
        QvLayerArchive::Check check;
    };
    const Row rows[] = {
        {"plain", {{"A-1.xml", "<a/>"}, {"B-2.xml", "<b/>"}}, QvLayerArchive::Check::Safe},
        {"empty", {}, QvLayerArchive::Check::Safe},
        {"parent", {{"A-1.xml", "<a/>"}, {"../evil.xml", "x"}}, QvLayerArchive::Check::Unsafe},
        {"dots", {{"..", "x"}}, QvLayerArchive::Check::Unsafe},
        {"folder", {{"sub/A.xml", "x"}}, QvLayerArchive::Check::Unsafe},
        {"absolute", {{"/tmp/A.xml", "x"}}, QvLayerArchive::Check::Unsafe},
        {"backslash", {{"..\\A.xml", "x"}}, QvLayerArchive::Check::Unsafe},
        {"option", {{"-o.xml", "x"}}, QvLayerArchive::Check::Unsafe},
        {"link", {{"A-1.xml", "/etc/passwd", 0120777}}, QvLayerArchive::Check::Unsafe},
        {"directory mode", {{"D", "", 040755}}, QvLayerArchive::Check::Unsafe},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(QString::fromUtf8(row.name) + ".zip");
        ASSERT_TRUE(writeZip(path, row.entries));
        QStringList names;
        EXPECT_EQ(QvLayerArchive::checkEntries(path, &names), row.check);
        if (row.check == QvLayerArchive::Check::Safe) {
            QStringList expected;
            for (const ZipEntry &entry : row.entries)
                expected.append(QString::fromUtf8(entry.name));
            EXPECT_EQ(names, expected);
        }
    }

    // Not a zip archive at all, cut short, or missing.
    QFile text(dir.filePath("text.zip"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an archive, only some text that is long enough");
    text.close();
    EXPECT_EQ(QvLayerArchive::checkEntries(text.fileName()), QvLayerArchive::Check::Unreadable);
    ASSERT_TRUE(writeZip(dir.filePath("cut.zip"), {{"A-1.xml", "<a/>"}}));
    QFile cut(dir.filePath("cut.zip"));
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    const QByteArray whole = cut.readAll();
    // The end record points at a directory that is no longer there.
    ASSERT_TRUE(cut.resize(0));
    cut.write(whole.right(22));
    cut.close();
    EXPECT_EQ(QvLayerArchive::checkEntries(cut.fileName()), QvLayerArchive::Check::Unreadable);
    EXPECT_EQ(QvLayerArchive::checkEntries(dir.filePath("missing.zip")), QvLayerArchive::Check::Unreadable);
}

} // namespace
