#pragma once
// A temporary root for the product property lists: the shared support root
// (where ".Devices" maps) and the install prefix (whose resources hold
// "Default.plist"), both pointed at a fresh folder for each test.
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QVariantMap>

namespace qv::test {

class QvProfileMacroTestRoot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_root.isValid());
        qputenv("QV_SHARED_SUPPORT_DIR", _root.filePath("shared").toLocal8Bit());
        qputenv("QV_PREFIX", _root.filePath("prefix").toLocal8Bit());
    }

    void TearDown() override
    {
        qunsetenv("QV_SHARED_SUPPORT_DIR");
        qunsetenv("QV_PREFIX");
    }

    static void writeDefaultList(const QVariantMap &list)
    {
        ASSERT_TRUE(Paths::ensureFolder(Paths::resources()));
        ASSERT_TRUE(PropertyList::writeFile(QDir(Paths::resources()).filePath("Default.plist"), list,
                                            PlistFormat::Xml));
    }

    static QString devicesFolder() { return QDir(Paths::sharedSupport()).filePath(".Devices"); }

    static QVariantMap productFile(const QString &fileName)
    {
        return PropertyList::readFile(QDir(devicesFolder()).filePath(fileName + ".plist")).toMap();
    }

    static qsizetype productFileCount()
    {
        return QDir(devicesFolder()).entryList(QDir::Files | QDir::Hidden).size();
    }

    QTemporaryDir _root;
};

} // namespace qv::test
