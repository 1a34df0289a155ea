// On-board macro synchronisation against simulated 0x2560 devices: the
// write chain, the delete, and the fetch of every on-board macro.
#include "engine/core/tests/MacroTestSupport.h"
#include "engine/core/tests/SimulatedOnBoardMacros.h"

#include <gtest/gtest.h>

using namespace macrotest;

namespace {

class QvCoreEngineMacroSyncTest : public MacroHandlerTest
{
protected:
    // A simulated device runs the product's on-board operations.
    SimulatedOnBoardMacros &simulate(int productId)
    {
        m_sims.emplace_back(productId, std::make_unique<SimulatedOnBoardMacros>(quint16(productId)));
        SimulatedOnBoardMacros *made = m_sims.back().second.get();
        macros(productId).setOnBoardRunner(
            [made](const QVariantList &data, int operation) { made->run(data, operation); });
        listen(productId);
        return *made;
    }
    // Until every queued step has run and the distributed replies are in.
    // Each step's answer is handled on the main thread, which queues the
    // next step: the chain is run out step by step.
    void settle(int productId, qsizetype replies)
    {
        EXPECT_TRUE(porttest::spinUntil([&] {
            simulated(productId).drain();
            return replyIds(productId).size() >= replies;
        }));
        for (int step = 0; step < kChainSteps; ++step) {
            QCoreApplication::processEvents();
            simulated(productId).drain();
        }
    }
    static constexpr int kChainSteps = 12;
    SimulatedOnBoardMacros &simulated(int productId)
    {
        for (auto &[id, simulated] : m_sims) {
            if (id == productId)
                return *simulated;
        }
        ADD_FAILURE() << "no simulated device for " << productId;
        std::abort();
    }
    void rewrite(int productId, const QVariantMap &macro)
    {
        QvDeviceInterface *own = manager(productId)->device();
        m_delegate->setMacroData({{"Device Data Velmora", QVariantList {QVariant::fromValue(own), macro}}});
    }
    // The simulated products go in the reverse order of their making, so
    // that each restores the clock it found.
    void endSimulations()
    {
        while (!m_sims.empty()) {
            macros(m_sims.back().first).setOnBoardRunner({});
            m_sims.pop_back();
        }
    }
    void TearDown() override
    {
        endSimulations();
        MacroHandlerTest::TearDown();
    }
    static QvSimulatedDevice2500::Faults silent()
    {
        QvSimulatedDevice2500::Faults faults;
        faults.silent = true;
        return faults;
    }

    std::vector<std::pair<int, std::unique_ptr<SimulatedOnBoardMacros>>> m_sims;
};

const QVariantList kEvents {wait(0), key(4, 1, 10), key(4, 0, 20)};

QByteArray nameAnswer(quint16 number, const QString &name)
{
    QByteArray data;
    data.append(char(number >> 8)).append(char(number & 0xFF)).append(char(name.size()));
    for (const QChar unit : name)
        data.append(char(unit.unicode() >> 8)).append(char(unit.unicode() & 0xFF));
    return data;
}

TEST_F(QvCoreEngineMacroSyncTest, RewriteDeletesCreatesNamesAndFillsTheMacro)
{
    SimulatedOnBoardMacros &sim = simulate(kKeyboard);
    sim.sim().setMacro(4, QByteArray::fromHex("000400000002") + QByteArray::fromHex("0109"));
    rewrite(kKeyboard, {{"macroID", 4}, {"MacroName", "Fire"}, {"sequence", kEvents}});
    settle(kKeyboard, 1);

    EXPECT_EQ(onBoardOperations(kKeyboard), (QList<int> {2, 0, 1, 8}));
    EXPECT_EQ(replyIds(kKeyboard), QList<int> {100});
    EXPECT_EQ(lastReply(kKeyboard).value("ReturnStatus"), true);
    EXPECT_EQ(onBoard(kKeyboard).value(2), (QVariantList {1, "<device>", 4, "Fire"}));
    // The device holds the new events, and the old ones are gone.
    const auto stored = sim.sim().macros();
    ASSERT_EQ(stored.count(4), 1u);
    EXPECT_GT(stored.at(4).size(), 6);
    EXPECT_NE(stored.at(4).mid(6, 2), QByteArray::fromHex("0109"));
    EXPECT_EQ(sim.sim().stored(0x0604).mid(0, 3), QByteArray::fromHex("000404"));
    EXPECT_EQ(sim.eventWrites(), 1);
}

TEST_F(QvCoreEngineMacroSyncTest, RewriteStartsWriteEventsAsTheirCallerAsks)
{
    struct Case
    {
        const char *name;
        bool fromRecording; // the manager's notification after a saved recording
        QVariantMap macro;
        QList<int> operations;
    };
    const Case cases[] = {
        {"empty events, edited", false, {{"macroID", 5}, {"MacroName", "E"}, {"sequence", QVariantList {}}},
         {2, 0, 1, 8}},
        {"empty events, recorded", true, {{"macroID", 5}, {"MacroName", "E"}, {"sequence", QVariantList {}}},
         {2, 0, 1}},
        {"events, recorded", true, {{"macroID", 5}, {"MacroName", "E"}, {"sequence", kEvents}}, {2, 0, 1, 8}},
        {"no events", false, {{"macroID", 5}, {"MacroName", "E"}}, {2, 0, 1}},
        {"no name", false, {{"macroID", 5}, {"sequence", kEvents}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedOnBoardMacros &sim = simulate(kKeyboard);
        m_replies.clear();
        macros(kKeyboard).clearCalls();
        if (c.fromRecording) {
            QvDeviceInterface *own = manager(kKeyboard)->device();
            qv::NotificationCenter::defaultCenter().post(
                "MacroHandlerFromDevice", {}, {{"Device Data Velmora", QVariantList {QVariant::fromValue(own), c.macro}}});
        } else {
            rewrite(kKeyboard, c.macro);
        }
        if (!c.operations.isEmpty())
            settle(kKeyboard, 1);
        sim.drain();
        EXPECT_EQ(onBoardOperations(kKeyboard), c.operations);
        qv::DistributedNotificationCenter::defaultCenter().removeObservers(this);
        endSimulations();
    }
}

TEST_F(QvCoreEngineMacroSyncTest, SavedRecordingIsRewrittenOnBoard)
{
    simulate(kKeyboard);
    macros(kKeyboard).setMacros({QVariantMap {{"macroID", 6}, {"MacroName", "Rec"}}});
    macros(kKeyboard).setRecorded({wait(3), key(4, 1), key(4, 0)});
    m_delegate->SaveRecording({{"ProductID", kKeyboard}, {"macroID", 6}, {"HasVelmoraSupport", false}});
    settle(kKeyboard, 1);
    EXPECT_EQ(onBoardOperations(kKeyboard), (QList<int> {2, 0, 1, 8}));
    EXPECT_EQ(onBoard(kKeyboard).value(3), (QVariantList {8, "<device>", 6, QVariantList {wait(0), key(4, 1), key(4, 0)}}));
    (void)answers();
}

TEST_F(QvCoreEngineMacroSyncTest, CreateEntersTheChainAtTheCreateStep)
{
    SimulatedOnBoardMacros &sim = simulate(kKeyboard);
    macros(kKeyboard).setMacros({QVariantMap {{"macroID", 1}, {"MacroName", "One"}}});
    m_delegate->CreateMacro({{"ProductID", kKeyboard},
                             {"HasVelmoraSupport", true},
                             {"MacroContents", QVariantMap {{"MacroName", "Two"}, {"macroID", "U-2"}, {"sequence", kEvents}}}});
    settle(kKeyboard, 1);
    EXPECT_EQ(onBoardOperations(kKeyboard), (QList<int> {0, 1, 8}));
    EXPECT_EQ(sim.sim().macros().count(2), 1u);
    EXPECT_EQ(macros(kKeyboard).macros().last().toMap().value("macroID"), "U-2");
    (void)answers();
}

TEST_F(QvCoreEngineMacroSyncTest, DeleteEndsWithItsReplyAndCreatesNothing)
{
    SimulatedOnBoardMacros &sim = simulate(kKeyboard);
    // An earlier rewrite that left its name behind: the device failed it.
    sim.sim().setFaults(silent());
    rewrite(kKeyboard, {{"macroID", 3}, {"MacroName", "Old"}});
    sim.drain();
    sim.sim().setFaults({});
    sim.sim().setMacro(3, QByteArray::fromHex("000300000000"));
    macros(kKeyboard).setMacros({QVariantMap {{"macroID", 3}, {"MacroName", "Old"}}});
    macros(kKeyboard).clearCalls();

    m_delegate->DeleteMacroWithId({{"ProductID", kKeyboard}, {"macroID", 3}, {"HasVelmoraSupport", false}});
    settle(kKeyboard, 1);
    EXPECT_EQ(replyIds(kKeyboard), QList<int> {101});
    EXPECT_EQ(onBoardOperations(kKeyboard), QList<int> {2});
    EXPECT_EQ(sim.sim().macros().count(3), 0u);
    EXPECT_TRUE(macros(kKeyboard).macros().isEmpty());
    (void)answers();
}

TEST_F(QvCoreEngineMacroSyncTest, ChainsOfTwoProductsKeepTheirOwnMacro)
{
    SimulatedOnBoardMacros &keyboard = simulate(kKeyboard);
    SimulatedOnBoardMacros &mouse = simulate(kMouse);
    rewrite(kKeyboard, {{"macroID", 1}, {"MacroName", "Keys"}, {"sequence", kEvents}});
    rewrite(kMouse, {{"macroID", 2}, {"MacroName", "Mice"}, {"sequence", QVariantList {wait(0), key(9, 1)}}});
    settle(kKeyboard, 1);
    settle(kMouse, 1);
    EXPECT_EQ(onBoard(kKeyboard).value(2), (QVariantList {1, "<device>", 1, "Keys"}));
    EXPECT_EQ(onBoard(kMouse).value(2), (QVariantList {1, "<device>", 2, "Mice"}));
    EXPECT_EQ(onBoard(kKeyboard).value(3).value(3), kEvents);
    EXPECT_EQ(keyboard.sim().macros().count(1), 1u);
    EXPECT_EQ(mouse.sim().macros().count(2), 1u);
    EXPECT_EQ(keyboard.sim().macros().count(2), 0u);
}

TEST_F(QvCoreEngineMacroSyncTest, FetchReplacesTheStoredMacrosWithTheDevices)
{
    SimulatedOnBoardMacros &sim = simulate(kKeyboard);
    sim.sim().setMacro(3, QByteArray::fromHex("000300000004") + QByteArray::fromHex("01040204"));
    sim.sim().setMacro(9, QByteArray::fromHex("000900000000"));
    sim.sim().setAnswer(0x0684, nameAnswer(3, "Dev"));
    macros(kKeyboard).setMacros({QVariantMap {{"macroID", "old"}, {"MacroName", "Old"}}});
    QList<int> steps;
    std::mutex lock;
    qv::NotificationCenter::defaultCenter().addObserver(
        "MacrosCommandReply",
        [&](const qv::Notification &n) {
            std::lock_guard guard(lock);
            steps.append(n.userInfo.value("MessageID").toInt());
        },
        {}, this);

    m_delegate->FetchAllMacros({{"ProductID", kKeyboard}});
    settle(kKeyboard, 1);
    qv::NotificationCenter::defaultCenter().removeObservers(this);

    EXPECT_EQ(steps.mid(0, 2), (QList<int> {42, 43}));
    EXPECT_EQ(replyIds(kKeyboard), QList<int> {201});
    EXPECT_EQ(lastReply(kKeyboard).value("TheReplyForProfiles"), true);
    EXPECT_EQ(onBoardOperations(kKeyboard), (QList<int> {5, 9, 6, 6, 7, 7}));
    const QVariantList stored = macros(kKeyboard).macros();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].toMap().value("macroID"), 3);
    EXPECT_EQ(stored[0].toMap().value("MacroName"), "Dev");
    EXPECT_EQ(stored[0].toMap().value("delay"), 0);
    EXPECT_FALSE(stored[0].toMap().value("sequence").toList().isEmpty());
    EXPECT_EQ(stored[1].toMap().value("macroID"), 9);
    EXPECT_FALSE(stored[1].toMap().contains("sequence"));

    const QList<Call> common = operations(kKeyboard);
    ASSERT_EQ(common.size(), 1);
    EXPECT_EQ(common.first().arguments.value(1), 16);
    const QVariantMap marker = common.first().arguments.value(0).toList().value(0).toMap();
    EXPECT_EQ(marker.value("FetchingInProgress"), true);
    EXPECT_EQ(marker.value("ActiveProfile"), 0);
}

TEST_F(QvCoreEngineMacroSyncTest, FailedFetchLeavesTheStoredMacros)
{
    struct Case
    {
        const char *name;
        int macrosOnDevice;
        int failFrom; // the operation from which the device stops answering; -1 never
        QList<int> replies;
    };
    const Case cases[] = {
        {"81 macros", 81, -1, {201}},
        {"no macros", 0, -1, {201}},
        {"names cannot be read", 2, 6, {201}},
        {"the count cannot be read", 2, 5, {}},
    };
    const QVariantList before {QVariantMap {{"macroID", 1}, {"MacroName", "Kept"}, {"sequence", kEvents}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedOnBoardMacros &sim = simulate(kKeyboard);
        for (int n = 1; n <= c.macrosOnDevice; ++n)
            sim.sim().setMacro(quint16(n), QByteArray::fromHex("0000000000020104"));
        sim._beforeOperation = [&sim, failFrom = c.failFrom](int operation) {
            if (failFrom >= 0 && operation == failFrom)
                sim.sim().setFaults(silent());
        };
        macros(kKeyboard).setMacros(before);
        macros(kKeyboard).clearCalls();
        m_replies.clear();

        m_delegate->FetchAllMacros({{"ProductID", kKeyboard}});
        if (c.replies.isEmpty())
            sim.drain();
        else
            settle(kKeyboard, c.replies.size());
        sim.drain();
        EXPECT_EQ(replyIds(kKeyboard), c.replies);
        EXPECT_EQ(macros(kKeyboard).macros(), before);
        EXPECT_TRUE(macros(kKeyboard).calls("deleteAllMacro").isEmpty());
        qv::DistributedNotificationCenter::defaultCenter().removeObservers(this);
        endSimulations();
    }
}

} // namespace
