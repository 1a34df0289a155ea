// The form of "qv data change notification": the item keys each change code
// carries, absent values left out, and the poster's id added when posting.
#include "plugins/core-storage/tests/StorageTestSupport.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataChangeNotification.h"

namespace qv::test {
namespace {

// Every item key with a value, so that each code shows which it keeps.
QVariantMap allItems()
{
    return {{"Username", "anna"},        {"DeviceName", "Tolvane"},   {"UUID", "P-1"},
            {"uuid", "L-1"},             {"edition", qint64(2)},      {"layout", qint64(1)},
            {"ApplicationName", "Game"}, {"layerFiles", QVariantList{"L-1", "L-2"}},
            {"Other", "not carried"}};
}

TEST(ChangeNotification, EachCodeCarriesItsItemKeys)
{
    struct Row
    {
        int code;
        QStringList keys;
    };
    const Row rows[] = {
        {0, {"Username", "DeviceName"}},
        {1, {"Username", "DeviceName"}},
        {2, {"Username", "DeviceName"}},
        {3, {"Username", "UUID"}},
        {4, {"Username", "UUID"}},
        {5, {"Username", "UUID"}},
        {6, {"Username"}},
        {7, {"Username"}},
        {8, {"Username"}},
        {9, {"Username", "UUID", "DeviceName"}},
        {10, {"Username", "UUID", "DeviceName"}},
        {11, {"Username", "UUID", "DeviceName"}},
        {12, {"DeviceName"}},
        {13, {"DeviceName"}},
        {14, {"Username", "UUID"}},
        {15, {"Username", "UUID"}},
        {16, {"Username", "UUID"}},
        {17, {"Username", "DeviceName"}},
        {18, {"Username", "DeviceName", "edition", "layout", "ApplicationName"}},
        {19, {"Username", "DeviceName", "edition", "layout", "ApplicationName"}},
        {20, {"Username"}},
        {21, {"Username", "DeviceName"}},
        {22, {"Username", "UUID", "DeviceName", "uuid"}},
        {23, {"Username", "UUID", "DeviceName", "uuid"}},
        {24, {"Username", "UUID", "DeviceName", "uuid"}},
        {25, {"Username", "UUID", "DeviceName", "uuid"}},
        {26, {"Username", "UUID", "DeviceName", "layerFiles"}},
    };
    ASSERT_EQ(std::size(rows), size_t(kCoreDataChangeCodeCount));
    const QVariantMap items = allItems();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        QVariantMap expected{{"change key", row.code}};
        for (const QString &key : row.keys)
            expected.insert(key, items.value(key));
        EXPECT_EQ(QvCoreDataChangeNotification::changes(CoreDataChangeCode(row.code), items), expected);
    }
}

TEST(ChangeNotification, AbsentValuesAreLeftOut)
{
    const QVariantMap changes = QvCoreDataChangeNotification::changes(
        CoreDataChangeProfileUpdated,
        {{"Username", "anna"}, {"UUID", QString()}, {"DeviceName", QVariant()}});
    EXPECT_EQ(changes, (QVariantMap{{"change key", 11}, {"Username", "anna"}}));
    // An empty text is a value: the device-less batch.
    EXPECT_EQ(QvCoreDataChangeNotification::changes(CoreDataChangeBatchUpdateBegins, {{"DeviceName", ""}}),
              (QVariantMap{{"change key", 12}, {"DeviceName", ""}}));
    EXPECT_TRUE(QvCoreDataChangeNotification::changes(CoreDataChangeCode(27), allItems()).isEmpty());
}

TEST(ChangeNotification, APostCarriesThePostersIdAndIsKnownAsOwn)
{
    ASSERT_TRUE(usePrivateSessionBus());
    NotificationListener listener;
    ASSERT_TRUE(listener.settle());
    EXPECT_FALSE(QvCoreDataChangeNotification::post({}));
    ASSERT_TRUE(QvCoreDataChangeNotification::post(
        QvCoreDataChangeNotification::changes(CoreDataChangeUserCreated, {{"Username", "marker"}})));
    ASSERT_TRUE(listener.waitForMarker("marker"));
    ASSERT_EQ(listener.heard.size(), 1u);
    const Notification &n = listener.heard.front();
    EXPECT_EQ(normalised(n.userInfo), normalised(QVariantMap{{"change key", 6},
                                                            {"Username", "marker"},
                                                            {"process id", QCoreApplication::applicationPid()}}));
    EXPECT_TRUE(QvCoreDataChangeNotification::isOwnPost(n));
    Notification forged = n;
    forged.sender = QStringLiteral(":1.99999");
    EXPECT_FALSE(QvCoreDataChangeNotification::isOwnPost(forged)); // the id alone does not make it ours
}

} // namespace
} // namespace qv::test
