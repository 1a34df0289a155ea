// The local user's services: its devices and their calibration lists, the
// result codes of each operation, its validity, and that nothing of it is
// announced.
#include "plugins/core-storage/tests/StorageTestSupport.h"

namespace qv::test {
namespace {

class LocalUser : public StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        ASSERT_EQ(storage->createNewLocalUser("anna"), 0);
        local = storage->getLocalUserObject();
        ASSERT_NE(local, nullptr);
    }

    static QVariantMap calibration(qint64 liftOff)
    {
        return {{"Enabled", true},
                {"LiftOff", liftOff},
                {"SelectedUUID", "c-1"},
                {"Calibration", QVariantList{QVariantMap{{"UUID", "c-1"}, {"CalibrationName", "Desk"}}}}};
    }

    std::shared_ptr<QvCoreDataLocalUserProtocol> local;
};

TEST_F(LocalUser, DeviceOperationsAnswerTheirCodes)
{
    struct Case
    {
        const char *step;
        std::function<int()> run;
        int expected;
    };
    const Case cases[] = {
        {"add without details", [&] { return local->addDevice(QVariant()); }, CoreDataResultInvalid},
        {"add without a DeviceName", [&] { return local->addDevice(QVariantMap{{"PID", 5}}); }, CoreDataResultInvalid},
        {"add a DeviceName that is no text", [&] { return local->addDevice(QVariantMap{{"DeviceName", 5}}); },
         CoreDataResultInvalid},
        {"add Tolvane", [&] { return local->addDevice(device("Tolvane", "Mouse", 0x10)); }, CoreDataResultDone},
        {"add Tolvane again", [&] { return local->addDevice(device("Tolvane", "Keyboard", 0x11)); },
         CoreDataResultExists},
        {"add Tolvane*", [&] { return local->addDevice(device("Tolvane*", "Keyboard", 0x12)); }, CoreDataResultDone},
        {"update without details", [&] { return local->updateDeviceWithName("Tolvane", QVariant()); },
         CoreDataResultNotSaved},
        {"update without a name", [&] { return local->updateDeviceWithName(QString(), device("x", "Mouse", 1)); },
         CoreDataResultNotSaved},
        {"update a device it does not have",
         [&] { return local->updateDeviceWithName("Kestra", device("Kestra", "Mouse", 1)); }, CoreDataResultNotFound},
        {"update Tolvane", [&] { return local->updateDeviceWithName("Tolvane", QVariantMap{{"VID", 0x99}}); },
         CoreDataResultDone},
        {"remove without a name", [&] { return local->removeDeviceWithName(QString()); }, CoreDataResultInvalid},
        {"remove a device it does not have", [&] { return local->removeDeviceWithName("Kestra"); },
         CoreDataResultNotFound},
        {"remove T* (a pattern is only a name)", [&] { return local->removeDeviceWithName("T*"); },
         CoreDataResultNotFound},
        {"remove Tolvane*", [&] { return local->removeDeviceWithName("Tolvane*"); }, CoreDataResultDone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(c.run(), c.expected);
    }
    const auto devices = local->devices();
    ASSERT_TRUE(devices.has_value());
    ASSERT_EQ(devices->size(), 1);
    const QVariantMap tolvane = devices->first().toMap();
    EXPECT_EQ(tolvane.value("DeviceName"), "Tolvane");
    EXPECT_EQ(tolvane.value("DeviceType"), "Mouse");
    EXPECT_EQ(tolvane.value("VID").toLongLong(), 0x99);
    EXPECT_EQ(local->deviceWithName("Tolvane"), tolvane);
    EXPECT_EQ(local->deviceWithName("T*"), std::nullopt);
}

TEST_F(LocalUser, ALocalUserWithoutDevicesHasNone)
{
    EXPECT_EQ(local->devices(), std::nullopt); // not an empty array
    ASSERT_EQ(local->addDevice(device("Tolvane", "Mouse", 0x10)), 0);
    ASSERT_EQ(local->removeDeviceWithName("Tolvane"), 0);
    EXPECT_EQ(local->devices(), std::nullopt);
}

TEST_F(LocalUser, CalibrationListsAreMadeOnceThenUpdated)
{
    struct Case
    {
        const char *step;
        std::function<int()> run;
        int expected;
    };
    const Case cases[] = {
        {"a device it does not have", [&] { return local->updateCalibrationListWithDetails(calibration(1), "Tolvane"); },
         CoreDataResultNotSaved},
        {"add the device", [&] { return local->addDevice(device("Tolvane", "Mouse", 0x10)); }, CoreDataResultDone},
        {"without details", [&] { return local->updateCalibrationListWithDetails(QVariant(), "Tolvane"); },
         CoreDataResultNotSaved},
        {"without a device name", [&] { return local->updateCalibrationListWithDetails(calibration(1), QString()); },
         CoreDataResultNotSaved},
        {"first save makes the list", [&] { return local->updateCalibrationListWithDetails(calibration(1), "Tolvane"); },
         CoreDataResultDone},
        {"second save updates it", [&] { return local->updateCalibrationListWithDetails(calibration(3), "Tolvane"); },
         CoreDataResultDone},
        {"T* is no device of it", [&] { return local->updateCalibrationListWithDetails(calibration(4), "T*"); },
         CoreDataResultNotSaved},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(c.run(), c.expected);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"CalibrationList\""), 1);
    const auto stored = local->calibrationListForDevice("Tolvane");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->value("LiftOff").toLongLong(), 3);
    EXPECT_EQ(stored->value("SelectedUUID"), "c-1");
    EXPECT_EQ(stored->value("Calibration").toList().size(), 1);
    EXPECT_EQ(local->calibrationListForDevice("T*"), std::nullopt);
    EXPECT_EQ(local->calibrationListForDevice("Kestra"), std::nullopt);
}

TEST_F(LocalUser, TheCloudUsersDevicesAreNotTheLocalUsers)
{
    // A cloud user of the same name with a device of the same name.
    ASSERT_EQ(storage->createNewUser("anna"), 0);
    ASSERT_EQ(write([&](QvCoreDataContext &c) {
                  return engine()->addDeviceWithDetails(device("Tolvane", "Mouse", 0x10), "anna", &c);
              }),
              0);
    EXPECT_EQ(local->devices(), std::nullopt);
    EXPECT_EQ(local->deviceWithName("Tolvane"), std::nullopt);
    EXPECT_EQ(local->removeDeviceWithName("Tolvane"), CoreDataResultNotFound);
    EXPECT_EQ(local->updateCalibrationListWithDetails(calibration(1), "Tolvane"), CoreDataResultNotSaved);

    ASSERT_EQ(local->addDevice(device("Tolvane", "Mouse", 0x10)), 0);
    ASSERT_EQ(local->removeDeviceWithName("Tolvane"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Device\""), 1); // the cloud user's is left
}

TEST_F(LocalUser, ItTurnsInvalidForGoodOnceItsRecordIsGone)
{
    ASSERT_EQ(local->addDevice(device("Tolvane", "Mouse", 0x10)), 0);
    ASSERT_EQ(local->updateCalibrationListWithDetails(calibration(1), "Tolvane"), 0);
    EXPECT_TRUE(local->isValid());
    ASSERT_EQ(storage->removeLocalUser("anna"), 0);

    // Until it has been asked, it still tries, and finds no record to link to.
    EXPECT_EQ(local->addDevice(device("Kestra", "Keyboard", 0x11)), CoreDataResultNotFound);
    EXPECT_FALSE(local->isValid());
    EXPECT_EQ(local->addDevice(device("Kestra", "Keyboard", 0x11)), CoreDataResultInvalid);

    // Back under the same name: this object stays invalid and answers
    // without touching the store.
    ASSERT_EQ(storage->createNewLocalUser("anna"), 0);
    EXPECT_FALSE(local->isValid());
    const auto fresh = storage->getLocalUserObject();
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(fresh->addDevice(device("Tolvane", "Mouse", 0x10)), 0);
    struct Case
    {
        const char *step;
        std::function<int()> run;
        int expected;
    };
    const Case cases[] = {
        {"add", [&] { return local->addDevice(device("Kestra", "Keyboard", 0x11)); }, CoreDataResultInvalid},
        {"remove", [&] { return local->removeDeviceWithName("Tolvane"); }, CoreDataResultInvalid},
        {"update", [&] { return local->updateDeviceWithName("Tolvane", device("Tolvane", "Mouse", 1)); },
         CoreDataResultNotSaved},
        {"calibration", [&] { return local->updateCalibrationListWithDetails(calibration(2), "Tolvane"); },
         CoreDataResultNotSaved},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(c.run(), c.expected);
    }
    EXPECT_EQ(local->devices(), std::nullopt);
    EXPECT_EQ(local->deviceWithName("Tolvane"), std::nullopt);
    EXPECT_EQ(local->calibrationListForDevice("Tolvane"), std::nullopt);
    EXPECT_TRUE(fresh->deviceWithName("Tolvane").has_value());
}

TEST_F(LocalUser, ItsChangesAreNotAnnounced)
{
    NotificationListener listener;
    ASSERT_TRUE(listener.settle());
    ASSERT_EQ(local->addDevice(device("Tolvane", "Mouse", 0x10)), 0);
    ASSERT_EQ(local->updateDeviceWithName("Tolvane", QVariantMap{{"VID", 7}}), 0);
    ASSERT_EQ(local->updateCalibrationListWithDetails(calibration(1), "Tolvane"), 0);
    ASSERT_EQ(local->removeDeviceWithName("Tolvane"), 0);
    ASSERT_EQ(storage->createNewUser("marker"), 0);
    ASSERT_TRUE(listener.waitForMarker("marker"));
    EXPECT_EQ(listener.heard.size(), 1u);
}

} // namespace
} // namespace qv::test
