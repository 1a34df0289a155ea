// The macro editing, recording and on-the-fly handlers over a fake macro
// side: what they ask of it, what they answer, and the on-board operations
// they start.
#include "engine/core/QvRecordedMacroItems.h"
#include "engine/core/tests/MacroTestSupport.h"
#include "testing/engine-fakes/QvRecordingCommandQueue.h"

#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <thread>

using namespace macrotest;

namespace {

using Self = QvCoreEngineAppDelegate;

class QvCoreEngineMacroHandlerTest : public MacroHandlerTest
{
};

struct CreateCase
{
    const char *name;
    QVariantMap extra;          // request keys beside "ProductID" and "MacroContents"
    QVariantMap contents;
    int status;
    QStringList storeCalls;     // the store's create call, if any
    QList<QVariantList> onBoard;
};

const QVariantList kEvents {wait(0), key(4, 1), key(4, 0)};

TEST_F(QvCoreEngineMacroHandlerTest, CreateMacroPicksTheStoreAndDeviceSteps)
{
    const QVariantMap named {{"MacroName", "Fire"}, {"delay", 20}, {"macroID", "A-1"}};
    QVariantMap withEvents = named;
    withEvents.insert("sequence", kEvents);
    QVariantMap emptyEvents = named;
    emptyEvents.insert("sequence", QVariantList {});
    QVariantMap numbered = named;
    numbered.insert("macroID", 6);
    const CreateCase cases[] = {
        // The device gets the next free number; the stored macro keeps the request's id.
        {"events on a device", {{"HasVelmoraSupport", false}}, withEvents, 0, {"createMacroDetailsWithSequence"},
         {{0, "<device>", 3}}},
        {"events", {}, withEvents, 0, {"createMacroDetailsWithSequence"}, {}},
        {"read from a device", {{"isVelmoraMacro", true}}, numbered, 0, {"createMacroDetails:macroIndex:"}, {}},
        {"empty on a device", {{"HasVelmoraSupport", true}}, emptyEvents, 0, {"createMacroDetails:macroIndex:"},
         {{0, "<device>", 3}}},
        {"empty, device support off", {{"HasVelmoraSupport", false}}, emptyEvents, 0, {}, {}},
        {"plain", {}, named, 0, {"createMacroDetails:macroId:"}, {}},
        {"no name", {}, QVariantMap {{"macroID", "A-1"}}, -1, {}, {}},
    };
    for (const CreateCase &c : cases) {
        SCOPED_TRACE(c.name);
        macros(kKeyboard).setMacros({QVariantMap {{"macroID", 1}}, QVariantMap {{"macroID", 2}}});
        macros(kKeyboard).clearCalls();
        QVariantMap request = c.extra;
        request.insert("ProductID", kKeyboard);
        request.insert("MacroContents", c.contents);
        const Received answer = answerTo(&Self::CreateMacro, request);
        EXPECT_EQ(answer.messageId, 32);
        EXPECT_EQ(answer.payload, (QVariantMap {{"ProductID", kKeyboard}, {"ReturnStatus", c.status}}));
        QStringList creates;
        for (const MacroCall &call : macros(kKeyboard).calls()) {
            if (call.name.startsWith("createMacroDetails"))
                creates.append(call.name);
        }
        EXPECT_EQ(creates, c.storeCalls);
        EXPECT_EQ(onBoard(kKeyboard), c.onBoard);
    }
}

TEST_F(QvCoreEngineMacroHandlerTest, DeleteMacroWithIdDeletesOneMacroInStoreAndDevice)
{
    struct Case
    {
        const char *name;
        QVariant macroID;
        bool onDevice;
        QVariant storedDelete;
        QList<QVariantList> onBoardDelete;
        int status;
    };
    const Case cases[] = {
        {"identity on a device", 7, true, 7, {{2, "<device>", 7}}, 0},
        // No macro has id 1: the second macro of the list is meant.
        {"position on a device", 1, true, 7, {{2, "<device>", 7}}, 0},
        {"identity", 5, false, 5, {}, 0},
        {"unknown, no device", 1, false, 1, {}, -1},
        {"unknown on a device", 9, true, 9, {}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        macros(kKeyboard).setMacros({QVariantMap {{"macroID", 5}}, QVariantMap {{"macroID", 7}}});
        macros(kKeyboard).clearCalls();
        QVariantMap request {{"ProductID", kKeyboard}, {"macroID", c.macroID}};
        if (c.onDevice)
            request.insert("HasVelmoraSupport", false); // its presence counts
        const Received answer = answerTo(&Self::DeleteMacroWithId, request);
        EXPECT_EQ(answer.messageId, 22);
        EXPECT_EQ(answer.payload.value("ReturnStatus"), c.status);
        const QList<MacroCall> deletes = macros(kKeyboard).calls("deleteMacroWithId");
        ASSERT_EQ(deletes.size(), 1);
        EXPECT_EQ(deletes.first().arguments, QVariantList {c.storedDelete});
        EXPECT_EQ(onBoard(kKeyboard), c.onBoardDelete);
    }
}

TEST_F(QvCoreEngineMacroHandlerTest, SequenceIndexesSkipTheLeadingDelayItem)
{
    macros(kKeyboard).setMacros({QVariantMap {{"macroID", "M"}, {"sequence", kEvents}}});
    const Received first = answerTo(&Self::GetSequenceDictionary,
                                    {{"ProductID", kKeyboard}, {"macroID", "M"}, {"sequenceIdx", 0}});
    EXPECT_EQ(first.messageId, 28);
    EXPECT_EQ(first.payload.value("sequenceInMacro"), kEvents[1]);
    const Received beyond = answerTo(&Self::GetSequenceDictionary,
                                     {{"ProductID", kKeyboard}, {"macroID", "M"}, {"sequenceIdx", 2}});
    EXPECT_FALSE(beyond.payload.contains("sequenceInMacro"));
    const Received unknown = answerTo(&Self::GetSequenceDictionary,
                                      {{"ProductID", kKeyboard}, {"macroID", "X"}, {"sequenceIdx", 0}});
    EXPECT_EQ(unknown.payload.value("sequenceInMacro"), QVariantMap());

    (void)answerTo(&Self::UpdateDelayInSequence, {{"ProductID", kKeyboard}, {"macroID", "M"}, {"delay", 40}});
    (void)answerTo(&Self::UpdateSequenceDictionary,
                   {{"ProductID", kKeyboard}, {"macroID", "M"}, {"sequenceIdx", 1}, {"sequence", key(5, 1)}});
    EXPECT_EQ(macros(kKeyboard).calls("updateDelayinSequenceWithMacroId").value(0).arguments,
              (QVariantList {"M", 1u, 40}));
    EXPECT_EQ(macros(kKeyboard).calls("updateSequenceInfoWithId").value(0).arguments,
              (QVariantList {"M", 2u, key(5, 1)}));
}

TEST_F(QvCoreEngineMacroHandlerTest, ListsAndTextsAnswerWhatExists)
{
    const Received none = answerTo(&Self::GetMacros, {{"ProductID", kKeyboard}});
    EXPECT_EQ(none.messageId, 26);
    EXPECT_EQ(none.payload, (QVariantMap {{"ProductID", kKeyboard}, {"AllMacros", QVariantList {}}}));

    macros(kKeyboard).setMacros({QVariantMap {{"macroID", "M"}, {"sequence", kEvents}}});
    const Received texts = answerTo(&Self::GetMacroSequences, {{"ProductID", kKeyboard}, {"macroID", "M"}});
    EXPECT_EQ(texts.payload.value("MacroSequences").toStringList().size(), 3);
    const Received missing = answerTo(&Self::GetMacroSequences, {{"ProductID", kKeyboard}, {"macroID", "X"}});
    EXPECT_EQ(missing.payload, (QVariantMap {{"ProductID", kKeyboard}}));

    // No manager: no answer.
    m_delegate->GetMacros({{"ProductID", kUnknown}});
    EXPECT_TRUE(answers().isEmpty());
}

TEST_F(QvCoreEngineMacroHandlerTest, EventEditsAnswerOnlyWithProductInformation)
{
    macros(kKeyboard).setMacros({QVariantMap {{"macroID", "M"}, {"sequence", kEvents}}});
    m_delegate->DeleteMacroEventAtIndex({{"ProductID", kKeyboard}, {"macroID", "M"}, {"macroEventTableIndex", 1}});
    m_delegate->DeleteAllEventsAtIndex({{"ProductID", kKeyboard}, {"macroID", 0}});
    EXPECT_TRUE(answers().isEmpty());
    EXPECT_EQ(macros(kKeyboard).calls("deleteMacroEvent").size(), 1);

    const QVariantMap information {{"DeviceSettings", QVariantMap {}}, {"Profiles", QVariantList {}}};
    manager(kKeyboard)->_productInformation = information;
    const Received answer = answerTo(&Self::DeleteMacroEventAtIndex,
                                     {{"ProductID", kKeyboard}, {"macroID", "M"}, {"macroEventTableIndex", 1}});
    EXPECT_EQ(answer.messageId, 23);
    EXPECT_EQ(answer.payload.value("ReturnDictionary"), information);
    EXPECT_TRUE(answer.payload.contains("MacroDetailContents"));
}

TEST_F(QvCoreEngineMacroHandlerTest, WholeMacroEditsRewriteTheOnBoardCopy)
{
    macros(kKeyboard).setMacros({QVariantMap {{"macroID", 4}, {"MacroName", "Fire"}, {"sequence", kEvents}}});
    manager(kKeyboard)->_productInformation = {{"DeviceSettings", QVariantMap {}}};
    (void)answerTo(&Self::CopyDelayToEvents,
                   {{"ProductID", kKeyboard}, {"macroID", 0}, {"delay", 2}, {"HasVelmoraSupport", true}});
    (void)answerTo(&Self::DeleteAllEventsAtIndex, {{"ProductID", kKeyboard}, {"macroID", 0}, {"HasVelmoraSupport", 0}});
    // Each starts with deleting the old on-board copy.
    EXPECT_EQ(onBoard(kKeyboard), (QList<QVariantList> {{2, "<device>", 4}, {2, "<device>", 4}}));
    (void)answerTo(&Self::CopyDelayToEvents, {{"ProductID", kKeyboard}, {"macroID", 0}, {"delay", 2}});
    EXPECT_EQ(onBoard(kKeyboard).size(), 2);
}

TEST_F(QvCoreEngineMacroHandlerTest, NamesReadFromTheDeviceAreStoredUnderTheirNumber)
{
    qv::NotificationCenter::defaultCenter().post("CreateVelmoraMacro", {},
                                                 {{"ProductID", kKeyboard}, {"macroID", 12}, {"MessageID", 32}});
    EXPECT_TRUE(macros(kKeyboard).macros().isEmpty());
    qv::NotificationCenter::defaultCenter().post(
        "CreateVelmoraMacro", {},
        {{"ProductID", kKeyboard}, {"macroID", 12}, {"MacroName", "Dev"}, {"MessageID", 32}});
    EXPECT_EQ(macros(kKeyboard).macros(),
              (QVariantList {QVariantMap {{"MacroName", "Dev"}, {"delay", 0}, {"macroID", 12}}}));
}

// A command-queue worker announces a name: the registry and the macro side
// are used on the main thread, once its events run.
TEST_F(QvCoreEngineMacroHandlerTest, NamesAnnouncedOnAWorkerAreStoredOnTheMainThread)
{
    std::thread worker([] {
        qv::NotificationCenter::defaultCenter().post(
            "CreateVelmoraMacro", {}, {{"ProductID", kKeyboard}, {"macroID", 7}, {"MacroName", "Late"}});
    });
    worker.join();
    EXPECT_TRUE(macros(kKeyboard).macros().isEmpty());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(macros(kKeyboard).macros(),
              (QVariantList {QVariantMap {{"MacroName", "Late"}, {"delay", 0}, {"macroID", 7}}}));
}

TEST_F(QvCoreEngineMacroHandlerTest, MinimumDelayIsSentOnlyWhenGiven)
{
    m_delegate->SetMacroMinimumDelay({{"ProductID", kKeyboard}});
    EXPECT_TRUE(newRecords().isEmpty());
    m_delegate->SetMacroMinimumDelay({{"ProductID", kKeyboard}, {"mindelay", 300}});
    ASSERT_EQ(newRecords().size(), 1);
    const QString described = QvRecordingCommandQueue::describeRecord(newRecords().first());
    EXPECT_TRUE(described.contains("class 0x06, command 0x0607, attempts 5, CommandReplyDummy, 2c 2c")) << qPrintable(described);
    EXPECT_TRUE(answers().isEmpty());
}

TEST_F(QvCoreEngineMacroHandlerTest, RecordingHandlersPassTheirArguments)
{
    macros(kKeyboard)._startResult = 5;
    const Received started = answerTo(&Self::StartRecording, {{"ProductID", kKeyboard},
                                                              {"macroID", "M"},
                                                              {"MacroName", "Fire"},
                                                              {"DefaultDelay", 0.0155},
                                                              {"isAppendRecording", true}});
    EXPECT_EQ(started.messageId, 18);
    EXPECT_EQ(started.payload.value("ReturnStatus"), 5);
    EXPECT_EQ(macros(kKeyboard).calls("startRecording").value(0).arguments,
              (QVariantList {"M", "Fire", qint64(15), true, kKeyboard, "<device>"}));

    const Received single = answerTo(&Self::InitiateSingleKey, {{"ProductID", kKeyboard}});
    EXPECT_EQ(single.messageId, 29);
    EXPECT_EQ(macros(kKeyboard).calls("startSingleKey").value(0).arguments,
              (QVariantList {kKeyboard, "<device>", false}));
    EXPECT_EQ(answerTo(&Self::StartEditKey, {{"ProductID", kKeyboard}}).messageId, 21);
    EXPECT_EQ(answerTo(&Self::StopSingleKey, {{"ProductID", kKeyboard}}).messageId, 30);
    EXPECT_EQ(answerTo(&Self::StopRecording, {{"ProductID", kKeyboard}, {"eventsCount", 3}}).messageId, 19);
}

TEST_F(QvCoreEngineMacroHandlerTest, SaveRecordingStoresTheTrimmedItems)
{
    struct Case
    {
        const char *name;
        QVariantList recorded;
        QVariantList stored;
    };
    const QVariantMap click {{"page", 9}, {"argument", 1}, {"command", 1}};
    const Case cases[] = {
        {"nothing recorded", {}, kEvents},
        {"the ending click goes", {wait(30), key(5, 1), key(5, 0), key(1, 0), click},
         {wait(0), key(5, 1), key(5, 0)}},
        {"only the click", {click}, kEvents},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        macros(kKeyboard).setMacros({QVariantMap {{"macroID", "M"}, {"sequence", kEvents}}});
        macros(kKeyboard).setRecorded(c.recorded);
        const Received answer = answerTo(&Self::SaveRecording, {{"ProductID", kKeyboard}, {"macroID", "M"}});
        EXPECT_EQ(answer.messageId, 20);
        EXPECT_EQ(answer.payload.value("ReturnStatus"), 0);
        EXPECT_EQ(answer.payload.value("MacroDetailContents").toMap().value("sequence"), c.stored);
    }
}

TEST(QvRecordedMacroItemsTest, TrimmingNeverRunsPastTheList)
{
    const QVariantMap click {{"page", 9}, {"argument", 1}, {"command", 1}};
    struct Case
    {
        const char *name;
        QVariantList items;
        QVariantList saved;
        QVariantList onTheFly;
    };
    const Case cases[] = {
        {"empty", {}, {}, {}},
        {"one click", {click}, {}, {}},
        {"one key press", {key(4, 1)}, {key(4, 1)}, {}},
        {"delay then click", {wait(9), click}, {}, {}},
        {"pair", {wait(9), key(4, 1), key(4, 0)}, {wait(0), key(4, 1), key(4, 0)}, {wait(9), key(4, 1), key(4, 0)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QvRecordedMacroItems::prepareForSaving(c.items), c.saved);
        EXPECT_EQ(QvRecordedMacroItems::droppingTrailingPress(c.items), c.onTheFly);
    }
}

TEST_F(QvCoreEngineMacroHandlerTest, OnTheFlyRecordingAssignsTheNextKey)
{
    qv::ManualClock clock;
    qv::ScopedClock scoped(clock);
    manager(kKeyboard)->_activeProfileSettings = QVariantMap {{"ProfileID", "profile-1"}, {"QvKeys", QVariantMap {}}};
    macros(kKeyboard).setRecorded({wait(5), key(4, 1), key(4, 0)});

    send(35, {{"ProductID", kKeyboard}});
    send(36, {{"ProductID", kKeyboard}});
    EXPECT_TRUE(answers().isEmpty());
    const QString macroId = macros(kKeyboard).otfMacroId().toString();
    ASSERT_FALSE(macroId.isEmpty());
    EXPECT_EQ(names(calls(kKeyboard)).mid(0, 6),
              (QStringList {"setMacroLED", "setLEDEffectStatic", "device.setBlockReport", "device.setAcceptRawKey",
                            "device.switchToDefaultSetting", "switchToGameMode"}));
    EXPECT_EQ(macros(kKeyboard).calls("setBlinkingEffect").size(), 1);
    EXPECT_EQ(macros(kKeyboard).calls("setLEDEffect").size(), 1);

    send(8, {{"ProductID", kKeyboard}, {"PageId", 65281}, {"HidCode", 5}});
    (void)answers();
    const QList<Call> updates = operations(kKeyboard);
    ASSERT_EQ(updates.size(), 1);
    const QVariantList arguments = updates.first().arguments.first().toList();
    EXPECT_EQ(arguments.value(0), "profile-1");
    EXPECT_EQ(arguments.value(1).toMap().value("QvKeys").toMap().value("05"),
              (QVariantMap {{"command", 10}, {"param1", macroId}, {"param2", 1}}));
}

TEST_F(QvCoreEngineMacroHandlerTest, OnTheFlyStopWithNothingRecordedStillAssigns)
{
    qv::ManualClock clock;
    qv::ScopedClock scoped(clock);
    m_delegate->StartRecordingOTF({{"ProductID", kKeyboard}});
    m_delegate->StopRecordingOTF({{"ProductID", kKeyboard}});
    EXPECT_EQ(macros(kKeyboard).macros().size(), 1);
    EXPECT_EQ(macros(kKeyboard).calls("setLEDEffect").size(), 1);

    // A failed save starts no assignment.
    macros(kKeyboard).setRecorded({key(4, 1), key(4, 0)});
    macros(kKeyboard).setMacros({});
    macros(kKeyboard).clearCalls();
    m_delegate->StopRecordingOTF({{"ProductID", kKeyboard}});
    EXPECT_TRUE(macros(kKeyboard).calls("setLEDEffect").isEmpty());
}

TEST_F(QvCoreEngineMacroHandlerTest, CancelRecordingOTFLeavesMiceAlone)
{
    for (const bool loggedOut : {false, true}) {
        SCOPED_TRACE(loggedOut);
        clearCalls();
        macros(kKeyboard)._userlogsout = loggedOut;
        m_delegate->CancelRecordingOTF({{"ProductID", kKeyboard}});
        EXPECT_EQ(macros(kKeyboard).calls("cancelRecordingOTF").size(), 1 + int(loggedOut));
        const QList<Call> made = calls(kKeyboard);
        ASSERT_FALSE(made.isEmpty());
        EXPECT_EQ(made.first().name, "device.switchToDefaultSetting");
        EXPECT_EQ(made.first().arguments.last(), loggedOut);
    }
    device(kMouse)._deviceType = "Mouse";
    clearCalls();
    m_delegate->CancelRecordingOTF({{"ProductID", kMouse}});
    EXPECT_TRUE(macros(kMouse).calls().isEmpty());
    EXPECT_TRUE(calls(kMouse).isEmpty());
}

} // namespace
