// The installed game add-on groups: the add-ons of the known products whose
// table of contents is installed are registered in the store (over the
// recording store and the real add-on syncer on a fixture game folder), and
// the comparison with an offered add-on reads them.
#include "AddOnFixture.h"
#include "apps/updater/tests/UpdaterControllerRig.h"

#include <gtest/gtest.h>

namespace QvAddOnGroupsTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;
using addon_fixture::AddOnFixture;

const QString kGroup = QStringLiteral("Felgrim Guide");
const QString kTocPath = QStringLiteral("FelgrimGuide/FelgrimGuide.toc");

QByteArray toc(const char *version)
{
    return QByteArray("## Interface: 100200\n## Title: Felgrim Guide\n## Version: ") + version + "\n";
}

class AddOnGroups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.isValid());
        UpdaterControllerRig::Options options;
        options.componentList = fixture.path(QStringLiteral("no-component-list"));
        rig = std::make_unique<UpdaterControllerRig>(options);
        rig->delegate->applicationDidFinishLaunching();
        ASSERT_NE(rig->groups, nullptr);
        // Two products with the same add-on, one without any and a record
        // without a product id.
        rig->sync->products = {QVariantMap {{QStringLiteral("Device Product ID"), 275}},
                               QVariantMap {{QStringLiteral("Device Product ID"), 513}},
                               QVariantMap {{QStringLiteral("Device Product ID"), 64}},
                               QVariantMap {{QStringLiteral("Device String"), QStringLiteral("Quorvik Skarn")}}};
    }
    [[nodiscard]] QVariantList storedGroups() const { return rig->store->componentGroups; }

    AddOnFixture fixture;
    std::unique_ptr<UpdaterControllerRig> rig;
};

TEST_F(AddOnGroups, AnInstalledAddOnIsRegisteredOnceAndItsPackageStoreVersionWins)
{
    // Not installed: nothing is registered.
    EXPECT_EQ(rig->groups->registerWOWAddOnComponents(), 0);
    EXPECT_TRUE(storedGroups().isEmpty());
    EXPECT_TRUE(rig->core->localAddOns().isEmpty());
    EXPECT_FALSE(rig->groups->existingGroupComponentsDict(kGroup));

    // In the game's folder.
    ASSERT_TRUE(AddOnFixture::writeFile(fixture.addOns(kTocPath), toc("1.2.3")));
    EXPECT_EQ(rig->groups->registerWOWAddOnComponents(), 0);
    const QVariantMap component {{QStringLiteral("BundleID"), QString()},
                                 {QStringLiteral("Version"), QStringLiteral("1.2.3")},
                                 {QStringLiteral("Name"), QStringLiteral("FelgrimGuideWOWAddOn")}};
    EXPECT_EQ(storedGroups(), (QVariantList {QVariantMap {{QStringLiteral("Name"), kGroup},
                                                          {QStringLiteral("Version"), QStringLiteral("1.2.3")},
                                                          {QStringLiteral("component"), QVariantList {component}}}}));
    ASSERT_EQ(rig->core->localAddOns().size(), 1);
    EXPECT_EQ(rig->core->localAddOns().first().toMap().value(QStringLiteral("compname")),
              QStringLiteral("FelgrimGuideWOWAddOn"));

    // A newer copy in the package store is the one read; the stored group is
    // updated in place, its component list replaced.
    ASSERT_TRUE(AddOnFixture::writeFile(fixture.store(QStringLiteral("FelgrimGuide/") + kTocPath), toc("1.3.0")));
    rig->groups->registerComponents();
    ASSERT_EQ(storedGroups().size(), 1);
    const std::optional<QVariantMap> stored = rig->groups->existingGroupComponentsDict(kGroup);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value(QStringLiteral("Version")), QStringLiteral("1.3.0"));
    const QVariantList components = stored->value(QStringLiteral("component")).toList();
    ASSERT_EQ(components.size(), 1);
    EXPECT_EQ(components.first().toMap().value(QStringLiteral("Version")), QStringLiteral("1.3.0"));
    EXPECT_EQ(rig->journal->count(QStringLiteral("updateComponentGroupForInstalled Felgrim Guide")), 1);
}

TEST_F(AddOnGroups, TheComparisonOffersOnlyANewerAddOn)
{
    ASSERT_TRUE(AddOnFixture::writeFile(fixture.addOns(kTocPath), toc("1.3.0")));
    struct Case
    {
        const char *offered;
        bool update;
    };
    for (const Case row : {Case {"1.3.0", false}, Case {"1.4.0", true}}) {
        SCOPED_TRACE(row.offered);
        rig->groups->resetCurrentComponentGroup();
        rig->groups->groupProductGetReply(
            {{QStringLiteral("FelgrimGuideWOWAddOn"),
              QVariantMap {{QStringLiteral("Name"), QStringLiteral("FelgrimGuideWOWAddOn")},
                           {QStringLiteral("PackageVersion"), QString::fromLatin1(row.offered)},
                           {QStringLiteral("FileSize"), QStringLiteral("10")},
                           {QStringLiteral("DownloadURL"), QStringLiteral("https://127.0.0.1:9/g.zip")}}}});
        const QVariantMap group = rig->groups->currentComponentGroups().value(kGroup).toMap();
        EXPECT_EQ(group.value(QStringLiteral("PELLUX_NEW_UPDATE_FLAG")).toBool(), row.update);
        EXPECT_EQ(group.value(QStringLiteral("Version")), QStringLiteral("1.3.0"));
        EXPECT_EQ(group.value(QStringLiteral("component")).toMap().size(), row.update ? 1 : 0);
    }
}

} // namespace
} // namespace QvAddOnGroupsTests
