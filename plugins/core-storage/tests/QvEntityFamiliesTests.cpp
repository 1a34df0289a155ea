// Every entity family of the object model through the store: the full
// dictionary of each kind of profile, of lighting layers and tier lists, of
// a calibration list, of the usage statistics and of the user- and
// device-level records, saved and read back; unknown keys dropped, wrongly
// typed values rejected, and each rebuild rule on the record it names.
#include "plugins/core-storage/tests/StoreTestSupport.h"

#include <QDateTime>
#include <QPoint>
#include <QTimeZone>

namespace qv::test {
namespace {

using L = QVariantList;
using M = QVariantMap;

// ---- dictionaries, written out key by key --------------------------------

// An assignment record with every assignment parameter.
M assignment(const QString &id)
{
    return {{"id", id},
            {"Assignment", "MACRO"},
            {"BundleID", "org.example.app"},
            {"Exe", "app"},
            {"HID", 0x70004},
            {"Mod", 2},
            {"Path", "/opt/app/bin/app"},
            {"UUID", "macro-" + id},
            {"Repeat", 1},
            {"TempDPIX", 400},
            {"TempDPIY", 800},
            {"TempXY", true},
            {"Playback", 254},
            {"InterdeviceFunctionID", "PROFILE"},
            {"InterdevicePID", 0x1b2c},
            {"InterdeviceTempDPIX", 100},
            {"InterdeviceTempDPIY", 200},
            {"InterdeviceUUID", "interdevice-1"},
            {"KeymapIndex", 2},
            {"KeymapCycle", 255},
            {"TemporarySwitch", false},
            {"URL", "https://example.org/"},
            {"CycleDirection", 1},
            {"Modifiers", 8}};
}

M shortAssignment(const QString &id, const QString &command)
{
    return {{"id", id}, {"Assignment", command}, {"HID", 4}};
}

M keymapItem(int index)
{
    return {{"KeymapIndex", index},
            {"DPadType", index + 1},
            {"KeyList", L{assignment(QString::number(10 + index)), shortAssignment("30", "KEY")}},
            {"ButtonList", L{shortAssignment("01", "PROFILE")}},
            {"DpadButtonsList", L{shortAssignment("UP", "KEY"), shortAssignment("DOWN", "KEY")}},
            {"DpadDirectionalList", L{shortAssignment("LEFT", "MULTIMEDIA")}}};
}

M color(int id)
{
    return {{"id", id}, {"clear", id == 0}, {"Red", 255}, {"Green", 64 * id}, {"Blue", 7}};
}

M keyColor(int row, int column)
{
    return {{"row", row}, {"column", column}, {"Red", 1}, {"Green", 2}, {"Blue", 3}};
}

// What every kind of profile holds: its attributes and children at every depth.
M baseProfile(const QString &uuid)
{
    return {
        {"Autoswitch", true},
        {"Active", false},
        {"OSD", true},
        {"ProfileName", "Profile " + uuid},
        {"UUID", uuid},
        {"Sequence", 3},
        {"PageCount", 4},
        {"PageActive", 1},
        {"ProfileShortcut", "F13"},
        {"TrackpadAcceleration", 0.75},
        {"TrackpadSensitivity", 5},
        {"ModuleBrightness", 80},
        {"EnableSleepOnIdleTime", true},
        {"SleepOnIdleTime", 300},
        {"DisplayDependent", false},
        {"linkZones", true},
        {"AddOnProfile", "raid"},
        {"AddOnColor", "blue"},
        {"Application", M{{"AppName", "Game"}, {"AppPath", "/opt/game/game"}, {"BundleID", "org.example.game"}}},
        {"GameMode", M{{"GameModeEnabled", true}, {"AltF4", 1}, {"AltTab", 0}, {"LEDIndicator", 2}}},
        {"Power", M{{"Blink", 10},
                    {"PowerBrightness", 50},
                    {"Sleep", 5},
                    {"mouseOrientationCurr", 90},
                    {"dockedChargingEffect", M{{"Enabled", true}, {"Color", color(2)}}}}},
        {"Keymap", M{{"ActiveKeymap", 1}, {"KeymapItem", L{keymapItem(0), keymapItem(1)}}}},
        {"KeyList", L{assignment("05"), shortAssignment("06", "KEY")}},
        {"ButtonList", L{assignment("01"), shortAssignment("02", "PROFILE")}},
        {"Page", L{M{{"PageIndex", 1}, {"DKMList", L{assignment("k1"), shortAssignment("k2", "KEY")}}},
                   M{{"PageIndex", 2}, {"DKMList", L{}}}}},
        {"LEDList", L{M{{"Blue", 10}, {"Effect", "STATIC"}, {"EnableLED", true}, {"Green", 0}, {"id", "LOGO"},
                        {"LEDBrightness", 80}, {"Red", 255}}}},
        {"LEDEffectList",
         L{M{{"id", "ZONE1"},
             {"LEDEffectList", L{M{{"Effect", "WAVE"},
                                   {"EffectType", 2},
                                   {"LEDDelay", 200},
                                   {"LEDDirection", 1},
                                   {"LEDTemplate", "tpl"},
                                   {"UUID", "effect-1"},
                                   {"Colors", L{color(0), color(1)}},
                                   {"KeyList", L{keyColor(1, 2), keyColor(3, 4)}}},
                                 M{{"Effect", "CUSTOM"}, {"UUID", "tier-1"}, {"Colors", L{}}, {"KeyList", L{}}}}}},
           M{{"id", "ZONE2"}, {"LEDEffectList", L{}}}}},
        {"ledPrismelFollow", M{{"Enabled", true}, {"PID", 0x1b2c}}},
        {"SidePanel", M{{"ActiveSidePanel", 1},
                        {"SidePanelItem", L{M{{"SidePanelIndex", 1}, {"KeyList", L{assignment("s1")}}},
                                            M{{"SidePanelIndex", 2}, {"KeyList", L{}}}}}}},
    };
}

M mouseOwn()
{
    return {{"Acceleration", 2.5},
            {"AccelerationEnabled", true},
            {"PollingRate", 1000},
            {"StageActive", 2},
            {"StageCount", 3},
            {"mouseOrientationPrev", 0},
            {"ProfileDPI", M{{"ProfileDPIOSD", true}, {"ProfileDPIX", 800}, {"ProfileDPIY", 900}, {"ProfileXY", false}}},
            {"StageDPI", L{M{{"StageDPIX", 400}, {"StageDPIY", 400}, {"StageIndex", 1}, {"StageXY", false}},
                           M{{"StageDPIX", 1600}, {"StageDPIY", 1200}, {"StageIndex", 2}, {"StageXY", true}},
                           M{{"StageDPIX", 3200}, {"StageDPIY", 3200}, {"StageIndex", 3}, {"StageXY", false}}}}};
}

M headsetOwn()
{
    return {{"ActiveEQ", "Rock"},
            {"AECEnabled", true},
            {"AGCEnabled", false},
            {"DolbyEnabled", true},
            {"EqualizerEnabled", true},
            {"InGameLedEnabled", false},
            {"Mic", 60},
            {"MicBoostEnabled", true},
            {"MicMute", false},
            {"Volume", 0.5},
            {"VolumeMute", false},
            {"ClarityEnabled", true},
            {"ClarityPresence", 3},
            {"ClarityLevel", 4},
            {"SoundNormalizationEnabled", true},
            {"SoundNormalizationLevel", 2},
            {"BassBoostEnabled", false},
            {"BassBoostLevel", 6},
            {"MicAmbientNoiseReduction", 7},
            {"MicAmbientNoiseReductionEnabled", true},
            {"MicAutoAdjustLevel", 8},
            {"MicLoopbackEnabled", false},
            {"MicNoiseGateVolume", -40.5},
            {"MicVolumeNormalization", 9},
            {"MicVolumeNormalizationEnabled", true},
            {"AngleBackLeft", 210},
            {"AngleBackRight", 150},
            {"AngleCenter", 0},
            {"AngleFrontLeft", 330},
            {"AngleFrontRight", 30},
            {"AngleSideLeft", 270},
            {"AngleSideRight", 90},
            {"VirtualSurroundEnabled", true},
            {"AudioOSD", "on"},
            {"MicSideToneGain", 11},
            {"CalibrationTime", "2024-01-02 10:00"},
            {"MicSideToneGainEnabled", true},
            {"MicSmartVoicePickUpEnabled", false},
            {"CustomEQ", M{{"Band", L{M{{"Freq", 31}, {"Gain", -2.5}}, M{{"Freq", 1000}, {"Gain", 0}},
                                      M{{"Freq", 16000}, {"Gain", 4.5}}}}}}};
}

M microphoneOwn()
{
    return {{"ASIOBuffersize", 256}, {"BitRate", 24}, {"SamplingRate", 48000}, {"StreamingBufferSize", 1024}};
}

M merged(M a, const M &b)
{
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        a.insert(it.key(), it.value());
    return a;
}

// The same value with a key that no entity defines added to every dictionary.
QVariant withStrayKeys(const QVariant &v)
{
    if (v.typeId() == QMetaType::QVariantList) {
        L out;
        for (const QVariant &e : v.toList())
            out << withStrayKeys(e);
        return out;
    }
    if (v.typeId() != QMetaType::QVariantMap)
        return v;
    M out;
    const M in = v.toMap();
    for (auto it = in.cbegin(); it != in.cend(); ++it)
        out.insert(it.key(), withStrayKeys(it.value()));
    out.insert("NoSuchKey", 1);
    return out;
}

M layerFile(const QString &uuid)
{
    return {{"uuid", uuid},
            {"effect", "RIPPLE"},
            {"enabled", 1},
            {"Version", 1.5},
            {"template", "<keys/>"},
            {"LayerKeys", L{M{{"row", 1}, {"column", 2}, {"id", 0}}, M{{"row", 3}, {"column", 4}, {"id", 1}}}},
            {"Groups", L{M{{"id", 0},
                           {"Angle", 90},
                           {"Duration", 500.0},
                           {"effect", "RIPPLE"},
                           {"End", "AFTER"},
                           {"Pattern", "rainbow"},
                           {"Pause", 10},
                           {"Repeats", 3},
                           {"Speed", 50},
                           {"Split", 2},
                           {"Trigger", "KEYPRESS"},
                           {"Width", 150},
                           {"Random", true},
                           {"Colors", L{M{{"id", 0}, {"random", 1}, {"Red", 255}, {"Green", 128}, {"Blue", 0}},
                                        M{{"id", 1}, {"random", 0}, {"Red", 0}, {"Green", 0}, {"Blue", 255}}}},
                           {"Stops", L{M{{"marker", 0.5}, {"Red", 1}, {"Green", 2}, {"Blue", 3}}}}},
                         M{{"id", 1}, {"effect", "RIPPLE"}, {"Width", 5}, {"Random", false}, {"Colors", L{}},
                           {"Stops", L{}}}}}};
}

M tiersFile(const QString &uuid, const QStringList &layers)
{
    L tiers;
    for (qsizetype i = 0; i < layers.size(); ++i)
        tiers << M{{"level", int(i)}, {"UUID", layers.at(i)}};
    return {{"uuid", uuid}, {"Version", 2.0}, {"tiers", tiers}};
}

M philips(double base)
{
    M p;
    const char *keys[] = {"Offset_X", "Swing_X", "TIAGain_X", "RefHeightA_X", "RefHeightB_X", "TempVar_A",
                          "TempVar_B", "Offset_Y", "Swing_Y", "TIAGain_Y", "RefHeightA_Y", "RefHeightB_Y",
                          "Mean", "StdDev", "SurfaceDist", "VPowerMean"};
    double v = base;
    for (const char *k : keys)
        p.insert(k, v += 0.5);
    return p;
}

M squalParams(int base)
{
    M p;
    for (int i = 0; i <= 8; ++i)
        p.insert("Param" + QString::number(i), base + i);
    return p;
}

M calibration(const QString &uuid, int base)
{
    return {{"UUID", uuid}, {"CalibrationName", "Surface " + uuid}, {"SQual", base},
            {"SQualParams", squalParams(base)}, {"Philips", philips(base)}};
}

M calibrationList()
{
    return {{"Enabled", true},
            {"LiftOff", 2},
            {"SelectedUUID", "c2"},
            {"Type", 1},
            {"SQual", 40},
            {"PresetCalibration", M{{"Philips", philips(100)}}},
            {"SQualParams", squalParams(0)},
            {"Calibration", L{calibration("c1", 10), calibration("c2", 20)}}};
}

M history(int n)
{
    return {{"Keymaps", n},
            {"KeysDistance", n * 1.5},
            {"Macros", n + 1},
            {"Profiles", n + 2},
            {"TotalDistanceX", n * 100},
            {"TotalDistanceY", n * 200},
            {"WheelRotation", n * 3},
            {"ButtonList", L{M{{"id", "01"}, {"Count", n}}, M{{"id", "02"}, {"Count", n + 1}}}},
            {"KeyList", L{M{{"id", "04"}, {"Count", n * 10}}}},
            {"DKMList", L{M{{"id", "k1"}, {"Count", n * 20}}}}};
}

const char *const kPeriods[] = {"LastSession", "AllTime", "Month1", "Month2", "Month3", "Month4",
                                "Month5", "Month6", "ThisWeek", "ThisYear", "Today", "Yesterday"};

M application(const QString &name)
{
    M a{{"ApplicationName", name},
        {"GUID", "guid-" + name},
        {"LastUpdate", QDateTime::fromMSecsSinceEpoch(1700000000000, QTimeZone::utc())}};
    int n = 0;
    for (const char *period : kPeriods)
        a.insert(period, history(++n));
    return a;
}

// The value at a path of keys and list positions ("Keymap/KeymapItem/0");
// invalid when the path leads nowhere. An empty path is the value itself.
QVariant at(const QVariant &root, const QString &path)
{
    QVariant v = root;
    for (const QString &step : path.split(u'/', Qt::SkipEmptyParts)) {
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        if (isIndex && v.typeId() == QMetaType::QVariantList) {
            const L list = v.toList();
            if (index < 0 || index >= list.size())
                return {};
            v = list.at(index);
        } else if (v.typeId() == QMetaType::QVariantMap && v.toMap().contains(step)) {
            v = v.toMap().value(step);
        } else {
            return {};
        }
    }
    return v;
}

// ---- fixture --------------------------------------------------------------

class EntityFamiliesTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_NE(engine(), nullptr);
        ASSERT_EQ(write([&](QvCoreDataContext &c) { return engine()->addUserWithDetails(userNamed("u"), &c); }), 0);
    }

    QvCoreDataUtility &e() { return *engine(); }

    static const QvEntityInfo &entity(const char *name)
    {
        const QvEntityInfo *info = QvEntityModel::shared().entity(QString::fromLatin1(name));
        EXPECT_NE(info, nullptr) << name;
        return *info;
    }

    void addDevice(const QVariantMap &details)
    {
        ASSERT_EQ(write([&](QvCoreDataContext &c) { return e().addDeviceWithDetails(details, "u", &c); }), 0);
    }

    // The dictionary forms of the records a look-up finds, in its order.
    L read(const std::function<int(QvCoreDataContext *, QvEntityRecords &)> &lookUp)
    {
        auto c = context();
        QvEntityRecords found;
        L out;
        if (lookUp(c.get(), found) == 0) {
            for (const QvEntityRecord &r : found)
                out << r.getDictionaryDetails();
        }
        return out;
    }

    // Every record of the entity (and its sub-entities), as dictionaries.
    L all(const char *name)
    {
        auto c = context();
        L out;
        if (auto found = c->fetch(entity(name), {})) {
            for (const QvEntityRecord &r : *found)
                out << r.getDictionaryDetails();
        }
        return out;
    }

    // Writes the details into the first record of the entity.
    int writeFirst(const char *name, const QVariant &details)
    {
        return write([&](QvCoreDataContext &c) {
            auto found = c.fetch(entity(name), {});
            if (!found || found->isEmpty())
                return int(CoreDataResultNotFound);
            return found->first().setDictionaryDetails(details);
        });
    }

    // Rows of every table of the store.
    qint64 rowCount() const
    {
        qint64 rows = 0;
        for (const QvEntityInfo *info : QvEntityModel::shared().entities())
            rows += scalar(("SELECT COUNT(*) FROM \"" + info->table + "\"").constData());
        return rows;
    }

    static QvPredicate profileUuid(const QString &uuid) { return QvPredicate::equals("profile.UUID", uuid); }

    void storeProfile(const char *deviceName, const char *type, qint64 pid, const QVariant &details)
    {
        addDevice(device(deviceName, type, pid));
        ASSERT_EQ(write([&](QvCoreDataContext &c) {
                      return e().addProfileWithDetails(details, type, deviceNamed(deviceName), &c);
                  }),
                  0);
    }

    void storeLighting()
    {
        storeProfile("kb", "Keyboard", 1, M{{"UUID", "p"}});
        ASSERT_EQ(write([&](QvCoreDataContext &c) {
                      const QvPredicate profile = QvPredicate::equals("UUID", "p");
                      int r = e().createLayerFile(profile, withStrayKeys(layerFile("L1")), &c);
                      r = r ? r : e().createLayerFile(profile, withStrayKeys(layerFile("L2")), &c);
                      M tiers = tiersFile("T1", {"L1", "L2"});
                      L entries = tiers.value("tiers").toList();
                      M first = entries[0].toMap();
                      first.insert("layerFile", layerFile("L1-copy"));
                      entries[0] = first;
                      tiers.insert("tiers", entries);
                      r = r ? r : e().createTiersFile(profile, withStrayKeys(tiers), &c);
                      return r ? r : e().createTiersFile(profile, tiersFile("T2", {"L2"}), &c);
                  }),
                  0);
    }

    void storeCalibration()
    {
        addDevice(device("mouse-c", "Mouse", 50));
        ASSERT_EQ(write([&](QvCoreDataContext &c) {
                      return e().createCalibrationList(deviceNamed("mouse-c"), withStrayKeys(calibrationList()), &c);
                  }),
                  0);
    }

    void storeStatistics()
    {
        addDevice(device("mouse-s", "Mouse", 60));
        ASSERT_EQ(write([&](QvCoreDataContext &c) {
                      int r = e().addDeviceEdition(deviceNamed("mouse-s"), M{{"edition", 1}}, &c);
                      r = r ? r : e().addDeviceLayout(QvPredicate::equals("edition", 1), M{{"layout", 2}}, &c);
                      return r ? r
                               : e().addDataStats(QvPredicate::equals("layout", 2), withStrayKeys(application("Game")), &c);
                  }),
                  0);
    }
};

// ---- round trips ------------------------------------------------------------

TEST_F(EntityFamiliesTest, AFullProfileOfEveryKindReadsBackAsWritten)
{
    // What the store adds: the parent device, and the stages' positions.
    M mouseRead = mouseOwn();
    L stages = mouseRead.value("StageDPI").toList();
    for (qsizetype i = 0; i < stages.size(); ++i)
        stages[i] = merged(stages[i].toMap(), M{{"Sequence", int(i)}});
    mouseRead.insert("StageDPI", stages);
    struct Case
    {
        const char *deviceType;
        const char *entity;
        M own;      // the kind's own keys, written
        M readBack; // ... and as they read back
    };
    const Case cases[] = {
        {"Keyboard", "KeyboardProfile", {}, {}},
        {"Keypad", "KeyboardProfile", {}, {}},
        {"Mouse", "MouseProfile", mouseOwn(), mouseRead},
        {"Headset", "AudioProfile", headsetOwn(), headsetOwn()},
        {"Microphone", "MicrophoneProfile", microphoneOwn(), microphoneOwn()},
        {"Mousemat", "MousematProfile", {}, {}},
    };
    qint64 pid = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.deviceType);
        const QString name = QStringLiteral("dev-") + QLatin1String(c.deviceType);
        const M dev = device(name, c.deviceType, ++pid);
        storeProfile(name.toUtf8().constData(), c.deviceType, pid, withStrayKeys(merged(baseProfile(name), c.own)));
        auto lookUp = [&](QvCoreDataContext *ctx, QvEntityRecords &found) {
            return e().getProfileWithPredicate(QvPredicate::equals("UUID", name), c.deviceType, found, ctx);
        };
        const L stored = read(lookUp);
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(all(c.entity).size(), c.deviceType == std::string("Keypad") ? 2 : 1);
        const M expected = merged(merged(baseProfile(name), c.readBack), M{{"Device", dev}});
        EXPECT_EQ(normalised(stored.first()), normalised(expected));

        // Its own form written back changes nothing and piles nothing up.
        const qint64 rows = rowCount();
        ASSERT_EQ(write([&](QvCoreDataContext &ctx) {
                      return e().updateProfileWithPredicate(QvPredicate::equals("UUID", name), c.deviceType,
                                                            stored.first(), &ctx);
                  }),
                  0);
        EXPECT_EQ(normalised(read(lookUp).value(0)), normalised(expected));
        EXPECT_EQ(rowCount(), rows);
    }
}

TEST_F(EntityFamiliesTest, LayerFilesAndTierListsReadBackAsWritten)
{
    storeLighting();
    const L layers = read([&](QvCoreDataContext *c, QvEntityRecords &f) {
        return e().getLayerFileWithPredicate(profileUuid("p"), f, c);
    });
    // The profile's own layers only; the copy a tier entry owns is apart.
    EXPECT_EQ(normalised(layers), normalised(L{layerFile("L1"), layerFile("L2")}));
    EXPECT_EQ(all("LayerFile").size(), 3);
    // Given widths and random flags are kept as they are, for any effect.
    EXPECT_EQ(normalised(at(layers.value(0), "Groups/0/Width")), QVariant(qint64(150)));
    EXPECT_EQ(at(layers.value(0), "Groups/0/Random"), QVariant(true));
    EXPECT_EQ(at(layers.value(0), "Groups/1/Random"), QVariant(false));
    const qint64 rows = rowCount();
    ASSERT_EQ(write([&](QvCoreDataContext &c) {
                  return e().updateLayerFileWithPredicate(QvPredicate::equals("uuid", "L1"), layers.value(0), &c);
              }),
              0);
    EXPECT_EQ(rowCount(), rows);

    auto tierLists = [&] {
        return read([&](QvCoreDataContext *c, QvEntityRecords &f) {
            return e().getTiersFileWithPredicate(profileUuid("p"), f, c);
        });
    };
    M first = tiersFile("T1", {"L1", "L2"});
    L entries = first.value("tiers").toList();
    entries[0] = merged(entries[0].toMap(), M{{"layerFile", layerFile("L1-copy")}});
    first.insert("tiers", entries);
    // A profile's tier lists come in the order they were made, every time,
    // and each keeps its own entries.
    EXPECT_EQ(normalised(tierLists()), normalised(L{first, tiersFile("T2", {"L2"})}));

    // "The first" tier list is the oldest, so an update of the first is stable.
    ASSERT_EQ(write([&](QvCoreDataContext &c) {
                  return e().updateTiersFileWithPredicate(profileUuid("p"), M{{"Version", 3.0}}, &c);
              }),
              0);
    const L after = tierLists();
    EXPECT_EQ(at(after.value(0), "Version"), QVariant(3.0));
    EXPECT_EQ(at(after.value(1), "Version"), QVariant(2.0));
}

TEST_F(EntityFamiliesTest, ACalibrationListReadsBackAsWritten)
{
    storeCalibration();
    const L lists = read([&](QvCoreDataContext *c, QvEntityRecords &f) {
        return e().getCalibrationListWithPredicate(QvPredicate::equals("device.DeviceName", "mouse-c"), f, c);
    });
    EXPECT_EQ(normalised(lists), normalised(L{calibrationList()}));
    // The device's exported form carries it too.
    const L devices = read([&](QvCoreDataContext *c, QvEntityRecords &f) {
        return e().getDevicesWithPredicate(deviceNamed("mouse-c"), f, c);
    });
    EXPECT_EQ(normalised(at(devices.value(0), "CalibrationList")), normalised(calibrationList()));

    // A new list for the device takes the old one's place, children and all.
    const qint64 rows = rowCount();
    ASSERT_EQ(write([&](QvCoreDataContext &c) {
                  return e().createCalibrationList(deviceNamed("mouse-c"), lists.value(0), &c);
              }),
              0);
    EXPECT_EQ(rowCount(), rows);
}

TEST_F(EntityFamiliesTest, UsageStatisticsReadBackAsWritten)
{
    storeStatistics();
    const L apps = read([&](QvCoreDataContext *c, QvEntityRecords &f) {
        return e().getDataStatsWithPredicate(QvPredicate::equals("devicelayout.edition.device.DeviceName", "mouse-s"), f, c);
    });
    EXPECT_EQ(normalised(apps), normalised(L{application("Game")}));
    const qint64 rows = rowCount();
    ASSERT_EQ(write([&](QvCoreDataContext &c) {
                  return e().updateDataStatsWithPredicate(QvPredicate::equals("applicationName", "Game"), apps.value(0), &c);
              }),
              0);
    EXPECT_EQ(rowCount(), rows);
    const L editions = read([&](QvCoreDataContext *c, QvEntityRecords &f) {
        return e().getDeviceEditionsWithPredicate(QvPredicate::equals("device.DeviceName", "mouse-s"), f, c);
    });
    EXPECT_EQ(normalised(editions),
              normalised(L{M{{"edition", 1}, {"layouts", L{M{{"layout", 2}, {"dtapplicationlist", L{application("Game")}}}}}}}));
}

TEST_F(EntityFamiliesTest, UserAndDeviceLevelRecordsReadBackAsWritten)
{
    addDevice(device("mouse", "Mouse", 1));
    const QvPredicate user = byName("u");
    struct Case
    {
        const char *name;
        std::function<int(QvCoreDataContext *, const QVariant &)> add;
        std::function<int(QvCoreDataContext *, QvEntityRecords &)> lookUp;
        M details;
        M readBack = {}; // when it differs from the details
    };
    // A device's form carries its export-only lists.
    auto exported = [](const M &d) { return merged(d, M{{"profile", L{}}, {"settinglist", L{}}}); };
    const Case cases[] = {
        {"device settings", [&](QvCoreDataContext *c, const QVariant &d) { return e().createSettings(deviceNamed("mouse"), d, c); },
         [&](QvCoreDataContext *c, QvEntityRecords &f) { return e().getSettingsWithPredicate({}, f, c); },
         M{{"Layout", 2}}},
        {"setting list", [&](QvCoreDataContext *c, const QVariant &d) { return e().addSettingListWithDetails(d, deviceNamed("mouse"), c); },
         [&](QvCoreDataContext *c, QvEntityRecords &f) { return e().getSettingListWithPredicate({}, f, c); },
         M{{"Name", "Keys"}, {"Path", "/a/b.xml"}, {"SaveTimestamp", 1700000000}}},
        {"analytics settings", [&](QvCoreDataContext *c, const QVariant &d) { return e().createAnalyticsSettings(user, d, c); },
         [&](QvCoreDataContext *c, QvEntityRecords &f) { return e().getAnalyticsSettingsWithPredicate({}, f, c); },
         M{{"DataEnabled", true}, {"ImageURL", "https://example.org/i.png"}, {"Units", "metric"}}},
        {"local update status", [&](QvCoreDataContext *c, const QVariant &d) { return e().createLocalUpdateStatus(user, d, c); },
         [&](QvCoreDataContext *c, QvEntityRecords &f) { return e().getLocalUpdateStatusWithPredicate({}, f, c); },
         M{{"device", "mouse"}, {"name", "profile"}, {"status", 1}, {"timestamp", 1700000001}, {"type", "post"}}},
        {"local settings list", [&](QvCoreDataContext *c, const QVariant &d) { return e().createLocalSetting(user, d, c); },
         [&](QvCoreDataContext *c, QvEntityRecords &f) { return e().getLocalSettingsListWithPredicate({}, f, c); },
         M{{"Name", "Keys"}, {"Path", "/a/b.xml"}, {"Product", "mouse"}, {"SaveTimestamp", 1700000002}}},
        {"component group", [&](QvCoreDataContext *c, const QVariant &d) { return e().addComponentGroupWithDetails(d, c); },
         [&](QvCoreDataContext *c, QvEntityRecords &f) { return e().getComponentGroupWithPredicate({}, f, c); },
         M{{"Name", "Drivers"}, {"Version", "1.2"},
           {"component", L{M{{"BundleID", "org.example.a"}, {"Name", "A"}, {"Version", "1.0"}},
                           M{{"BundleID", "org.example.b"}, {"Name", "B"}, {"Version", "2.0"}}}}}},
        {"inter-device function", [&](QvCoreDataContext *c, const QVariant &d) { return e().addInterDeviceFunctionWithDetails(d, "u", c); },
         [&](QvCoreDataContext *c, QvEntityRecords &f) { return e().getInterDeviceFunctionsWithPredicate({}, f, c); },
         M{{"UUID", "i1"}, {"InterDeviceName", "Switch"}, {"DevicePID", 0x1b2c},
           {"InterFunction", M{{"id", "PROFILE"}, {"UUID", "p1"}, {"TempDPIX", 400}, {"TempDPIY", 400}}}}},
        {"local user", [&](QvCoreDataContext *c, const QVariant &d) { return e().addLocalUserWithDetails(d, c); },
         [&](QvCoreDataContext *c, QvEntityRecords &f) { return e().getLocalUsersWithPredicate({}, f, c); },
         M{{"Username", "local"}, {"device", L{device("kb", "Keyboard", 5), device("pad", "Keypad", 7)}}},
         M{{"Username", "local"},
           {"device", L{exported(device("kb", "Keyboard", 5)), exported(device("pad", "Keypad", 7))}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(write([&](QvCoreDataContext &ctx) { return c.add(&ctx, withStrayKeys(c.details)); }), 0);
        EXPECT_EQ(normalised(read(c.lookUp)), normalised(L{c.readBack.isEmpty() ? c.details : c.readBack}));
    }
}

TEST_F(EntityFamiliesTest, TheTenBandEqualizerReadsBackAsWritten)
{
    // No operation of the store reaches it; its record stands alone.
    M eq{{"id", "Custom"}};
    for (int band = 1; band <= 10; ++band)
        eq.insert(QStringLiteral("Band_%1").arg(band, 2, 10, QLatin1Char('0')), band - 5.5);
    ASSERT_EQ(write([&](QvCoreDataContext &c) {
                  return QvEntityRecord::insertWithDetails(c, entity("Equalizer"), withStrayKeys(eq)).isValid() ? 0 : 6;
              }),
              0);
    EXPECT_EQ(normalised(all("Equalizer")), normalised(L{eq}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Equalizer\" WHERE \"band_01\" = -4.5 AND \"band_10\" = 4.5"), 1);
}

// ---- writes change what they name and keep the rest --------------------------

struct EditCase
{
    const char *name;
    const char *entity; // the first record of this entity is written and read
    M details;
    const char *path;    // what is looked at afterwards
    QVariant expected;   // invalid: the key is absent
    bool unchanged = false; // expected is ignored: the value stays as it was
};

class EntityEditsTest : public EntityFamiliesTest
{
protected:
    void SetUp() override
    {
        EntityFamiliesTest::SetUp();
        storeProfile("keyboard", "Keyboard", 10, baseProfile("kp"));
        storeProfile("mouse", "Mouse", 11, merged(baseProfile("mp"), mouseOwn()));
        storeProfile("headset", "Headset", 12, merged(baseProfile("hp"), headsetOwn()));
        storeLighting();
        storeCalibration();
        storeStatistics();
        ASSERT_EQ(write([&](QvCoreDataContext &c) {
                      return e().addLocalUserWithDetails(
                          M{{"Username", "local"}, {"device", L{device("five", "Mouse", 5), device("seven", "Mouse", 7)}}}, &c);
                  }),
                  0);
    }

    void run(const QList<EditCase> &cases)
    {
        for (const EditCase &c : cases) {
            SCOPED_TRACE(c.name);
            const QVariant before = at(all(c.entity).value(0), c.path);
            ASSERT_EQ(writeFirst(c.entity, c.details), CoreDataResultDone);
            const QVariant after = at(all(c.entity).value(0), c.path);
            if (c.unchanged) {
                EXPECT_TRUE(before.isValid());
                EXPECT_EQ(normalised(after), normalised(before));
            } else {
                EXPECT_EQ(normalised(after), normalised(c.expected));
            }
        }
    }
};

TEST_F(EntityEditsTest, ChildrenAreRebuiltByTheRuleOfTheirRelationship)
{
    const M three{{"id", "09"}, {"Assignment", "MACRO"}, {"UUID", "m"}};
    const L fiveItems{keymapItem(0), keymapItem(1), keymapItem(2), keymapItem(3), keymapItem(4)};
    run({
        {"an assignment reads back with just the keys it was given", "KeyboardProfile", M{{"ButtonList", L{three}}},
         "ButtonList", L{three}},
        {"a key-map item written with keys only keeps its buttons", "KeymapItem", M{{"KeyList", L{}}}, "ButtonList",
         {}, true},
        {"... and its D-pad lists", "KeymapItem", M{{"KeyList", L{}}}, "DpadButtonsList", {}, true},
        {"... and its keys are replaced", "KeymapItem", M{{"KeyList", L{three}}}, "KeyList", L{three}},
        {"a key map keeps five items", "Keymap", M{{"KeymapItem", fiveItems}}, "KeymapItem", fiveItems},
        {"then exactly the two it is given", "Keymap", M{{"KeymapItem", L{keymapItem(7), keymapItem(8)}}},
         "KeymapItem", L{keymapItem(7), keymapItem(8)}},
        {"a key map without items has none", "Keymap", M{{"ActiveKeymap", 3}}, "",
         M{{"ActiveKeymap", 3}, {"KeymapItem", L{}}}},
        {"a side panel without items has none", "SidePanel", M{}, "SidePanelItem", L{}},
        {"... and keeps its active panel", "SidePanel", M{}, "ActiveSidePanel", {}, true},
        {"the game-mode light", "GameMode", M{{"LEDIndicator", 7}}, "LEDIndicator", 7},
        {"stages written without a list are kept", "MouseProfile", M{{"PollingRate", 500}}, "StageDPI", {}, true},
        {"... and so is the acceleration", "MouseProfile", M{{"PollingRate", 500}}, "Acceleration", {}, true},
        {"an empty stage list removes them all", "MouseProfile", M{{"StageDPI", L{}}}, "StageDPI", L{}},
        {"stages with their own numbers are sorted by them", "MouseProfile",
         M{{"StageDPI", L{M{{"StageIndex", 1}, {"Sequence", 9}}, M{{"StageIndex", 2}, {"Sequence", 4}}}}}, "StageDPI",
         L{M{{"StageIndex", 2}, {"Sequence", 4}}, M{{"StageIndex", 1}, {"Sequence", 9}}}},
        {"a power record ignores a capitalised child key", "Power",
         M{{"DockedChargingEffect", M{{"Enabled", false}}}}, "dockedChargingEffect", {}, true},
        {"an empty band list", "CustomEQ", M{{"Band", L{}}}, "", M{{"Band", L{}}}},
        {"an effect written with key colours keeps its colours", "LEDEffect", M{{"KeyList", L{keyColor(9, 9)}}},
         "Colors", {}, true},
        {"... and takes the key colours", "LEDEffect", M{{"KeyList", L{keyColor(9, 9)}}}, "KeyList", L{keyColor(9, 9)}},
        {"a follow setting written with a product id keeps its switch", "LEDPrismelFollow", M{{"PID", 5}}, "Enabled",
         {}, true},
        {"a group's effect name is under \"effect\"", "EffectGroup", M{{"effect", "STATIC"}, {"Effect", "WAVE"}},
         "effect", "STATIC"},
        {"... and \"Effect\" is no key of a group", "EffectGroup", M{{"Effect", "WAVE"}}, "Effect", {}},
        {"a tier list written without entries keeps them", "TiersFile", M{{"Version", 5.0}}, "tiers", {}, true},
        {"a tier list written with none has none", "TiersFile", M{{"tiers", L{}}}, "tiers", L{}},
        {"a tier entry's layer is its own", "TierItem", M{{"layerFile", M{{"uuid", "own"}}}}, "layerFile",
         M{{"uuid", "own"}, {"Groups", L{}}, {"LayerKeys", L{}}}},
        {"a calibration list takes exactly the calibrations given", "CalibrationList",
         M{{"Calibration", L{calibration("c3", 3), calibration("c4", 4)}}}, "Calibration",
         L{calibration("c3", 3), calibration("c4", 4)}},
        {"a calibration list written without calibrations has none", "CalibrationList", M{{"Enabled", false}},
         "Calibration", L{}},
        {"... and keeps its surface-quality parameters", "CalibrationList", M{{"Enabled", false}}, "SQualParams", {},
         true},
        {"... and its preset calibration", "CalibrationList", M{{"Enabled", false}}, "PresetCalibration", {}, true},
        {"entries that are no dictionary are left out", "CalibrationList",
         M{{"Calibration", L{"c5", calibration("c6", 6), 7}}}, "Calibration", L{calibration("c6", 6)}},
        {"an application written with today only keeps its other periods", "DTApplication",
         M{{"Today", history(99)}}, "Yesterday", {}, true},
        {"... and takes today's totals", "DTApplication", M{{"Today", history(99)}}, "Today", history(99)},
        {"a layout record gives its number beside its applications", "DeviceLayoutSpecific", M{{"layout", 3}}, "",
         M{{"layout", 3}, {"dtapplicationlist", L{merged(application("Game"), M{{"Today", history(99)}})}}}},
        {"the local user keeps the devices it names, by product id", "LocalUser",
         M{{"device", L{M{{"PID", 5.0}, {"DeviceName", "five renamed"}}}}}, "device",
         L{M{{"DeviceName", "five renamed"}, {"DeviceType", "Mouse"}, {"PID", 5.0}, {"VID", 0x1234},
             {"profile", L{}}, {"settinglist", L{}}}}},
    });
    // Replaced children leave nothing behind.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"KeymapItem\" WHERE \"Keymap\" IS NULL"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Calibration\" WHERE \"calibrationList\" IS NULL"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"DTHistory\""), 12);
}

TEST_F(EntityEditsTest, UnknownKeysAndWronglyTypedValuesChangeNothing)
{
    run({
        {"a key no entity defines", "KeyboardProfile", M{{"NoSuchKey", 1}}, "NoSuchKey", {}},
        {"a number as the active equaliser", "AudioProfile", M{{"ActiveEQ", 5}}, "ActiveEQ", {}, true},
        {"a flag as the on-screen audio setting", "AudioProfile", M{{"AudioOSD", true}}, "AudioOSD", {}, true},
        {"a number as the calibration time", "AudioProfile", M{{"CalibrationTime", 3.5}}, "CalibrationTime", {}, true},
        {"a list as the custom equaliser", "AudioProfile", M{{"CustomEQ", L{M{{"Band", L{}}}}}}, "CustomEQ", {}, true},
        {"a list as the power record", "KeyboardProfile", M{{"Power", L{1, 2}}}, "Power", {}, true},
        {"text as the key list", "KeyboardProfile", M{{"KeyList", "KEY"}}, "KeyList", {}, true},
        {"a dictionary as the stage list", "MouseProfile", M{{"StageDPI", M{{"StageIndex", 1}}}}, "StageDPI", {}, true},
        {"a number as the docked-charging effect", "Power", M{{"dockedChargingEffect", 1}}, "dockedChargingEffect", {},
         true},
        {"text as the calibration list's calibrations", "CalibrationList", M{{"Calibration", "c1"}}, "Calibration", {},
         true},
        {"a number as the surface-quality parameters", "Calibration", M{{"SQualParams", 7}}, "SQualParams", {}, true},
        {"text as the tier entries", "TiersFile", M{{"tiers", "L1"}}, "tiers", {}, true},
        {"a list as a period", "DTApplication", M{{"Today", L{history(1)}}}, "Today", {}, true},
        {"a value with no property-list form", "EffectGroup", M{{"Width", QPoint(1, 2)}}, "Width", {}, true},
        {"text as the local user's devices", "LocalUser", M{{"device", "five"}}, "device", {}, true},
    });
}

TEST_F(EntityFamiliesTest, EachEntityRebuildsUnderItsOwnStepName)
{
    storeProfile("kb", "Keyboard", 1, baseProfile("p"));
    auto keymapItems = [&] { return at(all("Keymap").value(0), "KeymapItem").toList().size(); };
    const M none{{"KeymapItem", L{}}};
    auto step = [&](void (QvEntityRecord::*operation)(const QVariant &) const, const QVariant &details) {
        ASSERT_EQ(write([&](QvCoreDataContext &c) {
                      auto found = c.fetch(entity("Keymap"), {});
                      if (!found || found->isEmpty())
                          return 6;
                      (found->first().*operation)(details);
                      return 0;
                  }),
                  0);
    };
    // A key map rebuilds its items under processRelationshipEvent only.
    step(&QvEntityRecord::processRelationship, none);
    step(&QvEntityRecord::processRelationshipDevice, none);
    step(&QvEntityRecord::processRelationshipEvent, QVariant());
    EXPECT_EQ(keymapItems(), 2);
    step(&QvEntityRecord::processRelationshipEvent, none);
    EXPECT_EQ(keymapItems(), 0);
}

} // namespace
} // namespace qv::test
