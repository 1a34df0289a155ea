// The engine program with the real store: QvDeviceEngineSim on a private
// session bus and a temporary root, the store bundle of this build at its
// mapped place, a store user made the way the updater makes it, and a
// simulated platform 0x2500 mouse attached through the simulator's input.
// Requests go over the engine's port as the configurator sends them; what
// was stored is read back after the engine has been restarted.
#include "engine/core/tests/EngineTestSupport.h"
#include "platform/foundation/Paths.h"
#include "platform/messageport/MessagePortClient.h"
#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"
#include "testing/configurator-peer/ConfiguratorPeer.h"

#include <QFileInfo>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

constexpr int kMouse = 1234; // "Velox" of the fixture plug-ins, attached as 0x04D2

// True when the value, or anything inside it, equals the wanted value.
bool holds(const QVariant &value, const QVariant &wanted)
{
    if (value == wanted)
        return true;
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        return std::any_of(map.cbegin(), map.cend(), [&](const QVariant &item) { return holds(item, wanted); });
    }
    if (value.typeId() == QMetaType::QVariantList) {
        const QVariantList list = value.toList();
        return std::any_of(list.cbegin(), list.cend(), [&](const QVariant &item) { return holds(item, wanted); });
    }
    return false;
}

class QvEngineStoreOverPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_bus.address().isEmpty()) << "no private session bus";
        ASSERT_TRUE(enginetest::copyFolder(enginetest::fixturesFolder() + "/configurator-plugins",
                                           m_root.pluginsFolder()));
        m_bundle = qv::Paths::map(QLatin1String(qv::QvCoreStorageLoader::kBundleFixedPath));
        ASSERT_TRUE(enginetest::copyFolder(QStringLiteral(QV_CORE_STORAGE_BUNDLE), m_bundle));
        ASSERT_TRUE(m_peer.start());
        ASSERT_NO_FATAL_FAILURE(startUpdater());
        ASSERT_NO_FATAL_FAILURE(startEngine());
    }

    // The updater's part: a store user made and made the active one, and
    // the updater's bus name held.
    virtual void startUpdater()
    {
        const auto storage = qv::QvCoreStorageLoader::sharedQvCoreDataStorage(m_bundle);
        ASSERT_TRUE(storage);
        ASSERT_EQ(storage->createNewUser(QStringLiteral("alice")), 0);
        ASSERT_EQ(storage->switchToUser(QStringLiteral("alice")), 0);
        start(m_updater, QStringLiteral(QV_UPDATER_STAND_IN_PATH));
    }

    void TearDown() override
    {
        for (QProcess *process : {&m_engine, &m_updater}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(10000))
                process->kill();
        }
    }

    void start(QProcess &process, const QString &program, const QProcessEnvironment &extra = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
        for (const QString &key : extra.keys())
            environment.insert(key, extra.value(key));
        process.setProcessEnvironment(environment);
        process.setProgram(program);
        process.start();
        ASSERT_TRUE(process.waitForStarted(10000)) << program.toStdString();
    }

    // Starts the engine, attaches the mouse and finds it as the configurator
    // does when its plug-in loads.
    void startEngine()
    {
        m_output.clear();
        start(m_engine, QStringLiteral(QV_DEVICE_ENGINE_SIM_PATH));
        ASSERT_TRUE(porttest::spinUntil([] {
            return qv::MessagePortClient(QLatin1String(EnginePortNames::kEngine), 200ms).isValid();
        }, 30s)) << output().toStdString();
        ASSERT_TRUE(command("attach 2500 0x04D2", "attached 1234")) << output().toStdString();
        m_peer.setLoadedProductId(kMouse);
        // Discovery runs on the engine's own time: asked until it answers.
        QVariantMap found;
        ASSERT_TRUE(porttest::spinUntil([&] {
            found = answerTo(0, {{"DefaultQvPlistPath", m_root.listPath("Velox")}, {"ProductID", kMouse},
                                 {"ProductName", "Velox"}}, 2s);
            return found.value("ProductID").toInt() == kMouse;
        }, 30s)) << output().toStdString();
    }

    void stopEngine()
    {
        m_engine.terminate();
        ASSERT_TRUE(m_engine.waitForFinished(20000)) << output().toStdString();
        EXPECT_EQ(m_engine.exitCode(), 0) << output().toStdString();
    }

    void restartEngine()
    {
        ASSERT_NO_FATAL_FAILURE(stopEngine());
        ASSERT_NO_FATAL_FAILURE(startEngine());
    }

    QString output()
    {
        m_output += QString::fromUtf8(m_engine.readAllStandardError());
        return m_output;
    }

    bool command(const QString &line, const QString &answer)
    {
        m_engine.write((line + u'\n').toUtf8());
        return porttest::spinUntil([&] { return output().contains(answer); }, 20s);
    }

    // Sends one request and answers the payload of the first message back
    // with the request's id (empty when none came in time).
    QVariantMap answerTo(qint32 id, QVariantMap request, std::chrono::milliseconds timeout = 10s)
    {
        m_peer.clear();
        request.insert(QStringLiteral("ResponseMsgPortName"), QStringLiteral("PelluxConfiguratorReplyPort"));
        ConfiguratorPeer::sendRequestToRemotePort(request, id);
        QVariantMap payload;
        porttest::spinUntil([&] {
            for (const ConfiguratorPeer::Received &message : m_peer.received()) {
                if (message.messageId == id) {
                    payload = message.payload;
                    return true;
                }
            }
            return false;
        }, timeout);
        return payload;
    }

    enginetest::EngineRoot m_root {/*withPlugins=*/false};
    QString m_bundle;
    enginetest::PrivateSessionBus m_bus;
    ConfiguratorPeer m_peer;
    QProcess m_updater;
    QProcess m_engine;
    QString m_output;
};

TEST_F(QvEngineStoreOverPortTest, AMacroWithANumberIdIsListedAfterARestart)
{
    // A macro read from a device, and one recorded with its events (an
    // "A" press and release) for a product with on-board macros.
    const QVariantList events {QVariantMap {{"page", 255}, {"argument", 0}, {"command", 0}},
                               QVariantMap {{"page", 7}, {"argument", 4}, {"command", 1}, {"delay", 0}},
                               QVariantMap {{"page", 7}, {"argument", 4}, {"command", 0}, {"delay", 0}}};
    int number = 7;
    for (const char *flag : {"isVelmoraMacro", "HasVelmoraSupport"}) {
        SCOPED_TRACE(flag);
        const QString name = QStringLiteral("Macro ") + QLatin1String(flag);
        QVariantMap contents {{"MacroName", name}, {"macroID", number++}, {"delay", 0}};
        if (flag == std::string_view("HasVelmoraSupport"))
            contents.insert("sequence", events);
        const QVariantMap created = answerTo(32, {{"ProductID", kMouse}, {flag, true}, {"MacroContents", contents}});
        EXPECT_EQ(created.value("ReturnStatus"), 0) << output().toStdString();
        EXPECT_TRUE(holds(answerTo(26, {{"ProductID", kMouse}}), name)) << output().toStdString();
    }

    restartEngine();
    const QVariantMap listed = answerTo(26, {{"ProductID", kMouse}});
    QMap<QString, QVariant> ids;
    for (const QVariant &macro : listed.value("AllMacros").toList())
        ids.insert(macro.toMap().value("MacroName").toString(), macro.toMap().value("macroID"));
    EXPECT_EQ(ids, (QMap<QString, QVariant> {{"Macro isVelmoraMacro", 7}, {"Macro HasVelmoraSupport", 8}}))
        << output().toStdString();
}

TEST_F(QvEngineStoreOverPortTest, TheFirstUpdateOfAllProfilesIsStored)
{
    const QString aim = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString drive = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QVariantList profiles {QVariantMap {{"ProfileID", aim}, {"ProfileName", "Aim"}},
                                 QVariantMap {{"ProfileID", drive}, {"ProfileName", "Drive"}}};
    const QVariantMap updated = answerTo(7, {{"ProductID", kMouse}, {"AllProfiles", profiles}});
    EXPECT_TRUE(holds(updated.value("ReturnDictionary"), aim)) << output().toStdString();

    restartEngine();
    const QVariantMap loaded = answerTo(1, {{"ProductID", kMouse}});
    EXPECT_TRUE(holds(loaded, aim)) << output().toStdString();
    EXPECT_TRUE(holds(loaded, QStringLiteral("Drive"))) << output().toStdString();
}

// The updater program itself beside the engine, as scripts/run starts
// them: with nobody signed in it makes the store's default user, and a
// profile made over the port is still there after both were stopped and
// started again.
class QvEngineAndUpdaterOverPortTest : public QvEngineStoreOverPortTest
{
protected:
    void startUpdater() override
    {
        // An empty prefix: the updater's watchdog finds no engine program to
        // start, so the engine is this test's.
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("QV_PREFIX"), m_root.path(QStringLiteral("prefix")));
        extra.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        start(m_updater, QStringLiteral(QV_UPDATER_PATH), extra);
        const auto storage = qv::QvCoreStorageLoader::sharedQvCoreDataStorage(m_bundle);
        ASSERT_TRUE(storage);
        // At its launch the updater ends an engine that is already running,
        // so the test's engine starts only once the launch is over: its last
        // step, the status item, says that there is no tray here.
        QString said;
        ASSERT_TRUE(porttest::spinUntil(
            [&] {
                said += QString::fromUtf8(m_updater.readAllStandardError());
                return storage->getActiveUser() == QStringLiteral("QV_DEFAULT_USER") &&
                       said.contains(QStringLiteral("runs without its status item"));
            },
            30s))
            << said.toStdString();
    }

    void stopUpdater()
    {
        m_updater.terminate();
        ASSERT_TRUE(m_updater.waitForFinished(20000));
    }
};

TEST_F(QvEngineAndUpdaterOverPortTest, AProfileMadeOverThePortOutlivesAStopAndStartOfBoth)
{
    const QString aim = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QVariantList profiles {QVariantMap {{"ProfileID", aim}, {"ProfileName", "Aim"}}};
    const QVariantMap updated = answerTo(7, {{"ProductID", kMouse}, {"AllProfiles", profiles}});
    ASSERT_TRUE(holds(updated.value("ReturnDictionary"), aim)) << output().toStdString();

    ASSERT_NO_FATAL_FAILURE(stopEngine());
    ASSERT_NO_FATAL_FAILURE(stopUpdater());
    ASSERT_NO_FATAL_FAILURE(startUpdater());
    ASSERT_NO_FATAL_FAILURE(startEngine());
    const QVariantMap loaded = answerTo(1, {{"ProductID", kMouse}});
    EXPECT_TRUE(holds(loaded, aim)) << output().toStdString();
    EXPECT_TRUE(holds(loaded, QStringLiteral("Aim"))) << output().toStdString();
}

} // namespace
