// Whole profiles of every family: engine profile -> store details -> engine
// profile, with the per-model forms the store client applies around the
// conversion, and profiles carrying keys the conversions do not know.
#include "engine/storage/QvCoreDataController.h"

#include "engine/storage/tests/QvSampleProfiles.h"
#include "engine/storage/tests/QvVariantMatch.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace QvProfileRoundTripTests {

struct Written
{
    M details;
    std::optional<M> tierListFileUUIDs;
};

// Converts the sample as the store client writes it, saving its tier lists.
Written write(TierListController &controller, const SampleProfile &sample)
{
    const M profile = toStoredForm(sample);
    Written written;
    const auto details = controller.parsedProfileToCoreData(profile, sample.deviceName, written.tierListFileUUIDs);
    EXPECT_TRUE(details);
    written.details = details.value_or(M());
    saveTierLists(controller.stored[profile.value("ProfileID").toString()], profile, written.tierListFileUUIDs);
    return written;
}

M read(TierListController &controller, const SampleProfile &sample, const M &details)
{
    const auto profile = controller.parsedProfileFromCoreData(details, sample.deviceName);
    EXPECT_TRUE(profile);
    return fromStoredForm(sample, profile.value_or(M()));
}

TEST(ProfileRoundTrip, SampleProfilesOfEveryFamilyComeBackAsTheyWent)
{
    TierListController controller;
    for (const SampleProfile &sample : sampleProfiles()) {
        SCOPED_TRACE(std::string(sample.family) + " (" + sample.deviceName.toStdString() + ")");
        const Written first = write(controller, sample);
        EXPECT_TRUE(matches(read(controller, sample, first.details), expectedReadBack(sample)));

        // Written again, once its tier lists are stored, it keeps them: the
        // same uuids, no new list, and the same profile read back.
        const QString uuid = sample.profile.value("ProfileID").toString();
        const qsizetype tierLists = controller.stored[uuid].size();
        const Written second = write(controller, sample);
        EXPECT_TRUE(matches(second.tierListFileUUIDs.value_or(M()), first.tierListFileUUIDs.value_or(M())));
        EXPECT_EQ(controller.stored[uuid].size(), tierLists);
        EXPECT_TRUE(matches(read(controller, sample, second.details), expectedReadBack(sample)));
    }
}

TEST(ProfileRoundTrip, EachLayeredLEDKeepsItsOwnTierList)
{
    const SampleProfile sample{
        "keyboard with two layered zones", "Kestrel K7", "Keyboard",
        M{{"ProfileID", "p"},
          {"Lighting", L{M{{"LEDID", 5}, {"Effect", 12}}, M{{"LEDID", 30}, {"Effect", 12}}}},
          {"LEDEffectList", M{{"5", M{{"AdvanceRGB", M{{"AdvanceRGBLayers", L{"a1", "a2"}}}}}},
                              {"30", M{{"AdvanceRGB", M{{"AdvanceRGBLayers", L{"b1"}}}}}}}}},
        {}};
    TierListController controller;
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        const Written written = write(controller, sample);
        const M uuids = written.tierListFileUUIDs.value_or(M()).value("p").toMap();
        ASSERT_EQ(uuids.keys(), (QStringList{"30", "5"}));
        EXPECT_NE(uuids.value("5"), uuids.value("30"));
        EXPECT_EQ(controller.stored["p"].size(), 2);
        const M back = read(controller, sample, written.details);
        EXPECT_TRUE(matches(back.value("LEDEffectList"), sample.profile.value("LEDEffectList")));
        EXPECT_TRUE(
            matches(back.value("Lighting"), (L{M{{"LEDID", 5}, {"Effect", 12}}, M{{"LEDID", 30}, {"Effect", 12}}})));
    }
}

TEST(ProfileRoundTrip, KeysTheConversionDoesNotKnowAreDroppedAndTheRestKept)
{
    const SampleProfile plain = sampleProfiles().front();
    SampleProfile extended = plain;
    M &profile = extended.profile;
    profile.insert("PluginOnlySetting", "kept by the plug-in");
    profile.insert("NewFeatureLevel", 7);
    for (const char *record : {"AppInfo", "LEDPrismelFollow", "DockedChargingEffect"}) {
        M nested = profile.value(record).toMap();
        nested.insert("NoSuchKey", 1);
        profile.insert(record, nested);
    }
    L stages = profile.value("Stages").toList();
    M stage = stages.first().toMap();
    stage.insert("NoSuchKey", 1);
    stages[0] = stage;
    profile.insert("Stages", stages);
    M buttons = profile.value("Buttons").toMap();
    M button = buttons.value("01").toMap();
    button.insert("NoSuchKey", 1);
    buttons.insert("01", button);
    profile.insert("Buttons", buttons);
    M effects = profile.value("LEDEffectList").toMap();
    M led = effects.value("4").toMap();
    M breathing = led.value("Breathing").toMap();
    breathing.insert("NoSuchKey", 1);
    led.insert("Breathing", breathing);
    effects.insert("4", led);
    profile.insert("LEDEffectList", effects);

    TierListController controller;
    const Written written = write(controller, extended);
    EXPECT_TRUE(matches(read(controller, extended, written.details), expectedReadBack(plain)));
}

// The same value with a key no record defines added to every dictionary.
QVariant withStrayKeys(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantList) {
        L list;
        for (const QVariant &entry : value.toList())
            list.append(withStrayKeys(entry));
        return list;
    }
    if (value.typeId() != QMetaType::QVariantMap)
        return value;
    M map;
    const M source = value.toMap();
    for (auto it = source.cbegin(); it != source.cend(); ++it)
        map.insert(it.key(), withStrayKeys(it.value()));
    map.insert("NoSuchKey", 1);
    return map;
}

TEST(ProfileRoundTrip, StoredRecordsWithKeysOfOtherWritersReadTheKnownOnes)
{
    for (const SampleProfile &sample : sampleProfiles()) {
        SCOPED_TRACE(sample.family);
        TierListController controller;
        const Written written = write(controller, sample);
        const M details = withStrayKeys(written.details).toMap();
        EXPECT_TRUE(matches(read(controller, sample, details), expectedReadBack(sample)));
    }
}

} // namespace QvProfileRoundTripTests
} // namespace qv::test
