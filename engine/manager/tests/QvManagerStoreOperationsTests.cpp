// The manager's profile, macro and inter-device operations end to end
// through the production store front, over the configuration store in a
// temporary root and a simulated keyboard.
#include "engine/devices/QvDevice.h"
#include "engine/macros/eventParser.h"
#include "engine/macros/macroHIDListener.h"
#include "engine/manager/QvCoreDataProfileMacroFacade.h"
#include "engine/manager/QvSettingArguments.h"
#include "engine/storage/tests/QvStoreTestRoot.h"
#include "testing/manager-sim/QvManagerSim.h"

#include <gtest/gtest.h>

namespace QvManagerStoreOperationsTests {
namespace {

using M = QVariantMap;
using L = QVariantList;

M item(int page, int command, int argument)
{
    return {{"page", page}, {"command", command}, {"argument", argument}};
}

QStringList idsOf(const QVariant &list, const char *key)
{
    QStringList ids;
    for (const QVariant &entry : list.toList())
        ids.append(entry.toMap().value(QLatin1String(key)).toString());
    return ids;
}

// The store is opened before the harness points the path roots elsewhere.
class QvManagerStoreOperationsTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(qv::test::QvStoreTestRoot::storage(), nullptr);
        cache = qv::QvCoreDataCache::create();
        ASSERT_TRUE(cache->hasStore());
        eventParser::initializeHIDCodeLUT();
        sim = std::make_unique<QvManagerSim>(QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimKeyboard")));
        sim->makeManager = [this](QvDeviceManagerServices services, bool isWired) {
            services.profileMacroFactory = [this](const QVariantMap &defaults, const QString &name, quint16 pid)
                -> std::unique_ptr<QvProfileMacroFacade> {
                return QvCoreDataProfileMacroFacade::initWithDefaultSettings(cache.get(), defaults, name, pid, 0x1B1C);
            };
            return std::make_unique<QvProductDeviceManager>(services, nullptr, isWired);
        };
        ASSERT_TRUE(sim->start());
        sim->attach();
        sim->drain();
    }
    void TearDown() override
    {
        sim.reset();
        cache->waitforOperation();
        cache.reset();
        eventParser::destroyHIDCodeLUT();
    }

    QvProductDeviceManager &manager() const { return *sim->manager(); }
    QVariant device() const { return QvSettingArguments::deviceValue(sim->device()); }
    QStringList storedProfileIDs() const { return idsOf(manager().manageProfiles(2), "ProfileID"); }

    std::unique_ptr<qv::QvCoreDataCache> cache;
    std::unique_ptr<QvManagerSim> sim;
};

TEST_F(QvManagerStoreOperationsTests, ProfilesMacrosAndInterDeviceFunctionsReachTheStore)
{
    // Profile added, then deleted.
    const M profile {{"ProfileID", "p-store"}, {"ProfileName", "Work"}};
    EXPECT_TRUE(manager().manageDeviceProfilesAndSettingsWithData(L {profile, device(), false}, 3).isValid());
    EXPECT_TRUE(storedProfileIDs().contains("p-store"));
    EXPECT_EQ(manager().getActiveProfileSettings().toMap().value("ProfileName"), "Work");
    EXPECT_TRUE(manager().manageDeviceProfilesAndSettingsWithData(L {"p-store", device(), false}, 5).isValid());
    EXPECT_FALSE(storedProfileIDs().contains("p-store"));

    // A macro created, renamed, given events from texts and from a
    // recording, and deleted.
    ASSERT_EQ(manager().createMacroDetails(QStringLiteral("Jump"), 20, QVariant("m-store")), 0);
    EXPECT_EQ(manager().otfId(), "m-store");
    EXPECT_EQ(manager().changeMacroDetails(QStringLiteral("Jump twice"), "m-store"), 0);
    EXPECT_EQ(manager().getMacroWithId("m-store").toMap().value("MacroName"), "Jump twice");
    EXPECT_EQ(manager().updateMacroDetail(L {"Key Press A", "Key Release A"}, "m-store"), 0);
    const L typed {item(255, 0, 0), item(7, 1, 4), item(7, 0, 4)};
    EXPECT_EQ(manager().getMacroWithId("m-store").toMap().value("sequence").toList(), typed);
    EXPECT_EQ(manager().getEventMessages("m-store").toStringList().size(), 2);
    // A text that stands for no event changes nothing.
    EXPECT_EQ(manager().updateMacroDetail(L {"Key Press A", "no such event"}, "m-store"), -1);
    EXPECT_EQ(manager().getMacroWithId("m-store").toMap().value("sequence").toList(), typed);
    manager().deviceHIDListener()->setEventArray(
        {item(255, 0, 120), item(7, 1, 5), item(255, 0, 40), item(7, 0, 5), item(255, 0, 90), item(9, 1, 1)});
    EXPECT_EQ(manager().saveRecordedSequence(true, "m-store", false, sim->device()), 0);
    EXPECT_EQ(manager().getMacroWithId("m-store").toMap().value("sequence").toList(),
              (typed + L {item(255, 0, 0), item(7, 1, 5), item(255, 0, 40), item(7, 0, 5)}));
    EXPECT_TRUE(idsOf(manager().getAllMacros(), "macroID").contains("m-store"));
    EXPECT_EQ(manager().deleteMacroWithId("m-store"), 0);
    EXPECT_FALSE(manager().getMacroWithId("m-store").isValid());

    // An inter-device function added and deleted.
    const M function {{"Interdevice ID", "f-store"}, {"Interdevice Name", "Boost"},
                      {"Interdevice Properties", M {{"device", 5}, {"command", 53}}}};
    EXPECT_EQ(manager().manageInterdeviceWithData({function}, 1), 0);
    EXPECT_TRUE(idsOf(manager().getInterdeviceFunctions(), "Interdevice ID").contains("f-store"));
    EXPECT_EQ(manager().manageInterdeviceWithData({"f-store"}, 2), 0);
    EXPECT_FALSE(idsOf(manager().getInterdeviceFunctions(), "Interdevice ID").contains("f-store"));
}

} // namespace
} // namespace QvManagerStoreOperationsTests
