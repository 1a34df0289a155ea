// The legacy settings migration: the needs-migration query, the import of
// the earlier generation's files from the Preferences folder, and the
// end-of-migration answer after its pause.
#include "engine/core/tests/FeatureTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace featuretest;

namespace {

using M = QVariantMap;
using L = QVariantList;
using Self = QvCoreEngineAppDelegate;

constexpr char kFixtureName[] = "com.quorvikhub.skarn.migrate.plist";

class QvCoreEngineMigrationTest : public FeatureHandlerTest
{
protected:
    void SetUp() override
    {
        FeatureHandlerTest::SetUp();
        ASSERT_EQ(preferences(), qv::Paths::userPreferences());
        ASSERT_TRUE(QDir().mkpath(preferences()));
        for (const int productId : {kMouse, kDock, kKeyboard}) {
            features(productId)._needsMigration = true;
            // Setting the active profile succeeds.
            manager(productId)->_operationAnswers.insert(6, M {{"DeviceSettings", M {}}});
        }
    }

    static QString preferences() { return qv::Paths::map(QStringLiteral("~/Library/Preferences")); }
    static QString legacyPath(const QString &name = QLatin1String(kFixtureName))
    {
        return preferences() + u'/' + name;
    }
    static M fixture()
    {
        return qv::PropertyList::readFile(QStringLiteral(QV_CORE_FIXTURES "/") + QLatin1String(kFixtureName)).toMap();
    }
    static void install(const M &contents, const QString &name = QLatin1String(kFixtureName))
    {
        ASSERT_TRUE(qv::PropertyList::writeFile(legacyPath(name), contents, qv::PlistFormat::Xml));
    }
    // The fixture with its owner's ids changed.
    static M ownedBy(const QVariant &pid, const QVariant &dockPid)
    {
        M contents = fixture();
        M deviceSettings = contents.value("DeviceSettings").toMap();
        deviceSettings.insert("PID", pid);
        if (dockPid.isValid())
            deviceSettings.insert("DockPID", dockPid);
        else
            deviceSettings.remove("DockPID");
        contents.insert("DeviceSettings", deviceSettings);
        return contents;
    }
    QStringList macroCreates(int productId) const
    {
        QStringList list;
        for (const MacroCall &call : macros(productId).calls()) {
            if (call.name.startsWith("createMacroDetails"))
                list.append(call.name + u' ' + call.arguments.value(0).toString());
        }
        return list;
    }
    QStringList addedProfiles(int productId) const
    {
        QStringList list;
        for (const QVariant &profile : features(productId)._profiles)
            list.append(profile.toMap().value("ProfileID").toString());
        return list;
    }
    // The end-of-migration answer. Its pause passes on a manual clock here;
    // MigrationStatusIsAnsweredThreeSecondsLater checks the pause itself.
    Received statusAnswer(int productId)
    {
        qv::ManualClock clock;
        qv::ScopedClock scoped(clock);
        return answerTo(&Self::MigrationStatusReturn, {{"ProductID", productId}});
    }
};

TEST_F(QvCoreEngineMigrationTest, TheLegacyFileIsImportedIntoTheProductsStore)
{
    install(fixture());
    send(60, {{"ProductID", kMouse}});
    EXPECT_TRUE(answers().isEmpty());

    EXPECT_EQ(macroCreates(kMouse), (QStringList {"createMacroDetailsWithSequence Reload",
                                                  "createMacroDetails:macroId: Empty",
                                                  "createMacroDetails:macroId: Named only"}));
    const QList<MacroCall> plain = macros(kMouse).calls("createMacroDetails:macroId:");
    ASSERT_EQ(plain.size(), 2);
    EXPECT_EQ(plain[0].arguments, (L {"Empty", 40, "9A1F0C2E-0002"}));
    EXPECT_EQ(macros(kMouse).calls("createMacroDetailsWithSequence").value(0).arguments.value(1).toList().size(), 3);
    EXPECT_EQ(addedProfiles(kMouse), (QStringList {"B7C1D2E3-0001", "B7C1D2E3-0002"}));

    const QList<Call> setActive = operations(kMouse);
    ASSERT_EQ(setActive.size(), 1);
    EXPECT_EQ(setActive[0].arguments.value(1), 6);
    const L arguments = setActive[0].arguments.value(0).toList();
    EXPECT_EQ(arguments.value(0), "B7C1D2E3-0002");
    EXPECT_EQ(arguments.value(1).toMap().value("ProfileName"), "Game");
    EXPECT_EQ(arguments.mid(2), (L {kOwnDevice, false}));

    EXPECT_FALSE(features(kMouse)._needsMigration);
    EXPECT_FALSE(features(kDock)._needsMigration);
    EXPECT_TRUE(features(kKeyboard)._needsMigration);
    EXPECT_FALSE(QFile::exists(legacyPath()));
    EXPECT_TRUE(macroCreates(kDock).isEmpty());

    const Received status = statusAnswer(kMouse);
    EXPECT_EQ(status.messageId, 81);
    EXPECT_EQ(status.payload, (M {{"ProductID", kMouse}, {"DeviceMigrationUpdateResult", true}}));
}

TEST_F(QvCoreEngineMigrationTest, AFileIsFoundByItsProductOrItsDock)
{
    struct Case
    {
        const char *name;
        QString fileName;
        QVariant pid;
        QVariant dockPid;
        int requested;
        bool imported;
    };
    const Case cases[] = {
        {"the dock names it", kFixtureName, kMouse, kDock, kDock, true},
        {"the product, no dock", kFixtureName, kMouse, {}, kMouse, true},
        {"the product as text", kFixtureName, QString::number(kMouse), {}, kMouse, true},
        {"name in capitals", "COM.QuorvikHub.Skarn.MIGRATE.PLIST", kMouse, {}, kMouse, true},
        {"another product", kFixtureName, kKeyboard, {}, kMouse, false},
        {"another name", "com.quorvikhub.skarn.plist", kMouse, {}, kMouse, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const int productId : {kMouse, kDock}) {
            features(productId)._needsMigration = true;
            features(productId)._profiles.clear();
        }
        install(ownedBy(c.pid, c.dockPid), c.fileName);
        m_delegate->MigrateData({{"ProductID", c.requested}});
        EXPECT_EQ(QFile::exists(legacyPath(c.fileName)), !c.imported);
        EXPECT_EQ(addedProfiles(c.requested).size(), c.imported ? 2 : 0);
        EXPECT_EQ(features(kMouse)._needsMigration, !c.imported);
        // The dock's flag goes only with a file that names the dock.
        EXPECT_EQ(features(kDock)._needsMigration, !(c.imported && c.dockPid.isValid()));
        QFile::remove(legacyPath(c.fileName));
    }
}

TEST_F(QvCoreEngineMigrationTest, SeveralFilesAndUnreadableOnes)
{
    install(ownedBy(kMouse, {}), "com.quorvikhub.a.migrate.plist");
    M second = ownedBy(kMouse, {});
    second.insert("Profiles", L {M {{"ProfileID", "C-1"}}});
    second.insert("Macros", L {});
    install(second, "com.quorvikhub.b.migrate.plist");
    QFile broken(legacyPath("com.quorvikhub.c.migrate.plist"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a property list");
    broken.close();

    m_delegate->MigrateData({{"ProductID", kMouse}});
    EXPECT_EQ(addedProfiles(kMouse), (QStringList {"B7C1D2E3-0001", "B7C1D2E3-0002", "C-1"}));
    // The second file has no active profile: nothing is set active for it.
    EXPECT_EQ(operations(kMouse).size(), 1);
    EXPECT_FALSE(QFile::exists(legacyPath("com.quorvikhub.a.migrate.plist")));
    EXPECT_FALSE(QFile::exists(legacyPath("com.quorvikhub.b.migrate.plist")));
    EXPECT_TRUE(QFile::exists(legacyPath("com.quorvikhub.c.migrate.plist")));
}

TEST_F(QvCoreEngineMigrationTest, AFailedImportKeepsTheFileAndIsAnswered)
{
    struct Case
    {
        const char *name;
        int macroStatus;
        int profileStatus;
        QVariant setActiveAnswer;
        bool withMacroSide;
    };
    const Case cases[] = {
        {"a macro not stored", 255, 0, M {}, true},
        {"a profile not stored", 0, 254, M {}, true},
        {"the active profile not set", 0, 0, {}, true},
        {"no macro side", 0, 0, M {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        install(fixture());
        features(kMouse)._needsMigration = true;
        features(kDock)._needsMigration = true;
        macros(kMouse)._storeStatus = c.macroStatus;
        features(kMouse)._profileStatus = c.profileStatus;
        manager(kMouse)->_operationAnswers.insert(6, c.setActiveAnswer);
        if (!c.withMacroSide)
            m_macros.remove(manager(kMouse));

        m_delegate->MigrateData({{"ProductID", kMouse}});
        EXPECT_TRUE(QFile::exists(legacyPath()));
        EXPECT_TRUE(features(kMouse)._needsMigration);
        EXPECT_TRUE(features(kDock)._needsMigration);
        EXPECT_EQ(statusAnswer(kMouse).payload,
                  (M {{"ProductID", kMouse}, {"DeviceMigrationUpdateResult", false}}));

        // Once the store takes it, the next attempt imports it.
        if (!c.withMacroSide)
            m_macros.insert(manager(kMouse), std::make_shared<QvFakeMacroOperations>());
        macros(kMouse)._storeStatus = 0;
        features(kMouse)._profileStatus = 0;
        manager(kMouse)->_operationAnswers.insert(6, M {});
        m_delegate->MigrateData({{"ProductID", kMouse}});
        EXPECT_FALSE(QFile::exists(legacyPath()));
        EXPECT_FALSE(features(kMouse)._needsMigration);
        EXPECT_EQ(statusAnswer(kMouse).payload, (M {{"ProductID", kMouse}, {"DeviceMigrationUpdateResult", true}}));
    }
}

TEST_F(QvCoreEngineMigrationTest, ARetriedImportAddsOnlyWhatFailedBefore)
{
    struct Case
    {
        const char *name;
        int profileStatus;
        QVariant setActiveAnswer;
        int profileAddsOnRetry;
    };
    const Case cases[] = {
        {"the profiles were not stored", 254, M {}, 2},
        {"the active profile was not set", 0, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        install(fixture());
        features(kMouse)._profiles.clear();
        features(kMouse)._profileStatus = c.profileStatus;
        manager(kMouse)->_operationAnswers.insert(6, c.setActiveAnswer);
        manager(kMouse)->_profiles = QVariant();
        macros(kMouse).deleteAllMacro();
        macros(kMouse).clearCalls();
        m_delegate->MigrateData({{"ProductID", kMouse}});
        ASSERT_TRUE(QFile::exists(legacyPath()));
        EXPECT_EQ(macroCreates(kMouse).size(), 3);

        // The store now holds what the first attempt stored.
        manager(kMouse)->_profiles = features(kMouse)._profiles;
        features(kMouse)._profileStatus = 0;
        manager(kMouse)->_operationAnswers.insert(6, M {});
        const qsizetype profilesBefore = features(kMouse)._profiles.size();
        m_delegate->MigrateData({{"ProductID", kMouse}});
        EXPECT_FALSE(QFile::exists(legacyPath()));
        EXPECT_EQ(macroCreates(kMouse).size(), 3); // each macro once
        EXPECT_EQ(macros(kMouse).getAllMacros().toList().size(), 3);
        EXPECT_EQ(features(kMouse)._profiles.size() - profilesBefore, c.profileAddsOnRetry);
        EXPECT_EQ(operations(kMouse).last().arguments.value(0).toList().value(0), "B7C1D2E3-0002");
        EXPECT_EQ(statusAnswer(kMouse).payload, (M {{"ProductID", kMouse}, {"DeviceMigrationUpdateResult", true}}));
    }
}

TEST_F(QvCoreEngineMigrationTest, MigrationStatusIsAnsweredThreeSecondsLater)
{
    qv::ManualClock clock;
    qv::ScopedClock scoped(clock);
    const qv::Clock::TimePoint sent = clock.now();
    qv::Clock::TimePoint answered;
    send(80, {{"ProductID", kMouse}, {"ResponseMsgPortName", "plugin"}});
    const QList<Received> received = answers();
    ASSERT_EQ(ids(received), QList<qint32> {81});
    answered = clock.now();
    EXPECT_EQ(answered - sent, std::chrono::milliseconds(3000));
    // Nothing migrated yet: nothing failed.
    EXPECT_EQ(received.first().payload, (M {{"ProductID", kMouse}, {"DeviceMigrationUpdateResult", true}}));

    send(80, {{"ProductID", kUnknown}});
    EXPECT_TRUE(answers().isEmpty());
    EXPECT_EQ(clock.now(), answered);
}

TEST_F(QvCoreEngineMigrationTest, NeedsMigrationAsksTheProductAndItsDock)
{
    struct Case
    {
        const char *name;
        bool product;
        bool dock;
        QVariant dockId;
        bool answer;
    };
    const Case cases[] = {
        {"product", true, false, {}, true},
        {"neither", false, false, kDock, false},
        {"dock", false, true, kDock, true},
        {"dock not asked", false, true, {}, false},
        {"dock without manager", false, true, kUnknown, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        features(kMouse)._needsMigration = c.product;
        features(kDock)._needsMigration = c.dock;
        M request {{"ProductID", kMouse}};
        if (c.dockId.isValid())
            request.insert("DockID", c.dockId);
        send(79, request);
        const QList<Received> received = answers();
        ASSERT_EQ(ids(received), QList<qint32> {79});
        EXPECT_EQ(received.first().payload, (M {{"ProductID", kMouse}, {"IsDeviceNeedsMigration", c.answer}}));
    }
    send(79, {{"ProductID", kUnknown}});
    send(60, {{"ProductID", kUnknown}});
    EXPECT_TRUE(answers().isEmpty());
}

} // namespace
