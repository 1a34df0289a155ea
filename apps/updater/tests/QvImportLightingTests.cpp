// The lighting rules of imports over the test world's device tables and
// plug-ins: layer acceptance, the effect and underglow filters, the
// "CUSTOM" fallback, and the storing of accepted layers and tier lists, in
// both imports' forms.
#include "apps/updater/Sync/QvImportLighting.h"
#include "apps/updater/tests/ImportFixture.h"

#include "apps/updater/MainClasses/QvCoreDataController.h"

#include <gtest/gtest.h>

namespace QvImportLightingTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

const QString kTargetName = QStringLiteral("Draxen Pro");
const QString kLayer1 = QStringLiteral("11111111-aaaa-4000-8000-000000000001");
const QString kLayer2 = QStringLiteral("11111111-aaaa-4000-8000-000000000002");
const QString kTierId = QStringLiteral("22222222-bbbb-4000-8000-000000000001");
const QString kProfileId = QStringLiteral("33333333-cccc-4000-8000-000000000001");

const QVariantList kLayerKeys {QVariantMap {{"row", 1}, {"column", 2}, {"id", 7}}, QVariantMap {{"row", 1}, {"id", 8}},
                          QVariantMap {{"row", 2}, {"column", 0}, {"id", 9}}};

// A profile with two custom LEDs, one of which the target has a default for.
QVariantMap customProfile()
{
    return {{"Name", "P.xml"},
            {"Data", QVariantMap {{"LEDList", QVariantList {QVariantMap {{"id", "BKLLED"}, {"Effect", "CUSTOM"}},
                                                            QVariantMap {{"id", "LOGO"}, {"Effect", "CUSTOM"}}}},
                                  {"LEDEffectList",
                                   QVariantList {QVariantMap {{"id", "BKLLED"},
                                                              {"LEDEffectList", QVariantList {QVariantMap {{"Effect", "STATIC"}},
                                                                                              QVariantMap {{"Effect", "SPECTRUM"}}}}}}}}}};
}

QStringList effectsOf(const QVariantMap &profile)
{
    QStringList effects;
    for (const QVariant &led : profile.value("Data").toMap().value("LEDList").toList())
        effects << led.toMap().value("Effect").toString();
    return effects;
}

class QvImportLightingTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(world.ok()); }

    QvImportLighting rules(const QString &source, const QvImportLighting::Differences &differences = QvImportLighting::kFromArchive)
    {
        QvImportLighting made(differences, world.devices(), world.plugins, QString::number(kPro), kTargetName);
        made.setSourceId(source);
        return made;
    }

    ImportWorld world;
};

TEST_F(QvImportLightingTest, TheRulesDecideByVersionPairEffectAndUnderglow)
{
    struct Row
    {
        const char *name;
        QString source;
        QString version; // of the source's tier list; empty: none
        const char *effect;
        bool accepted;
        bool imported;      // the layer passes the effect test
        int keptKeys;       // of the three, after the underglow filter
        QStringList leds;   // the profile's LED effects as it is stored
    };
    const QStringList fallback {"SPECTRUM", "CUSTOM"};
    const QStringList unchanged {"CUSTOM", "CUSTOM"};
    const Row rows[] = {
        {"version fits, pair accepted", QString::number(kMini), "3.1", "Ripple", true, true, 1, unchanged},
        {"lower version, pair not accepted", QString::number(kLite), "2.0", "Ripple", false, true, 1, fallback},
        {"greater version, not waived", QString::number(kMini), "4.0", "Ripple", false, true, 1, fallback},
        {"greater version, waived and accepted", QString::number(kMax), "4.0", "Ripple", true, true, 3, unchanged},
        {"no source id", QString(), "3.1", "Ripple", false, true, 1, fallback},
        {"tier list without version", QString::number(kMini), QString(), "Ripple", false, true, 1, fallback},
        {"spectrum named the short way", QString::number(kMini), "3.1", "SPECTRUM", true, true, 1, unchanged},
        {"effect the target lacks", QString::number(kMini), "3.1", "Starlight", true, false, 0, unchanged},
    };
    for (const Row &row : rows) {
        QvImportLighting made = rules(row.source);
        made.noteSourceLighting();
        EXPECT_EQ(made.decideFromTierList(tierDocument(row.version, {kLayer1, kLayer2})), row.accepted) << row.name;
        const std::optional<QVariantMap> layer = made.importedLayer(layerDocument(kLayer1, row.effect, kLayerKeys, true), kLayer1);
        ASSERT_EQ(layer.has_value(), row.imported) << row.name;
        if (layer) {
            EXPECT_EQ(layer->value("uuid"), kLayer1) << row.name;
            EXPECT_EQ(layer->value("LayerKeys").toList().size(), row.keptKeys) << row.name;
        }
        EXPECT_EQ(made.exclusionList(), row.imported ? QStringList() : QStringList {kLayer1}) << row.name;
        // The tier list leaves out the tier of a dropped layer.
        const QVariantList tiers = made.tierList(tierDocument("3.1", {kLayer1, kLayer2}), kTierId).value("tiers").toList();
        EXPECT_EQ(tiers.size(), row.imported ? 2 : 1) << row.name;
        EXPECT_EQ(effectsOf(made.adaptedProfile(customProfile())), row.leds) << row.name;
    }
}

TEST_F(QvImportLightingTest, OneAcceptedTierListIsEnoughAndASourceWithoutLightingKeepsItsProfiles)
{
    QvImportLighting made = rules(QString::number(kMini));
    made.noteSourceLighting();
    EXPECT_TRUE(made.decideFromTierList(tierDocument("3.1", {kLayer1})));
    EXPECT_TRUE(made.decideFromTierList(tierDocument("9.0", {kLayer1})));
    EXPECT_TRUE(made.layersAccepted());

    QvImportLighting none = rules(QString::number(kLite));
    EXPECT_FALSE(none.decideFromTierList(tierDocument("2.0", {kLayer1})));
    EXPECT_EQ(none.adaptedProfile(customProfile()), customProfile()); // no lighting document was seen
}

TEST_F(QvImportLightingTest, LayersReadInTheirImportsFormAndOnlyUnderUUIDNames)
{
    // The cloud's form raises colour ids by one and writes the template as
    // an attribute; each import reads its own form back unchanged.
    const QVariantList keys {QVariantMap {{"row", 1}, {"column", 2}, {"id", 7}}};
    for (const auto &[differences, archive] : {std::pair {QvImportLighting::kFromArchive, true},
                                                std::pair {QvImportLighting::kFromDevice, false}}) {
        QvImportLighting made = rules(QString::number(kMax), differences);
        const std::optional<QVariantMap> layer = made.importedLayer(layerDocument(kLayer1, "Ripple", keys, archive), kLayer1);
        ASSERT_TRUE(layer) << archive;
        EXPECT_EQ(layer->value("LayerKeys").toList().value(0).toMap().value("id").toInt(), 7) << archive;
    }
    QvImportLighting made = rules(QString::number(kMax));
    for (const QString &name : {QStringLiteral("../evil"), QStringLiteral("-rf"), QStringLiteral("a/b"), QString()})
        EXPECT_FALSE(made.importedLayer(layerDocument(name, "Ripple", keys, true), name)) << name.toStdString();
    EXPECT_TRUE(made.tierList(tierDocument("3.1", {kLayer1}), "../tier").isEmpty());
}

TEST_F(QvImportLightingTest, AcceptedLightingIsStoredUnderTheNewProfileAndQueuedUnlessRefused)
{
    struct Row
    {
        const char *name;
        QvImportLighting::Differences differences;
        QVariant saveTimestamp;  // what the stored items carry
        QVariantList layerFiles; // what is queued for the profile
    };
    const Row rows[] = {
        {"from an archive", QvImportLighting::kFromArchive, 0, QVariantList {kLayer1, kLayer2}},
        {"from another device", QvImportLighting::kFromDevice, 1700000000, QVariantList {kLayer1}},
    };
    for (const Row &row : rows) {
        RecordingImportStore store;
        QvImportLighting made = rules(QString::number(kMini), row.differences);
        const bool archiveForm = row.differences.layerDialect == QvImportLighting::LayerDialect::Updater;
        const QVariantMap layer =
            made.importedLayer(layerDocument(kLayer1, "Ripple", kLayerKeys, archiveForm), kLayer1).value_or(QVariantMap {});
        ASSERT_FALSE(layer.isEmpty()) << row.name;
        const QVariantMap item = made.layerItem(layer, kProfileId, kLayer1 + ".xml", 1700000000);
        EXPECT_EQ(item.value("Path"), "Devices\\Draxen Pro\\Profiles\\" + kProfileId + "\\RGBLayers") << row.name;
        EXPECT_EQ(item.value("SaveTimestamp"), row.saveTimestamp) << row.name;
        EXPECT_EQ(item.value("UUID"), kProfileId) << row.name;

        const QVariantMap tiers = made.tierList(tierDocument("3.1", {kLayer1}), kTierId);
        EXPECT_TRUE(made.storeTierList(tiers, kProfileId, kTierId + ".xml", 1700000000, store)) << row.name;
        EXPECT_TRUE(made.storeLayerList({{kProfileId, QVariantMap {{kLayer1 + ".xml", item}}}}, {{kProfileId, {kLayer1, kLayer2}}}, store)) << row.name;
        ASSERT_EQ(store.posts.size(), 2) << row.name;
        EXPECT_EQ(store.posts.at(0).type, StorePostRGBTier) << row.name;
        EXPECT_EQ(store.posts.at(0).item.value("SaveTimestamp"), row.saveTimestamp) << row.name;
        EXPECT_EQ(store.posts.at(1).type, StorePostRGBLayerList) << row.name;
        EXPECT_EQ(store.posts.at(1).item.value("Data").toMap().value(kProfileId).toMap().keys(), QStringList {kLayer1 + ".xml"});
        EXPECT_EQ(store.tierQueue, (QList<QVariantMap> {{{"uuid", kTierId}, {"DeviceName", kTargetName}, {"UUID", kProfileId}}}))
            << row.name;
        ASSERT_EQ(store.layerQueue.size(), 1) << row.name;
        EXPECT_EQ(store.layerQueue.at(0).value("layerFiles"), row.layerFiles) << row.name;

        // What the store refuses is not queued.
        RecordingImportStore refusing;
        refusing.refuse = true;
        EXPECT_FALSE(made.storeTierList(tiers, kProfileId, kTierId + ".xml", 0, refusing)) << row.name;
        EXPECT_FALSE(made.storeLayerList({{kProfileId, QVariantMap {{kLayer1 + ".xml", item}}}}, {}, refusing)) << row.name;
        EXPECT_TRUE(refusing.tierQueue.isEmpty() && refusing.layerQueue.isEmpty()) << row.name;
    }
}

} // namespace
} // namespace QvImportLightingTests
