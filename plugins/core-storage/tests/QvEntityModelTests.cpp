// The object model resolved from the descriptor rows: the real table is
// sound, and faulty rows are reported instead of making a broken schema.
#include "plugins/core-storage/Classes/Classes/QvStoreSchema.h"
#include "plugins/core-storage/Classes/Entities/QvEntityModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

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

TEST(EntityModelTest, EachEntityOffersItsChildStepUnderItsOwnName)
{
    using O = RebuildOperation;
    const QvEntityModel &model = QvEntityModel::shared();
    const std::pair<const char *, std::optional<O>> expected[] = {
        {"KeyboardProfile", O::Relationship}, {"MousematProfile", O::Relationship}, {"MouseProfile", O::Relationship},
        {"AudioProfile", O::Relationship}, {"MicrophoneProfile", O::Relationship}, {"LocalUser", O::RelationshipDevice},
        {"User", O::RelationshipDevice}, {"ComponentGroup", O::Relationship}, {"DeviceLayoutSpecific", O::Relationship},
        {"Keymap", O::RelationshipEvent}, {"SidePanel", O::RelationshipEvent}, {"KeymapItem", O::Relationship},
        {"DKMPage", O::Relationship}, {"Macro", O::RelationshipEvent}, {"LEDEffectID", O::Relationship},
        {"LEDEffect", O::Relationship}, {"EffectGroup", O::Relationship}, {"TiersFile", O::Relationship},
        {"TierItem", O::Relationship}, {"Power", O::Relationship}, {"CustomEQ", O::Relationship},
        {"Calibration", O::Relationship}, {"DTApplication", O::Relationship}, {"DTHistory", O::Relationship},
        {"CalibrationList", O::RelationshipEvent}, {"PresetCalibration", O::RelationshipEvent},
        {"InterDevice", O::RelationshipEvent}, {"SidePanelItem", O::Relationship}, {"LayerFile", O::Relationship},
        {"DockedChargingEffect", O::Relationship}, {"DeviceEditionSpecific", O::Relationship},
        // No children to rebuild.
        {"Device", std::nullopt}, {"LocalUpdateStatus", std::nullopt}, {"LocalSettingsList", std::nullopt},
        {"AnalyticsSettings", std::nullopt}, {"Settings", std::nullopt}, {"SettingList", std::nullopt},
        {"Button", std::nullopt}, {"DKM", std::nullopt}, {"Dpad", std::nullopt}, {"InterFunction", std::nullopt},
        {"Key", std::nullopt}, {"GameMode", std::nullopt}, {"Application", std::nullopt}, {"LED", std::nullopt},
        {"Color", std::nullopt}, {"KeyColor", std::nullopt}, {"LEDPrismelFollow", std::nullopt},
        {"EffectColor", std::nullopt}, {"Stops", std::nullopt}, {"LayerKey", std::nullopt},
        {"ProfileDPI", std::nullopt}, {"StageDPI", std::nullopt}, {"Band", std::nullopt}, {"Equalizer", std::nullopt},
        {"SQualParams", std::nullopt}, {"Philips", std::nullopt}, {"DTButton", std::nullopt}, {"DTKey", std::nullopt},
        {"DTDKM", std::nullopt}, {"Event", std::nullopt}, {"Component", std::nullopt},
    };
    for (const auto &[name, operation] : expected) {
        const QvEntityInfo *info = model.entity(QString::fromLatin1(name));
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->rebuildOperation, operation) << name;
    }
    // Every entity that has records is in the table above.
    for (const QvEntityInfo *info : model.entities()) {
        const bool listed = std::any_of(std::begin(expected), std::end(expected),
                                        [&](const auto &row) { return info->name == QLatin1String(row.first); });
        EXPECT_TRUE(listed || info->isAbstract()) << info->name.toStdString();
    }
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
        {.name = "Childless", .rebuild = RebuildOperation::RelationshipEvent},
    };
    const QvEntityModel model({std::span<const EntityDescriptor>(kRows)});
    const QString problems = model.problems().join(u'\n');
    for (const char *expected : {"unknown target Missing", "abstract Abstract", "rule does not fit",
                                 "attribute name clashes", "link sameLink clashes", "not a plain name",
                                 "unknown base Nowhere", "declared twice", "NoSuchAttribute",
                                 "Childless names a child step"}) {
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
