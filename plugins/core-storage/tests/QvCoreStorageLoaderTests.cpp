// Loading the store the way its clients do: the QvCoreStorage bundle at the
// mapped path, refused when missing or not the store plug-in.
#include "plugins/core-storage/tests/BundleTestSupport.h"

#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace qv::test {
namespace {

class StorageLoader : public ::testing::Test
{
protected:
    // One root for the whole run: a loaded plug-in keeps the store it opened.
    static void SetUpTestSuite()
    {
        root = new QTemporaryDir;
        qputenv("QV_SHARED_SUPPORT_DIR", root->path().toLocal8Bit());
    }
    static void TearDownTestSuite()
    {
        delete root;
        root = nullptr;
        qunsetenv("QV_SHARED_SUPPORT_DIR");
    }

    static QString path(const char *name) { return root->path() + u'/' + QLatin1String(name); }

    static inline QTemporaryDir *root = nullptr;
};

TEST_F(StorageLoader, TheBundleLiesAtTheMappedPath)
{
    EXPECT_EQ(QvCoreStorageLoader::bundlePath(), path("Shared/QvCoreStorage.bundle"));
    EXPECT_EQ(QvCoreStorageLoader::libraryPath(path("Shared/QvCoreStorage.bundle")),
              path("Shared/QvCoreStorage.bundle/Contents/Linux/QvCoreStorage.so"));
}

TEST_F(StorageLoader, WithoutABundleAtTheMappedPathTheOneInstalledWithTheSuiteIsUsed)
{
    QTemporaryDir shared, prefix;
    const QByteArray oldShared = qgetenv("QV_SHARED_SUPPORT_DIR");
    const QByteArray oldPrefix = qgetenv("QV_PREFIX");
    qputenv("QV_SHARED_SUPPORT_DIR", shared.path().toLocal8Bit());
    qputenv("QV_PREFIX", prefix.path().toLocal8Bit());
    const QString mapped = shared.path() + QStringLiteral("/Shared/QvCoreStorage.bundle");
    const QString installed = prefix.path() + QStringLiteral("/share/quorvik/QvCoreStorage.bundle");

    EXPECT_EQ(QvCoreStorageLoader::installedBundlePath(), installed);
    EXPECT_EQ(QvCoreStorageLoader::bundlePath(), mapped); // neither: the mapped one is named
    ASSERT_TRUE(QDir().mkpath(installed));
    EXPECT_EQ(QvCoreStorageLoader::bundlePath(), installed);
    ASSERT_TRUE(QDir().mkpath(mapped));
    EXPECT_EQ(QvCoreStorageLoader::bundlePath(), mapped); // the mapped one comes first

    qputenv("QV_SHARED_SUPPORT_DIR", oldShared);
    if (oldPrefix.isNull())
        qunsetenv("QV_PREFIX");
    else
        qputenv("QV_PREFIX", oldPrefix);
}

TEST_F(StorageLoader, WhatIsNoStoreBundleGivesNoStorageObject)
{
    ASSERT_TRUE(QDir().mkpath(path("Empty.bundle")));
    ASSERT_TRUE(QDir().mkpath(path("Garbage.bundle/Contents/Linux")));
    QFile garbage(path("Garbage.bundle/Contents/Linux/QvCoreStorage.so"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("\x7f" "ELF but not really a library");
    garbage.close();
    const QString other = QStringLiteral(QV_PEER_DIR "/StoragePeer"); // an executable, no plug-in
    ASSERT_TRUE(QDir().mkpath(path("Other.bundle/Contents/Linux")));
    ASSERT_TRUE(QFile::copy(other, path("Other.bundle/Contents/Linux/QvCoreStorage.so")));

    const char *bundles[] = {"Missing.bundle", "Empty.bundle", "Garbage.bundle", "Other.bundle"};
    for (const char *bundle : bundles) {
        SCOPED_TRACE(bundle);
        QString error;
        EXPECT_EQ(QvCoreStorageLoader::principalClass(path(bundle), &error), nullptr);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(QvCoreStorageLoader::sharedQvCoreDataStorage(path(bundle)), nullptr);
    }
}

TEST_F(StorageLoader, TheInstalledBundleHandsOutOneStorageObject)
{
    if (!QFileInfo(QvCoreStorageLoader::bundlePath()).exists()) {
        ASSERT_TRUE(installBundle(root->path()));
    }
    QString error;
    QvCoreDataInterfaceProtocol *principal = QvCoreStorageLoader::principalClass(&error);
    ASSERT_NE(principal, nullptr) << error.toStdString();
    const auto storage = QvCoreStorageLoader::sharedQvCoreDataStorage(&error);
    ASSERT_NE(storage, nullptr) << error.toStdString();
    EXPECT_EQ(principal->sharedQvCoreDataStorage(), storage);
    EXPECT_EQ(QvCoreStorageLoader::principalClass(), principal); // loaded once

    EXPECT_EQ(storage->createNewUser("loaded"), 0);
    EXPECT_EQ(storage->getUsernames(), QStringList{"loaded"});
    EXPECT_TRUE(QFileInfo::exists(path("Shared/.qvData/QvDataStore")));
    EXPECT_TRUE(QFileInfo::exists(path("Shared/.qvData/contextlck")));
}

} // namespace
} // namespace qv::test
