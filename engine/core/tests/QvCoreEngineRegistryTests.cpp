// The device registry over the fixture plug-ins, with recording device
// managers and command queue: scan, registration and its answer, the device
// list, release, the reset request, the termination sweep and the new ids.
#include "engine/core/QvCoreEngineAppDelegate.h"
#include "engine/core/QvProductPropertyList.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "platform/foundation/PropertyList.h"
#include "testing/configurator-peer/ConfiguratorPeer.h"
#include "testing/engine-fakes/QvRecordingCommandQueue.h"
#include "testing/engine-fakes/QvRecordingDeviceManager.h"

#include <QSet>

namespace {

constexpr int kKeyboard = 3121; // Skarn Torrin V2
constexpr int kMouse = 2565;    // Draxen Pro, docked as 37
constexpr int kDock = 37;
constexpr int kHeadset = 2832;  // Halvor 7.1, no device configuration
constexpr int kKeypad = 3329;   // Orrin Keypad

class QvCoreEngineRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_peer.start()); }

    QvCoreEngineAppDelegate &delegate()
    {
        if (!m_delegate) {
            QvCoreEngineServices services;
            services.deviceManagerFactory = QvRecordingDeviceManager::factory(m_journal, [this](QvRecordingDeviceManager &m) {
                QvRecordingDevice &device = m.recordingDevice();
                device._attached = m_attached.contains(device.productID());
                m._loggedIn = m_loggedIn;
                m_managers.insert(device.productID(), &m);
                if (m_configure)
                    m_configure(m);
            });
            services.commandQueue = m_queue;
            services.modelIdentifier = [this] {
                ++m_modelQuestions;
                return m_model;
            };
            m_delegate = std::make_unique<QvCoreEngineAppDelegate>(std::move(services));
        }
        return *m_delegate;
    }

    QvRecordingDeviceManager *manager(int productId) const { return m_managers.value(productId); }

    // What arrived at the reply port once a last answer that surely arrives
    // is in.
    QList<ConfiguratorPeer::Received> answers()
    {
        delegate().GetDevices({{"Marker", true}});
        EXPECT_TRUE(porttest::spinUntil([&] {
            const auto received = m_peer.received();
            return !received.isEmpty() && received.last().messageId == 56;
        }));
        QList<ConfiguratorPeer::Received> all = m_peer.received();
        all.removeLast();
        m_peer.clear();
        return all;
    }

    QStringList journalFor(int productId) const { return m_journal->linesFor(productId); }

    enginetest::EngineRoot m_root;
    ConfiguratorPeer m_peer;
    std::shared_ptr<QvRecordingJournal> m_journal = std::make_shared<QvRecordingJournal>();
    std::shared_ptr<QvRecordingCommandQueue> m_queue = std::make_shared<QvRecordingCommandQueue>(m_journal);
    QSet<int> m_attached;
    bool m_loggedIn = false;
    QString m_model;
    int m_modelQuestions = 0;
    std::function<void(QvRecordingDeviceManager &)> m_configure;
    QHash<int, QvRecordingDeviceManager *> m_managers;
    std::unique_ptr<QvCoreEngineAppDelegate> m_delegate;
};

TEST_F(QvCoreEngineRegistryTest, ScanRegistersEveryProductOfThePlugInsFolder)
{
    // Entries the scan must pass over: a hidden folder and a package with
    // product lists of their own, a folder without one, a plain file.
    const auto writeList = [&](const QString &folder, int productId) {
        const QString path = QvProductPropertyList::productListPath(m_root.pluginsFolder() + u'/' + folder, folder);
        QDir().mkpath(QFileInfo(path).path());
        const QVariantMap list {{"Default Settings", QVariantMap {{"DeviceSettings", QVariantMap {
            {"ProductString", "Stray"}, {"PID", productId}, {"DeviceType", "Mouse"}}}}}};
        ASSERT_TRUE(qv::PropertyList::writeFile(path, list, qv::PlistFormat::Xml));
    };
    writeList(".Hidden", 5555);
    writeList("Stray.bundle", 5556);
    QDir plugins(m_root.pluginsFolder());
    ASSERT_TRUE(plugins.mkpath("Empty"));
    QFile plain(plugins.filePath("Plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    delegate()._findInstalledDevices();
    QvDeviceRegistry *registry = delegate().devices();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->managers().size(), 5); // keyboard, mouse and its dock, headset, keypad

    struct Expected
    {
        int productId;
        const char *name;
        bool wired;
        const char *plugin;
    };
    const Expected rows[] = {
        {kKeyboard, "Skarn Torrin", true, "SkarnTorrinV2"},
        {kMouse, "Draxen Pro", true, "Draxen"},
        {kDock, "Draxen Pro", false, "Draxen"},
        {kHeadset, "Halvor 7.1", true, "Halvor"},
        {kKeypad, "Orrin Keypad", true, "Orrin"},
    };
    for (const Expected &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(delegate().getDeviceManagerWithPID(row.productId), nullptr);
        EXPECT_EQ(delegate().getDeviceManagerWithPID(row.productId), manager(row.productId));
        EXPECT_EQ(registry->objectForKey(QvDeviceRegistry::productNameKey(row.productId)).toString(), row.name);
        EXPECT_EQ(registry->objectForKey(QvDeviceRegistry::productCountKey(row.productId)).toInt(), 1);
        EXPECT_EQ(delegate().isDeviceWiredWithPID(row.productId), row.wired);
        EXPECT_EQ(manager(row.productId)->isWiredAtCreation(), row.wired);
        const QVariantMap list = QvProductPropertyList::read(m_root.listPath(row.plugin));
        EXPECT_EQ(registry->objectForKey(QvDeviceRegistry::altPlistKey(row.productId)).toMap(), list);
        EXPECT_EQ(registry->objectForKey(QvDeviceRegistry::defaultSettingsKey(row.productId)).toMap(),
                  list.value("Default Settings").toMap());
    }
    EXPECT_EQ(delegate().getDeviceManagerWithPID(5555), nullptr);
    EXPECT_EQ(delegate().getDeviceManagerWithPID(5556), nullptr);
    EXPECT_EQ(delegate().getDeviceManagerWithPID(0), nullptr);
    EXPECT_FALSE(delegate().isDeviceWiredWithPID(4242));
}

TEST_F(QvCoreEngineRegistryTest, ManagersAreCreatedWithTheProductSettings)
{
    delegate()._findInstalledDevices();
    const QVariantMap mouseList = QvProductPropertyList::read(m_root.listPath("Draxen"));
    const QVariantMap mouse = manager(kMouse)->settings();
    EXPECT_EQ(mouse.value("Default Settings"), mouseList.value("Default Settings"));
    EXPECT_EQ(mouse.value("Preset Patterns"), mouseList.value("Preset Patterns"));
    EXPECT_EQ(mouse.value("Device Configuration"), mouseList.value("Device Configuration"));
    EXPECT_EQ(mouse.value("Special Effects"), (QVariantList {"Ripple", "Starlight"}));
    EXPECT_EQ(mouse.size(), 4);

    // Without a device configuration of its own a product gets the engine's,
    // on the headset platform for a headset.
    const QVariantMap headset = manager(kHeadset)->settings();
    EXPECT_EQ(headset.value("Device Configuration").toMap().value("Platform Used").toInt(), 0xC000);
    EXPECT_FALSE(headset.contains("Preset Patterns"));
    EXPECT_FALSE(headset.contains("Special Effects"));
    QVariantMap mouseWithout = mouseList;
    mouseWithout.remove("Device Configuration");
    EXPECT_EQ(QvProductPropertyList::managerSettings(mouseWithout).value("Device Configuration").toMap(),
              (QVariantMap {{"Platform Used", 0x2500}}));
}

TEST_F(QvCoreEngineRegistryTest, RegistrationConfiguresEachManagerInOrder)
{
    m_configure = [](QvRecordingDeviceManager &m) {
        if (m.recordingDevice().productID() == kKeyboard)
            m._calibration = QVariantMap {{"IsCalibrationActive", true}};
    };
    delegate()._findInstalledDevices();
    EXPECT_EQ(journalFor(kKeyboard), (QStringList {
        "created(true)",
        "resetDeviceToDefault",
        "getFirmwareVersion",
        "setMinFwVersionWithDeviceEdition(0x01a2)", // the minor version is one byte
        "setDeviceBrightnessSingleKey(true)",
        "setScaleDPI(false)",
        "setCalibrationVersion(0)",
        "setDeviceSupportsVelmora1_0(false)",
        "setDeviceInfo({MajorVersion,MinorVersion,SingleControlDeviceIllumination,SupportsVelmora1_0})",
        "setDeviceMode(3, 0)",
        "setDefaultMultimediaMapToDriver",
        "manageSurfaceCalibrationWithDictionary(nothing, 0)",
        "manageSurfaceCalibrationWithDictionary({IsCalibrationActive}, 1)",
        "setIsDeviceWired(true)",
    }));
    // The dock id: maximum sensitivity for 37, mode parameter 128, and
    // scaling as the product says after the dock default.
    EXPECT_EQ(journalFor(kDock), (QStringList {
        "created(false)",
        "resetDeviceToDefault",
        "getFirmwareVersion",
        "setMinFwVersionWithDeviceEdition(0x0203)",
        "setDeviceBrightnessSingleKey(false)",
        "setScaleDPI(false)",
        "setCalibrationVersion(3)",
        "setDeviceSupportsVelmora1_0(false)",
        "setMinDPIValue(100)",
        "setDeviceInfo({MajorVersion,MinDPI,MinorVersion,ShouldScaleDPI,Special Effects,SurfaceCalibrationVersion})",
        "setDeviceToMaxDPI",
        "setDeviceMode(3, 128)",
        "setDefaultMultimediaMapToDriver",
        "manageSurfaceCalibrationWithDictionary(nothing, 0)",
        "setScaleDPI(true)",
        "setScaleDPI(false)",
        "setIsDeviceWired(false)",
    }));
    // No "Device Info": neither its setter nor a dock.
    EXPECT_EQ(journalFor(kHeadset), (QStringList {
        "created(true)",
        "resetDeviceToDefault",
        "getFirmwareVersion",
        "setMinFwVersionWithDeviceEdition(0x0000)",
        "setDeviceBrightnessSingleKey(false)",
        "setScaleDPI(false)",
        "setCalibrationVersion(0)",
        "setDeviceSupportsVelmora1_0(false)",
        "setDeviceMode(3, 0)",
        "setDefaultMultimediaMapToDriver",
        "manageSurfaceCalibrationWithDictionary(nothing, 0)",
        "setIsDeviceWired(true)",
    }));
}

TEST_F(QvCoreEngineRegistryTest, DockWithoutScalingKeyScalesByDefault)
{
    QVariantMap list = QvProductPropertyList::read(m_root.listPath("Draxen"));
    QVariantMap info = list.value("Device Info").toMap();
    info.remove("ShouldScaleDPI");
    list.insert("Device Info", info);
    ASSERT_TRUE(qv::PropertyList::writeFile(m_root.listPath("Draxen"), list, qv::PlistFormat::Xml));
    delegate()._findInstalledDevices();
    const QStringList dock = journalFor(kDock);
    const qsizetype last = dock.lastIndexOf("setScaleDPI(true)");
    ASSERT_GE(last, 0);
    EXPECT_EQ(dock.mid(last), (QStringList {"setScaleDPI(true)", "setIsDeviceWired(false)"}));
}

TEST_F(QvCoreEngineRegistryTest, RegistrationAnswersWithTheWiredOrTheDockDevice)
{
    struct Row
    {
        const char *name;
        QSet<int> attached;
        QVariantMap request;
        QVariantMap answer;
    };
    const QString mouseList = m_root.listPath("Draxen");
    const QString keyboardList = m_root.listPath("SkarnTorrinV2");
    const Row rows[] = {
        {"wired attached", {kMouse, kDock},
         {{"DefaultQvPlistPath", mouseList}, {"ProductID", kMouse}, {"DockID", kDock}, {"ResponseMsgPortName", "SkarnConfiguratorReplyPort"}},
         {{"ProductID", kMouse}, {"ReturnStatus", true}}},
        {"dock attached", {kDock},
         {{"DefaultQvPlistPath", mouseList}, {"ProductID", kMouse}, {"DockID", kDock}, {"ResponseMsgPortName", ""}},
         {{"ProductID", kDock}, {"ReturnStatus", true}}},
        {"neither attached", {},
         {{"DefaultQvPlistPath", mouseList}, {"ProductID", QString("2565")}, {"DockID", QString("37")}, {"ResponseMsgPortName", ""}},
         {{"ProductID", QString("37")}, {"ReturnStatus", false}}},
        {"no dock id, not attached", {},
         {{"DefaultQvPlistPath", keyboardList}, {"ProductID", kKeyboard}, {"ResponseMsgPortName", ""}},
         {{"ReturnStatus", false}}},
        {"no list path, no manager", {kKeyboard},
         {{"ProductID", 4242}, {"ResponseMsgPortName", ""}},
         {{"ReturnStatus", false}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_delegate.reset();
        m_managers.clear();
        m_attached = row.attached;
        delegate().FindQuorvikDevice(row.request);
        const auto received = answers();
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0].messageId, 0);
        EXPECT_EQ(received[0].payload, row.answer);
    }
    // Without "ResponseMsgPortName" nothing is answered.
    delegate().FindQuorvikDevice({{"DefaultQvPlistPath", mouseList}, {"ProductID", kMouse}});
    EXPECT_TRUE(answers().isEmpty());
}

TEST_F(QvCoreEngineRegistryTest, RegistrationReadsProductListsOnlyFromThePlugInsFolder)
{
    const QString outside = m_root.path("elsewhere/Draxen.plist");
    QDir().mkpath(m_root.path("elsewhere"));
    ASSERT_TRUE(QFile::copy(m_root.listPath("Draxen"), outside));
    const QString rows[] = {
        outside,
        m_root.pluginsFolder() + "/../../elsewhere/Draxen.plist",
        QStringLiteral("relative/Draxen.plist"),
    };
    for (const QString &path : rows) {
        SCOPED_TRACE(path.toStdString());
        delegate().FindQuorvikDevice({{"DefaultQvPlistPath", path}, {"ProductID", kMouse}});
        EXPECT_EQ(delegate().getDeviceManagerWithPID(kMouse), nullptr);
    }
    delegate().FindQuorvikDevice({{"DefaultQvPlistPath", m_root.listPath("Draxen")}, {"ProductID", kMouse}});
    EXPECT_NE(delegate().getDeviceManagerWithPID(kMouse), nullptr);
}

TEST_F(QvCoreEngineRegistryTest, ReRegistrationOnlyUpdatesTheWiredFlag)
{
    delegate()._findInstalledDevices();
    QvRecordingDeviceManager *keyboard = manager(kKeyboard);
    m_journal->clear();
    delegate()._findInstalledDevices();
    delegate().FindQuorvikDevice({{"DefaultQvPlistPath", m_root.listPath("Orrin")}, {"ProductID", kKeypad + 1}, {"DockID", kKeyboard}});
    EXPECT_EQ(delegate().getDeviceManagerWithPID(kKeyboard), keyboard);
    EXPECT_EQ(journalFor(kKeyboard), (QStringList {"setIsDeviceWired(true)", "setIsDeviceWired(false)"}));
    EXPECT_TRUE(delegate().isDeviceWiredWithPID(kKeyboard)); // the registry keeps its first entry
    // The unknown wired id of that request got a manager of its own.
    EXPECT_NE(delegate().getDeviceManagerWithPID(kKeypad + 1), nullptr);
}

TEST_F(QvCoreEngineRegistryTest, MissingOrInvalidIdsRegisterNothing)
{
    const QString list = m_root.listPath("Draxen");
    const QVariantMap requests[] = {
        {{"DefaultQvPlistPath", list}},
        {{"DefaultQvPlistPath", list}, {"DockID", kDock}}, // a dock id alone is no pair
        {{"DefaultQvPlistPath", list}, {"ProductID", "mouse"}},
        {{"DefaultQvPlistPath", list}, {"ProductID", -5}},
        {{"DefaultQvPlistPath", list}, {"ProductID", 70000}},
        {{"DefaultQvPlistPath", list}, {"ProductID", true}},
    };
    for (const QVariantMap &request : requests)
        delegate().FindQuorvikDevice(request);
    ASSERT_NE(delegate().devices(), nullptr);
    EXPECT_TRUE(delegate().devices()->managers().isEmpty());
    EXPECT_TRUE(m_journal->lines().isEmpty());
}

TEST_F(QvCoreEngineRegistryTest, GetDevicesListsTheAttachedProductsAfterRescanning)
{
    m_attached = {kKeyboard, kDock, kKeypad};
    delegate().GetDevices({{"ResponseMsgPortName", "SkarnConfiguratorReplyPort"}});
    ASSERT_TRUE(m_peer.waitForMessages(1));
    const auto received = m_peer.received();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].messageId, 56);
    EXPECT_TRUE(received[0].accepted); // 56 needs no loaded product
    QSet<int> listed;
    for (const QVariant &id : received[0].payload.value("AttachedDevices").toList())
        listed.insert(id.toInt());
    EXPECT_EQ(listed, m_attached);
    EXPECT_EQ(received[0].payload.value("AttachedDevices").toList().size(), 3);
    EXPECT_EQ(journalFor(kKeyboard).mid(journalFor(kKeyboard).size() - 3),
              (QStringList {"setSerialNumberRequest(true)", "getSerialNumber", "getFirmwareVersion"}));
    EXPECT_FALSE(journalFor(kMouse).contains("getSerialNumber"));
    EXPECT_EQ(delegate().getAllConnectedPIDs().size(), 3);
}

TEST_F(QvCoreEngineRegistryTest, SecondReleaseRemovesTheManager)
{
    delegate()._findInstalledDevices();
    QvDeviceRegistry *registry = delegate().devices();
    delegate().ReleaseQuorvikDevice({{"ProductID", kKeypad}});
    EXPECT_NE(delegate().getDeviceManagerWithPID(kKeypad), nullptr);
    EXPECT_EQ(registry->objectForKey(QvDeviceRegistry::productCountKey(kKeypad)).toInt(), 0);
    EXPECT_FALSE(journalFor(kKeypad).contains("destroyed"));

    delegate().ReleaseQuorvikDevice({{"ProductID", QString::number(kKeypad)}});
    EXPECT_EQ(delegate().getDeviceManagerWithPID(kKeypad), nullptr);
    EXPECT_EQ(journalFor(kKeypad).last(), "destroyed");
    EXPECT_FALSE(registry->objectForKey(QvDeviceRegistry::productNameKey(kKeypad)).isValid());
    EXPECT_FALSE(registry->objectForKey(QvDeviceRegistry::productCountKey(kKeypad)).isValid());
    // The wired flag, defaults and list stay.
    EXPECT_TRUE(delegate().isDeviceWiredWithPID(kKeypad));
    EXPECT_TRUE(registry->objectForKey(QvDeviceRegistry::altPlistKey(kKeypad)).isValid());
    EXPECT_EQ(registry->managers().size(), 4);
    // Unknown products and requests without an id change nothing.
    delegate().ReleaseQuorvikDevice({{"ProductID", 4242}});
    delegate().ReleaseQuorvikDevice({});
    EXPECT_EQ(registry->managers().size(), 4);
}

TEST_F(QvCoreEngineRegistryTest, ReleasingTheLastEntriesDiscardsTheRegistry)
{
    delegate().FindQuorvikDevice({{"ProductID", 4242}}); // creates the registry, registers nothing
    ASSERT_NE(delegate().devices(), nullptr);
    delegate().ReleaseQuorvikDevice({{"ProductID", 4242}});
    EXPECT_EQ(delegate().devices(), nullptr);
}

TEST_F(QvCoreEngineRegistryTest, ResetRequestResetsEveryManager)
{
    m_attached = {kKeyboard};
    m_loggedIn = true;
    delegate()._findInstalledDevices();
    m_journal->clear();
    delegate().ResetDeviceToDefault({});
    EXPECT_EQ(journalFor(kKeyboard), (QStringList {
        "setLightingToSpectrumCycling",
        "otfmCancelled",
        "setUserlogsout(true)",
        "manageDeviceProfilesAndSettingsWithData(nothing, 18)",
        "setReactiveEffectToStaticEffectForMousemat",
        "setAdvanceLightingToPreviousBasic",
        "setGameModeUsingDevice(own device, 0)",
        "setGameModeLED(false)",
        "executeCommandToDevice(platform 0x2561, class 0x00, command 0x0004, attempts 10, CommandReplyDummy, 03 00)",
    }));
    // Attached or not, every product gets the same.
    EXPECT_EQ(journalFor(kHeadset).size(), 9);
    EXPECT_EQ(journalFor(kHeadset).last(),
              "executeCommandToDevice(platform 0xc000, class 0x00, command 0x0004, attempts 10, CommandReplyDummy, 03 00)");
}

TEST_F(QvCoreEngineRegistryTest, TerminationSweep)
{
    struct Row
    {
        const char *name;
        QString model;
        QStringList keyboard;
    };
    const QStringList common {
        "resetCommandsForDevice",
        "setAdvanceLightingToPreviousBasic",
        "setGameModeUsingDevice(own device, 0)",
        "setGameModeLED(false)",
        "setLightingToSpectrumCycling",
        "executeCommandToDevice(platform 0x2561, class 0x00, command 0x0004, attempts 10, CommandReplyDummy, 00 00)",
    };
    const QStringList full = QStringList {"otfmCancelled", "setUserlogsout(true)",
                                          "manageDeviceProfilesAndSettingsWithData(nothing, 18)",
                                          "setReactiveEffectToStaticEffectForMousemat"}
                             + common;
    const Row rows[] = {
        {"any computer", QStringLiteral("Latitude 7490"), full},
        {"MacBookPro11,1", QStringLiteral("MacBookPro11,1"), QStringList {"setUserlogsout(true)"} + common},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_delegate.reset();
        m_managers.clear();
        m_attached = {kKeyboard, kKeypad, kDock};
        m_model = row.model;
        delegate()._findInstalledDevices();
        m_journal->clear();
        delegate().applicationWillTerminate();
        EXPECT_EQ(journalFor(kKeyboard), row.keyboard);
        // A keypad always gets the full reset, on its own platform.
        QStringList keypad = full;
        keypad.last().replace("0x2561", "0x2560");
        EXPECT_EQ(journalFor(kKeypad), keypad);
        // Mice of platform 0x4051 get spectrum cycling, attached or not.
        const QString mouseMode =
            "executeCommandToDevice(platform 0x4051, class 0x00, command 0x0004, attempts 10, CommandReplyDummy, 00 00)";
        EXPECT_EQ(journalFor(kMouse), (QStringList {"setLightingToSpectrumCycling", mouseMode}));
        EXPECT_EQ(journalFor(kDock), (QStringList {"setLightingToSpectrumCycling", mouseMode}));
        // Everything else only gets the device mode.
        EXPECT_EQ(journalFor(kHeadset), (QStringList {
            "executeCommandToDevice(platform 0xc000, class 0x00, command 0x0004, attempts 10, CommandReplyDummy, 00 00)"}));
    }
    EXPECT_EQ(m_modelQuestions, 2); // once per sweep, only for the keyboard
}

TEST_F(QvCoreEngineRegistryTest, SweepSkipsOtherMicePlatformsAndDevicelessManagers)
{
    m_configure = [](QvRecordingDeviceManager &m) {
        if (m.recordingDevice().productID() == kMouse)
            m.recordingDevice()._commandDirections.insert("Platform Used", 0x4052);
        if (m.recordingDevice().productID() == kDock)
            m.recordingDevice()._commandDirections.insert("Platform Used", 0x4050);
        if (m.recordingDevice().productID() == kKeyboard)
            m.setHasDevice(false);
    };
    delegate()._findInstalledDevices();
    m_journal->clear();
    delegate().resetToDefaultForDeviceType("Keypad");
    EXPECT_EQ(journalFor(kMouse).first(), "setLightingToSpectrumCycling");
    EXPECT_EQ(journalFor(kDock).size(), 1); // device mode only
    EXPECT_TRUE(journalFor(kKeyboard).isEmpty());
}

TEST_F(QvCoreEngineRegistryTest, DeviceModeRecord)
{
    struct Row
    {
        const char *name;
        bool loggedIn;
        quint8 parameter;
        QVariant platform;
        QByteArray header; // platform, class, reserved, command, attempts
        QByteArray parameters;
    };
    const Row rows[] = {
        {"logged out", false, 0, 0x2561, QByteArray::fromHex("6125 00 00 0400 0a"), QByteArray::fromHex("0000")},
        {"logged in", true, 0x80, 0x3000, QByteArray::fromHex("0030 00 00 0400 0a"), QByteArray::fromHex("0380")},
        {"no platform", true, 7, QVariant(), QByteArray::fromHex("0025 00 00 0400 0a"), QByteArray::fromHex("0307")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_delegate.reset();
        m_managers.clear();
        m_loggedIn = row.loggedIn;
        m_configure = [&row](QvRecordingDeviceManager &m) {
            if (row.platform.isValid())
                m.recordingDevice()._commandDirections.insert("Platform Used", row.platform);
            else
                m.recordingDevice()._commandDirections.remove("Platform Used");
        };
        delegate().FindQuorvikDevice({{"DefaultQvPlistPath", m_root.listPath("SkarnTorrinV2")}, {"ProductID", kKeyboard}});
        const qsizetype before = m_queue->records().size();
        delegate().setDeviceMode(9, row.parameter, manager(kKeyboard)->device());
        ASSERT_EQ(m_queue->records().size(), before + 1);
        const QByteArray record = m_queue->records().last();
        ASSERT_EQ(record.size(), 520);
        EXPECT_EQ(record.left(7).toHex(), row.header.toHex());
        EXPECT_EQ(record.mid(7, 18), QByteArray("CommandReplyDummy\0", 18));
        EXPECT_EQ(record.mid(25, 262 - 25), QByteArray(262 - 25, '\0'));
        EXPECT_EQ(record.mid(262, 2).toHex(), "0200");
        EXPECT_EQ(record.mid(264, 2).toHex(), row.parameters.toHex());
        EXPECT_EQ(record.mid(266), QByteArray(520 - 266, '\0'));
    }
    delegate().setDeviceMode(0, 0, nullptr); // nothing to send to
}

TEST_F(QvCoreEngineRegistryTest, NewProfileId)
{
    const auto profiles = [](std::initializer_list<QVariant> ids) {
        QVariantList list;
        for (const QVariant &id : ids)
            list.append(QVariantMap {{"ProfileID", id}, {"ProfileName", "P"}});
        return list;
    };
    struct Row
    {
        const char *name;
        QVariantList profiles;
        int expected;
    };
    const Row rows[] = {
        {"none", {}, 1},
        {"1, 2 and 4", profiles({1, 2, 4}), 3},
        {"all seven", profiles({1, 2, 3, 4, 5, 6, 7}), 1},
        {"texts", profiles({"1", "2"}), 3},
        {"out of range", profiles({9, 0}), 1},
        {"duplicates", profiles({1, 1, 2}), 3},
    };
    delegate().FindQuorvikDevice({{"DefaultQvPlistPath", m_root.listPath("Orrin")}, {"ProductID", kKeypad}});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        manager(kKeypad)->_profiles = row.profiles;
        EXPECT_EQ(delegate().getAvailableProfileID(manager(kKeypad)), row.expected);
    }
    EXPECT_EQ(delegate().getAvailableProfileID(nullptr), 1);
}

TEST(QvCoreEngineMacroIdTest, NewMacroId)
{
    struct Row
    {
        const char *name;
        QVariantList ids;
        int expected;
    };
    const Row rows[] = {
        {"empty", {}, 1},
        {"1, 2, 3", {1, 2, 3}, 4},
        {"2, 3", {2, 3}, 1},
        {"1, 3", {1, 3}, 2},
        {"unordered", {3, 1, 2, 5}, 4},
        {"decimal texts", {"1", "2"}, 3},
        {"number and text of one value", {1, "1"}, 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QvCoreEngineAppDelegate::generateMacroID(row.ids), row.expected);
    }
}

} // namespace
