// The dictionary form of records (EntityDetails) both ways: nested profiles
// of every kind, child replacement, numbering, the device merge by product
// id, absent and wrongly typed keys, and exact value kinds.
#include "plugins/core-storage/tests/StoreTestSupport.h"

#include <QDateTime>
#include <QPoint>

namespace qv::test {
namespace {

using L = QVariantList;
using M = QVariantMap;

class EntityDetailsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_NE(engine(), nullptr);
        ASSERT_EQ(write([&](QvCoreDataContext &c) { return engine()->addUserWithDetails(userNamed("u"), &c); }),
                  CoreDataResultDone);
    }

    void addDevice(const QVariantMap &details)
    {
        ASSERT_EQ(write([&](QvCoreDataContext &c) { return engine()->addDeviceWithDetails(details, "u", &c); }),
                  CoreDataResultDone);
    }

    // Adds the profile to the named device and answers it as stored.
    QVariantMap addProfile(const QString &deviceName, const QString &type, const QVariantMap &details,
                           QString *entity = nullptr)
    {
        EXPECT_EQ(write([&](QvCoreDataContext &c) {
                      return engine()->addProfileWithDetails(details, type, deviceNamed(deviceName), &c);
                  }),
                  CoreDataResultDone);
        return profile(type, details.value("UUID").toString(), entity);
    }

    QVariantMap profile(const QString &type, const QString &uuid, QString *entity = nullptr)
    {
        auto c = context();
        QvEntityRecords found;
        if (engine()->getProfileWithPredicate(QvPredicate::equals("UUID", uuid), type, found, c.get()) != 0)
            return {};
        if (entity)
            *entity = found.first().entityName();
        return found.first().getDictionaryDetails();
    }

    int updateProfile(const QString &type, const QString &uuid, const QVariant &details)
    {
        return write([&](QvCoreDataContext &c) {
            return engine()->updateProfileWithPredicate(QvPredicate::equals("UUID", uuid), type, details, &c);
        });
    }

    QVariantMap userDetails(const QString &name = "u")
    {
        auto c = context();
        QvEntityRecords found;
        if (engine()->getUsersWithPredicate(byName(name), found, c.get()) != 0)
            return {};
        return found.first().getDictionaryDetails();
    }
};

QVariantMap key(const QString &id, const QVariantMap &more = {})
{
    M k = more;
    k.insert("id", id);
    return k;
}

// A profile with children at every depth the base profile has.
QVariantMap baseProfile(const QString &uuid)
{
    return M{
        {"UUID", uuid},
        {"ProfileName", "Game " + uuid},
        {"Active", true},
        {"Sequence", 1},
        {"AddOnProfile", "addon"},
        {"KeyList", L{key("05", {{"Assignment", "MACRO"}, {"UUID", "m1"}}), key("06", {{"HID", 4}, {"Mod", 0}})}},
        {"ButtonList", L{key("01", {{"Assignment", "PROFILE"}, {"UUID", "p2"}, {"URL", "https://example.org"}})}},
        {"Keymap", M{{"ActiveKeymap", 1},
                     {"KeymapItem", L{M{{"KeymapIndex", 1},
                                        {"DPadType", 2},
                                        {"KeyList", L{key("10", {{"Assignment", "KEY"}})}},
                                        {"ButtonList", L{key("02")}},
                                        {"DpadButtonsList", L{key("up")}},
                                        {"DpadDirectionalList", L{}}}}}}},
        {"Page", L{M{{"PageIndex", 1}, {"DKMList", L{key("k1", {{"Assignment", "MACRO"}, {"UUID", "m2"}})}}}}},
        {"LEDList", L{M{{"id", "logo"}, {"Red", 255}, {"Green", 0}, {"Blue", 10}, {"Effect", "STATIC"},
                        {"EnableLED", true}, {"LEDBrightness", 80}}}},
        {"LEDEffectList",
         L{M{{"id", "zone1"},
             {"LEDEffectList",
              L{M{{"Effect", "WAVE"},
                  {"UUID", "e1"},
                  {"LEDDelay", 200},
                  {"Colors", L{M{{"id", 0}, {"Red", 1}, {"Green", 2}, {"Blue", 3}, {"clear", false}}}},
                  {"KeyList", L{M{{"row", 1}, {"column", 2}, {"Red", 4}, {"Green", 5}, {"Blue", 6}}}}}}}}}},
        {"Power", M{{"Sleep", 5}, {"dockedChargingEffect", M{{"Enabled", true}, {"Color", M{{"Red", 9}}}}}}},
        {"GameMode", M{{"GameModeEnabled", true}, {"LEDIndicator", 1}}},
        {"Application", M{{"AppName", "Game"}, {"BundleID", "org.example.game"}}},
        {"SidePanel", M{{"ActiveSidePanel", 1}, {"SidePanelItem", L{M{{"SidePanelIndex", 1}, {"KeyList", L{key("s1")}}}}}}},
        {"ledPrismelFollow", M{{"Enabled", true}, {"PID", 7}}},
    };
}

QVariantMap merged(QVariantMap a, const QVariantMap &b)
{
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        a.insert(it.key(), it.value());
    return a;
}

TEST_F(EntityDetailsTest, NestedProfilesOfEveryKindRoundTrip)
{
    struct Case
    {
        const char *deviceType;
        const char *entity;
        QVariantMap own;      // the kind's own keys, written
        QVariantMap readBack; // ... and as they read back
    };
    const M mouse{{"Acceleration", 2.5},
                  {"PollingRate", 1000},
                  {"ProfileDPI", M{{"ProfileDPIX", 800}, {"ProfileDPIY", 800}}},
                  {"StageDPI", L{M{{"StageDPIX", 400}, {"StageIndex", 1}}, M{{"StageDPIX", 1600}, {"StageIndex", 2}}}}};
    M mouseRead = mouse;
    mouseRead["StageDPI"] = L{M{{"StageDPIX", 400}, {"StageIndex", 1}, {"Sequence", 0}},
                              M{{"StageDPIX", 1600}, {"StageIndex", 2}, {"Sequence", 1}}};
    const M audio{{"ActiveEQ", "Flat"}, {"Volume", 0.5}, {"DolbyEnabled", true},
                  {"SoundNormalizationLevel", 3}, {"CustomEQ", M{{"Band", L{M{{"Freq", 100}, {"Gain", -2.5}}}}}}};
    const M microphone{{"BitRate", 24}, {"SamplingRate", 48000}, {"ASIOBuffersize", 256}};
    const Case cases[] = {
        {"Keyboard", "KeyboardProfile", {}, {}},
        {"Keypad", "KeyboardProfile", {}, {}},
        {"Mouse", "MouseProfile", mouse, mouseRead},
        {"Headset", "AudioProfile", audio, audio},
        {"Microphone", "MicrophoneProfile", microphone, microphone},
        {"Mousemat", "MousematProfile", {}, {}},
    };
    qint64 pid = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.deviceType);
        const QString name = QStringLiteral("dev-") + QLatin1String(c.deviceType);
        const QVariantMap dev = device(name, c.deviceType, ++pid);
        addDevice(dev);
        const QVariantMap written = merged(baseProfile(name), c.own);
        QString entity;
        const QVariantMap stored = addProfile(name, c.deviceType, written, &entity);
        EXPECT_EQ(entity, QLatin1String(c.entity));
        const QVariantMap expected = merged(merged(baseProfile(name), c.readBack), M{{"Device", dev}});
        EXPECT_EQ(normalised(stored), normalised(expected));

        // Its own dictionary written back changes nothing.
        ASSERT_EQ(updateProfile(c.deviceType, name, stored), CoreDataResultDone);
        EXPECT_EQ(normalised(profile(c.deviceType, name)), normalised(expected));
    }
    // The rewrite replaced the children instead of adding to them.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Key\" WHERE \"profile\" IS NOT NULL"), 2 * 6);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"KeymapItem\""), 6);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Color\""), 2 * 6);
}

TEST_F(EntityDetailsTest, ChildKeysReplaceWhatTheyNameAndAbsentKeysKeepIt)
{
    addDevice(device("kb", "Keyboard", 1));
    addProfile("kb", "Keyboard", baseProfile("p"));
    struct Case
    {
        const char *name;
        QVariantMap update;
        QVariant keyList; // expected "KeyList"
        qint64 keyRows;   // Key records of the profile afterwards
    };
    const QVariant before = normalised(baseProfile("p").value("KeyList"));
    const Case cases[] = {
        {"absent key keeps", M{{"ProfileName", "renamed"}}, before, 2},
        {"a list that is no array is ignored", M{{"KeyList", "KEY"}}, before, 2},
        {"new list replaces", M{{"KeyList", L{key("07")}}}, normalised(L{key("07")}), 1},
        {"entries that are no dictionary make no child", M{{"KeyList", L{1, key("08"), "x"}}},
         normalised(L{key("08")}), 1},
        {"empty list removes all", M{{"KeyList", L{}}}, L{}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(updateProfile("Keyboard", "p", c.update), CoreDataResultDone);
        const QVariantMap stored = profile("Keyboard", "p");
        EXPECT_EQ(normalised(stored.value("KeyList")), c.keyList);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Key\" WHERE \"profile\" IS NOT NULL"), c.keyRows);
        // The other children stay as they were.
        EXPECT_EQ(normalised(stored.value("Keymap")), normalised(baseProfile("p").value("Keymap")));
    }
    EXPECT_EQ(profile("Keyboard", "p").value("ProfileName"), QVariant("renamed"));
}

TEST_F(EntityDetailsTest, SingleChildrenAreReplacedWholeAndNeverPiledUp)
{
    addDevice(device("kb", "Keyboard", 1));
    addProfile("kb", "Keyboard", baseProfile("p"));
    const M power{{"Blink", 1}, {"dockedChargingEffect", M{{"Enabled", false}, {"Color", M{{"Green", 3}}}}}};
    ASSERT_EQ(updateProfile("Keyboard", "p", M{{"Power", power}}), CoreDataResultDone);
    ASSERT_EQ(updateProfile("Keyboard", "p", M{{"Power", power}}), CoreDataResultDone);
    EXPECT_EQ(normalised(profile("Keyboard", "p").value("Power")), normalised(power));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Power\""), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"DockedChargingEffect\""), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Color\" WHERE \"dockedChargingEffect\" IS NOT NULL"), 1);

    // A to-one key holding no dictionary is ignored.
    ASSERT_EQ(updateProfile("Keyboard", "p", M{{"Power", L{1, 2}}}), CoreDataResultDone);
    EXPECT_EQ(normalised(profile("Keyboard", "p").value("Power")), normalised(power));
}

TEST_F(EntityDetailsTest, AbsentValuesGiveNoKeyAndEmptyListsGiveEmptyArrays)
{
    addDevice(device("kb", "Keyboard", 1));
    const QVariantMap stored = addProfile("kb", "Keyboard", M{{"UUID", "bare"}});
    EXPECT_EQ(stored.value("UUID"), QVariant("bare"));
    EXPECT_FALSE(stored.contains("ProfileName"));
    EXPECT_FALSE(stored.contains("Power"));
    EXPECT_FALSE(stored.contains("Keymap"));
    for (const char *list : {"KeyList", "ButtonList", "Page", "LEDList", "LEDEffectList"})
        EXPECT_EQ(stored.value(list), QVariant(L{})) << list;

    // A key map written without items has none, as its items are detached.
    ASSERT_EQ(updateProfile("Keyboard", "bare", M{{"Keymap", M{{"ActiveKeymap", 2}}}}), CoreDataResultDone);
    EXPECT_EQ(normalised(profile("Keyboard", "bare").value("Keymap")),
              normalised(M{{"ActiveKeymap", 2}, {"KeymapItem", L{}}}));
}

TEST_F(EntityDetailsTest, MacroEventsAreNumberedInArrayOrderAndKeptWhenAbsent)
{
    const L events{M{{"HID", 4}, {"State", 1}}, "not an event", M{{"HID", 4}, {"State", 0}}, M{{"Delay", 50}}};
    ASSERT_EQ(write([&](QvCoreDataContext &c) {
                  return engine()->addMacroWithDetails(M{{"UUID", "m"}, {"MacroName", "Burst"}, {"event", events}},
                                                       "u", &c);
              }),
              CoreDataResultDone);
    auto macro = [&] {
        auto c = context();
        QvEntityRecords found;
        EXPECT_EQ(engine()->getMacrosWithPredicate(QvPredicate::equals("UUID", "m"), found, c.get()), 0);
        return found.value(0).getDictionaryDetails();
    };
    const QVariant expectedEvents = normalised(L{events[0], events[2], events[3]});
    EXPECT_EQ(normalised(macro().value("event")), expectedEvents);
    // Stored numbers 0, 1, 2 in the order of the array.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT \"Sequence\", ROW_NUMBER() OVER (ORDER BY \"_pk\") - 1 AS n"
                     " FROM \"Event\") WHERE \"Sequence\" = n"),
              3);

    // A rename without "event" keeps the events.
    ASSERT_EQ(write([&](QvCoreDataContext &c) {
                  return engine()->updateMacroWithPredicate(QvPredicate::equals("UUID", "m"), M{{"MacroName", "Renamed"}}, &c);
              }),
              CoreDataResultDone);
    EXPECT_EQ(macro().value("MacroName"), QVariant("Renamed"));
    EXPECT_EQ(normalised(macro().value("event")), expectedEvents);

    // Export follows the stored numbers, not the order the records were made.
    ASSERT_TRUE(execute("UPDATE \"Event\" SET \"Sequence\" = 10 - \"Sequence\""));
    EXPECT_EQ(normalised(macro().value("event")), normalised(L{events[3], events[2], events[0]}));
}

TEST_F(EntityDetailsTest, SensitivityStagesAreNumberedByPositionUnlessTheyCarryTheirOwn)
{
    addDevice(device("mouse", "Mouse", 1));
    addProfile("mouse", "Mouse", M{{"UUID", "p"}, {"StageDPI", L{M{{"StageDPIX", 1}}, M{{"StageDPIX", 2}}}}});
    EXPECT_EQ(normalised(profile("Mouse", "p").value("StageDPI")),
              normalised(L{M{{"StageDPIX", 1}, {"Sequence", 0}}, M{{"StageDPIX", 2}, {"Sequence", 1}}}));

    ASSERT_EQ(updateProfile("Mouse", "p",
                            M{{"StageDPI", L{M{{"StageDPIX", 1}, {"Sequence", 9}}, M{{"StageDPIX", 2}, {"Sequence", 4}}}}}),
              CoreDataResultDone);
    EXPECT_EQ(normalised(profile("Mouse", "p").value("StageDPI")),
              normalised(L{M{{"StageDPIX", 2}, {"Sequence", 4}}, M{{"StageDPIX", 1}, {"Sequence", 9}}}));

    // {"PollingRate"} alone leaves the other attributes and the stages.
    ASSERT_EQ(updateProfile("Mouse", "p", M{{"Acceleration", 3}}), CoreDataResultDone);
    ASSERT_EQ(updateProfile("Mouse", "p", M{{"PollingRate", 500}}), CoreDataResultDone);
    const QVariantMap stored = profile("Mouse", "p");
    EXPECT_EQ(normalised(stored.value("Acceleration")), QVariant(qint64(3)));
    EXPECT_EQ(stored.value("StageDPI").toList().size(), 2);
}

TEST_F(EntityDetailsTest, ValuesThatFailTheirChecksAreIgnored)
{
    addDevice(device("headset", "Headset", 1));
    const M eq{{"Band", L{M{{"Freq", 31}, {"Gain", 1}}}}};
    addProfile("headset", "Headset", M{{"UUID", "p"}, {"ActiveEQ", "Rock"}, {"CustomEQ", eq}});
    ASSERT_EQ(updateProfile("Headset", "p",
                            M{{"ActiveEQ", 5}, {"CalibrationTime", 3.5}, {"CustomEQ", L{eq}}, {"OSD", QPoint(1, 2)},
                              {"Volume", 0.25}}),
              CoreDataResultDone);
    const QVariantMap stored = profile("Headset", "p");
    EXPECT_EQ(stored.value("ActiveEQ"), QVariant("Rock"));
    EXPECT_FALSE(stored.contains("CalibrationTime"));
    EXPECT_FALSE(stored.contains("OSD"));
    EXPECT_EQ(normalised(stored.value("CustomEQ")), normalised(eq));
    EXPECT_EQ(stored.value("Volume"), QVariant(0.25));

    // No dictionary at all: 3 from the record, nothing changed.
    auto c = context();
    QvEntityRecords found;
    ASSERT_EQ(engine()->getProfileWithPredicate({}, "Headset", found, c.get()), 0);
    EXPECT_EQ(found.first().setDictionaryDetails(QVariant()), CoreDataResultNotSaved);
    EXPECT_EQ(found.first().setDictionaryDetails(QVariant("Rock")), CoreDataResultNotSaved);
}

TEST_F(EntityDetailsTest, ValuesKeepTheirExactPropertyListKind)
{
    addDevice(device("kb", "Keyboard", 1));
    addProfile("kb", "Keyboard", M{{"UUID", "p"}});
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    struct Case
    {
        const char *key; // declared: OSD any, Active bool, Sequence integer, ProfileName string
        QVariant value;
    };
    const Case cases[] = {
        {"OSD", true},
        {"OSD", QVariant(qint64(-5))},
        {"OSD", 2.5},
        {"OSD", "text"},
        {"OSD", when},
        {"OSD", QByteArray("\x00\x01", 2)},
        {"OSD", L{1, "two", M{{"three", 3.0}}}},
        {"OSD", M{{"nested", L{true}}}},
        {"OSD", QVariant(quint64(18446744073709551615ULL))},
        {"Active", true},
        {"Active", QVariant(qint64(1))},
        {"Sequence", false},
        {"Sequence", QVariant(qint64(7))},
        {"ProfileName", QVariant(qint64(7))},
        {"ProfileName", "7"},
        {"ProfileName", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.typeName());
        ASSERT_EQ(updateProfile("Keyboard", "p", M{{c.key, c.value}}), CoreDataResultDone);
        const QVariant back = profile("Keyboard", "p").value(c.key);
        const QVariant expected = normalised(c.value);
        EXPECT_EQ(back.typeId(), expected.typeId());
        EXPECT_EQ(back, expected);
    }
    // A bool in a bool column is plain 1 to any SQLite reader, with no tag.
    ASSERT_EQ(updateProfile("Keyboard", "p", M{{"Active", true}}), CoreDataResultDone);
    EXPECT_EQ(scalar("SELECT \"Active\" FROM \"Profile\""), 1);
    EXPECT_EQ(scalar("SELECT typeof(\"Active\") = 'integer' FROM \"Profile\""), 1);
    EXPECT_EQ(scalar("SELECT instr(coalesce(\"_kinds\", ''), 'Active=') FROM \"Profile\""), 0);
}

TEST_F(EntityDetailsTest, UserDevicesAreMergedByProductId)
{
    addDevice(device("one", "Mouse", 1));
    addDevice(device("three", "Keyboard", 3));
    addProfile("one", "Mouse", M{{"UUID", "kept"}});
    addProfile("three", "Keyboard", M{{"UUID", "gone"}});

    const M update{{"device", L{M{{"PID", 1.0}, {"DeviceName", "one renamed"}},
                                M{{"PID", 2}, {"DeviceName", "two"}, {"DeviceType", "Headset"}},
                                M{{"DeviceName", "no product id"}}}}};
    ASSERT_EQ(write([&](QvCoreDataContext &c) { return engine()->updateUserWithPredicate(byName("u"), update, &c); }),
              CoreDataResultDone);

    QStringList names;
    for (const QVariant &d : userDetails().value("device").toList())
        names << d.toMap().value("DeviceName").toString();
    EXPECT_EQ(names, (QStringList{"one renamed", "two"}));
    // Updated in place: the device keeps its profiles; the one that left took its own along.
    EXPECT_EQ(profile("Mouse", "kept").value("UUID"), QVariant("kept"));
    EXPECT_EQ(normalised(profile("Mouse", "kept").value("Device")),
              normalised(M{{"PID", 1.0}, {"DeviceName", "one renamed"}, {"DeviceType", "Mouse"}, {"VID", 0x1234}}));
    EXPECT_TRUE(profile("Keyboard", "gone").isEmpty());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Device\""), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Profile\""), 1);
}

TEST_F(EntityDetailsTest, AUserWrittenWithoutDevicesOrWithItsOwnFormKeepsThem)
{
    addDevice(device("one", "Mouse", 1));
    addProfile("one", "Mouse", M{{"UUID", "p"}, {"KeyList", L{key("01")}}});
    const QVariantMap before = userDetails();

    ASSERT_EQ(write([&](QvCoreDataContext &c) {
                  return engine()->updateUserWithPredicate(byName("u"), M{{"Status", 2}}, &c);
              }),
              CoreDataResultDone);
    ASSERT_EQ(write([&](QvCoreDataContext &c) { return engine()->updateUserWithPredicate(byName("u"), before, &c); }),
              CoreDataResultDone);

    QVariantMap after = userDetails();
    EXPECT_EQ(after.take("Status"), QVariant(qint64(2)));
    EXPECT_EQ(normalised(after), normalised(before));
    EXPECT_EQ(profile("Mouse", "p").value("KeyList").toList().size(), 1);
}

TEST_F(EntityDetailsTest, AProfileNeverRewritesItsDevice)
{
    addDevice(device("one", "Mouse", 1));
    addProfile("one", "Mouse", M{{"UUID", "p"}});
    ASSERT_EQ(updateProfile("Mouse", "p",
                            M{{"ProfileName", "n"},
                              {"Device", M{{"DeviceName", "hijacked"}, {"PID", 99}, {"DeviceType", "Keyboard"}, {"VID", 1}}}}),
              CoreDataResultDone);
    const QVariantMap stored = profile("Mouse", "p");
    EXPECT_EQ(stored.value("ProfileName"), QVariant("n"));
    EXPECT_EQ(normalised(stored.value("Device")), normalised(device("one", "Mouse", 1)));
}

} // namespace
} // namespace qv::test
