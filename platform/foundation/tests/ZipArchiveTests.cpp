#include "platform/foundation/ZipArchive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

using qv::ZipArchive;

namespace {

// One entry of a hand-made archive: its raw name, data and unix file type.
struct RawEntry
{
    const char *name;
    QByteArray data;
    quint32 type = S_IFREG; // S_IFLNK: data is the link target
};

// Writes an archive with exactly these entries, names unchecked, as a
// hostile archive would hold them.
bool writeRawArchive(const QString &path, const std::vector<RawEntry> &entries)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const RawEntry &entry : entries) {
        void *copy = nullptr;
        if (!entry.data.isEmpty()) {
            copy = ::malloc(size_t(entry.data.size()));
            ::memcpy(copy, entry.data.constData(), size_t(entry.data.size()));
        }
        zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(entry.data.size()), copy ? 1 : 0);
        const zip_int64_t index = zip_file_add(archive, entry.name, source, ZIP_FL_ENC_RAW);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         (entry.type | 0644u) << 16);
    }
    return zip_close(archive) == 0;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every path under the folder, relative and sorted; folders end in "/".
QStringList tree(const QString &folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relative = QDir(folder).relativeFilePath(it.filePath());
        paths.append(it.fileInfo().isDir() && !it.fileInfo().isSymLink() ? relative + u'/' : relative);
    }
    paths.sort();
    return paths;
}

class ZipArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString &relative) const { return dir.path() + u'/' + relative; }

    QTemporaryDir dir;
};

struct HostileCase
{
    const char *label;
    std::vector<RawEntry> entries;
};

// Each archive starts with a harmless file, so a reader that writes entry by
// entry would leave it behind.
const std::vector<HostileCase> kHostile = {
    {"parent component", {{"good.txt", "ok"}, {"../x", "escaped"}}},
    {"nested parent component", {{"good.txt", "ok"}, {"a/../../x", "escaped"}}},
    {"absolute name", {{"good.txt", "ok"}, {"/tmp/qv-zip-absolute-entry", "escaped"}}},
    {"link leaving the folder", {{"good.txt", "ok"}, {"link", "/etc", S_IFLNK}}},
    {"link inside the folder", {{"good.txt", "ok"}, {"link", "good.txt", S_IFLNK}}},
    {"fifo", {{"good.txt", "ok"}, {"pipe", "", S_IFIFO}}},
    {"device", {{"good.txt", "ok"}, {"disk", "", S_IFBLK}}},
};

TEST_F(ZipArchiveTest, HostileArchivesAreRefusedWholeAndWriteNothing)
{
    for (const HostileCase &hostile : kHostile) {
        SCOPED_TRACE(hostile.label);
        const QString archive = path(QStringLiteral("hostile.zip"));
        ASSERT_TRUE(writeRawArchive(archive, hostile.entries));
        const QString target = path(QStringLiteral("out/inner"));

        const ZipArchive::Result result = ZipArchive::extract(archive, target);

        EXPECT_EQ(result.status, ZipArchive::Status::UnsafeEntry);
        EXPECT_EQ(result.detail, QString::fromUtf8(hostile.entries.back().name));
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out/x"))));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/qv-zip-absolute-entry")));
    }
}

TEST_F(ZipArchiveTest, EntryThroughALinkAlreadyInTheTargetIsRefused)
{
    const QString outside = path(QStringLiteral("outside"));
    const QString target = path(QStringLiteral("target"));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QDir().mkpath(target));
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(target + "/sub").constData()), 0);
    const QString archive = path(QStringLiteral("a.zip"));
    ASSERT_TRUE(writeRawArchive(archive, {{"first.txt", "1"}, {"sub/x", "escaped"}}));

    EXPECT_EQ(ZipArchive::extract(archive, target).status, ZipArchive::Status::UnsafeEntry);
    EXPECT_EQ(tree(outside), QStringList());
    EXPECT_EQ(tree(target), QStringList {QStringLiteral("sub")});
}

TEST_F(ZipArchiveTest, PackedFoldersRoundTripWithoutExcludedFiles)
{
    const QString source = path(QStringLiteral("settings"));
    ASSERT_TRUE(writeFile(source + "/Macros/Fire.plist", "fire"));
    ASSERT_TRUE(writeFile(source + "/Macros/.DS_Store", "meta"));
    ASSERT_TRUE(writeFile(source + "/Profiles/Work/Default.plist", QByteArray(200000, 'p')));
    ASSERT_TRUE(writeFile(source + "/Profiles/Work/.DS_Store", "meta"));
    ASSERT_TRUE(QDir().mkpath(source + "/Profiles/Empty"));
    ASSERT_TRUE(writeFile(source + "/Other/left-out.txt", "other"));
    ASSERT_EQ(::symlink("/etc/passwd", QFile::encodeName(source + "/Macros/passwd").constData()), 0);
    const QString archive = path(QStringLiteral("settings.zip"));

    ASSERT_TRUE(ZipArchive::create(archive, source, {QStringLiteral("Macros"), QStringLiteral("Profiles")},
                                   {QStringLiteral("*.DS_Store")})
                    .ok());

    QList<ZipArchive::Entry> entries;
    ASSERT_TRUE(ZipArchive::list(archive, &entries).ok());
    QStringList names;
    for (const ZipArchive::Entry &entry : entries)
        names.append(entry.name);
    EXPECT_EQ(names, (QStringList {"Macros/", "Macros/Fire.plist", "Profiles/", "Profiles/Empty/", "Profiles/Work/",
                                   "Profiles/Work/Default.plist"}));

    const QString unpacked = path(QStringLiteral("unpacked"));
    ASSERT_TRUE(ZipArchive::extract(archive, unpacked).ok());
    EXPECT_EQ(tree(unpacked), (QStringList {"Macros/", "Macros/Fire.plist", "Profiles/", "Profiles/Empty/",
                                            "Profiles/Work/", "Profiles/Work/Default.plist"}));
    EXPECT_EQ(readFile(unpacked + "/Macros/Fire.plist"), "fire");
    EXPECT_EQ(readFile(unpacked + "/Profiles/Work/Default.plist"), QByteArray(200000, 'p'));
}

TEST_F(ZipArchiveTest, ExtractionOverwritesAndKeepsOtherFiles)
{
    const QString target = path(QStringLiteral("target"));
    ASSERT_TRUE(writeFile(target + "/a/file.txt", "old"));
    ASSERT_TRUE(writeFile(target + "/kept.txt", "kept"));
    const QString archive = path(QStringLiteral("a.zip"));
    ASSERT_TRUE(writeRawArchive(archive, {{"a/file.txt", "new"}, {"./b/c.txt", "c"}}));

    ASSERT_TRUE(ZipArchive::extract(archive, target).ok());
    EXPECT_EQ(readFile(target + "/a/file.txt"), "new");
    EXPECT_EQ(readFile(target + "/b/c.txt"), "c");
    EXPECT_EQ(readFile(target + "/kept.txt"), "kept");
}

TEST_F(ZipArchiveTest, FailuresAreReported)
{
    const QString notZip = path(QStringLiteral("not.zip"));
    ASSERT_TRUE(writeFile(notZip, "plain text"));
    QList<ZipArchive::Entry> entries;
    EXPECT_EQ(ZipArchive::list(path(QStringLiteral("missing.zip")), &entries).status,
              ZipArchive::Status::CannotOpen);
    EXPECT_EQ(ZipArchive::extract(notZip, path(QStringLiteral("out"))).status, ZipArchive::Status::CannotOpen);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out"))));

    // Nothing to pack leaves an existing archive alone.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("empty"))));
    EXPECT_EQ(ZipArchive::create(notZip, path(QStringLiteral("empty")), {QStringLiteral("Macros")}).status,
              ZipArchive::Status::NothingToWrite);
    EXPECT_EQ(readFile(notZip), "plain text");
    EXPECT_EQ(ZipArchive::create(path(QStringLiteral("b.zip")), dir.path(), {QStringLiteral("../x")}).status,
              ZipArchive::Status::UnsafeEntry);
}

} // namespace
