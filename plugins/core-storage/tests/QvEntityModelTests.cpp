// The object model resolved from the descriptor rows: the real table is
// sound, and faulty rows are reported instead of making a broken schema.
#include "plugins/core-storage/Classes/Classes/QvStoreSchema.h"
#include "plugins/core-storage/Classes/Entities/QvEntityModel.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(EntityModelTest, TheStoresTableIsSound)
{
    const QvEntityModel &model = QvEntityModel::shared();
    EXPECT_TRUE(model.problems().isEmpty()) << model.problems().join(QStringLiteral("\n")).toStdString();

    const QvEntityInfo *mouse = model.entity(u"MouseProfile");
    ASSERT_NE(mouse, nullptr);
    EXPECT_TRUE(mouse->isKindOf(model.entity(u"Profile")));
    EXPECT_NE(mouse->attribute(u"UUID"), nullptr);     // inherited
    EXPECT_NE(mouse->relationship(u"KeyList"), nullptr); // inherited
    EXPECT_NE(mouse->link(u"device"), nullptr);
    EXPECT_EQ(mouse->parentDetailsKey, QStringLiteral("Device"));
    EXPECT_TRUE(model.entity(u"Profile")->hasEntityColumn);
    EXPECT_FALSE(mouse->hasEntityColumn);
    // A key record hangs off a profile, a key-map item or a side-panel item.
    QStringList links;
    for (const QvLinkInfo *l : model.entity(u"Key")->ownLinks)
        links << l->name;
    EXPECT_EQ(links, (QStringList{"profile", "KeymapItem", "sidePanelItem"}));
}

TEST(EntityModelTest, FaultyRowsAreReported)
{
    using T = AttributeType;
    static constexpr AttributeDescriptor kClash[] = {same("Name", T::String), same("name", T::String)};
    static constexpr AttributeDescriptor kOdd[] = {same("bad name\"")};
    static constexpr RelationshipDescriptor kParent[] = {
        toMany("kids", "kids", "Missing", "parent"),
        toMany("bases", "bases", "Abstract", "parent"),
        toOne("one", "one", "Child", "parent", RebuildRule::Replacing),
        toMany("dup1", "dup1", "Child", "sameLink"),
        toMany("dup2", "dup2", "Child", "sameLink"),
        numbered(toMany("ordered", "ordered", "Child", "orderedParent"), "NoSuchAttribute", Numbering::BeforeFill),
    };
    static constexpr EntityDescriptor kRows[] = {
        {.name = "Parent", .relationships = kParent},
        {.name = "Abstract", .abstract = true},
        {.name = "Child", .attributes = kClash},
        {.name = "Odd", .attributes = kOdd},
        {.name = "Orphan", .base = "Nowhere"},
        {.name = "child"},
    };
    const QvEntityModel model({std::span<const EntityDescriptor>(kRows)});
    const QString problems = model.problems().join(u'\n');
    for (const char *expected : {"unknown target Missing", "abstract Abstract", "rule does not fit",
                                 "attribute name clashes", "link sameLink clashes", "not a plain name",
                                 "unknown base Nowhere", "declared twice", "NoSuchAttribute"}) {
        EXPECT_TRUE(problems.contains(QLatin1String(expected))) << expected << "\n" << problems.toStdString();
    }
}

TEST(EntityModelTest, TheSchemaReadsLikeTheModel)
{
    const QvEntityModel &model = QvEntityModel::shared();
    const QByteArray mouse = QvStoreSchema::createTableSql(*model.entity(u"MouseProfile"));
    EXPECT_TRUE(mouse.startsWith("CREATE TABLE \"MouseProfile\""));
    EXPECT_TRUE(mouse.contains("\"_pk\" INTEGER PRIMARY KEY REFERENCES \"Profile\" (\"_pk\")"));
    EXPECT_TRUE(mouse.contains("\"AccelerationEnabled\" /* bool */"));
    EXPECT_FALSE(mouse.contains("\"UUID\"")); // the base's column lives in the base's table
    const QByteArray profile = QvStoreSchema::createTableSql(*model.entity(u"Profile"));
    EXPECT_TRUE(profile.contains("\"_entity\" TEXT"));
    EXPECT_TRUE(profile.contains("\"device\" INTEGER REFERENCES \"Device\" (\"_pk\")"));
}

} // namespace
} // namespace qv
