// Engine replies through the configurator's real reply port: reassembly,
// the filter on the loaded product, the routing to the shown plug-in, the
// other plug-ins and the main window controller, and the port's end.
#include "apps/configurator/QvPluginInterface.h"
#include "engine/core/EngineMessage.h"
#include "engine/core/EngineMessageChunk.h"
#include "engine/core/tests/PortTestSupport.h"
#include "platform/foundation/PropertyList.h"
#include "platform/messageport/MessagePortClient.h"
#include "testing/configurator-fakes/QvRecordingMainController.h"
#include "testing/configurator-fakes/QvRecordingOperationDelegate.h"
#include "testing/configurator-fakes/QvRecordingUpdaterPoster.h"
#include "testing/engine-peer/QvEnginePortRecorder.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

// Wired id 0x0AB1 (2737), its dock 0x0AB2 (2738).
const QVariantMap kWireless {{"Product id", "0x0AB1"}, {"Dock id", "0x0AB2"}};
const QVariantMap kDockOnly {{"Dock id", "0x0AB2"}};
const QVariantMap kWired {{"Product id", "0x04D2"}};
// A device list that surely reaches the main window controller, sent last.
const QVariantList kSentinelList {-1};
const QVariantMap kSentinel {{"AttachedDevices", kSentinelList}};

bool isSentinel(const QVariantMap &message)
{
    return message.value("AttachedDevices") == QVariant(kSentinelList);
}

class QvPluginInterfaceReplyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_interface->isMessagePortRunning());
        m_interface->setPluginInterfaceDelegate(&m_main);
        m_interface->setConfiguratorOperationPelluxDelegate(&m_main);
        m_interface->setConfiguratorOperationDelegate(&m_shown);
        m_main.setPluginDelegates({&m_shown, &m_other});
    }

    // Sends the replies and the sentinel in one go; true once the sentinel
    // reached the main window controller.
    bool deliver(const QList<std::pair<qint32, QVariantMap>> &replies)
    {
        // Under the loaded product's id, which the filter lets through.
        QVariantMap sentinel = kSentinel;
        const QVariantMap loaded = m_main.currentProductLoadedInfo();
        const QVariant product = loaded.value("Product id", loaded.value("Dock id"));
        if (product.isValid())
            sentinel.insert("ProductID", QvPluginInterface::getIntOfHexStr(product.toString()));
        auto all = replies;
        all.append({56, sentinel});
        return QvEnginePortRecorder::sendReplies(all) && sentinelArrived();
    }

    bool sentinelArrived()
    {
        return porttest::spinUntil([&] {
            const auto calls = m_main.record.calls();
            return !calls.isEmpty() && isSentinel(calls.last().data);
        });
    }

    // "who:method" of every call, without the sentinel; every one of them off
    // the main thread.
    QStringList received() const
    {
        QStringList result;
        const auto add = [&](const char *who, const QvCallRecord &record) {
            for (const auto &call : record.calls()) {
                EXPECT_FALSE(call.onMainThread) << call.method.toStdString();
                if (!isSentinel(call.data))
                    result.append(QStringLiteral("%1:%2").arg(who, call.method));
            }
        };
        add("main", m_main.record);
        add("shown", m_shown.record);
        add("other", m_other.record);
        return result;
    }

    void clear()
    {
        m_main.record.clear();
        m_shown.record.clear();
        m_other.record.clear();
    }

    porttest::PrivateRoot m_root;
    std::shared_ptr<QvRecordingUpdaterPoster> m_poster = std::make_shared<QvRecordingUpdaterPoster>();
    QvRecordingMainController m_main;
    QvRecordingOperationDelegate m_shown;
    QvRecordingOperationDelegate m_other;
    std::unique_ptr<QvPluginInterface> m_interface = std::make_unique<QvPluginInterface>(
        m_poster, QvPluginInterface::Options {.replyBufferLimit = 200000});
};

struct ReplyCase
{
    const char *name;
    QVariantMap loaded;
    bool queryingEdition;
    qint32 messageId;
    QVariantMap reply;
    QStringList expected;
};

TEST_F(QvPluginInterfaceReplyTest, RepliesReachTheirDelegates)
{
    const ReplyCase cases[] = {
        {"reply for the dock of the loaded product", kWireless, false, 4, {{"ProductID", 0x0AB2}},
         {"shown:loadSettings"}},
        {"reply for the wired id of the loaded product", kWireless, false, 4, {{"ProductID", 0x0AB1}},
         {"shown:loadSettings"}},
        {"reply for another product", kWireless, false, 4, {{"ProductID", 0x0AB3}}, {}},
        {"reply without a product", kWireless, false, 4, {}, {}},
        {"dock-only product takes its dock", kDockOnly, false, 4, {{"ProductID", 0x0AB2}}, {"shown:loadSettings"}},
        {"dock-only product takes product-free ids", kDockOnly, false, 62, {},
         {"shown:updateAllProfilesOfAllDevices"}},
        {"firmware version of a product not loaded", kWired, false, 14, {{"ProductID", 9999}},
         {"main:replyForFirmwareVersion"}},
        {"firmware version of the loaded product", kWired, false, 14, {{"ProductID", 1234}},
         {"main:replyForFirmwareVersion", "shown:getFWVersion"}},
        {"serial number of a product not loaded", kWired, false, 82, {{"ProductID", 9999}},
         {"main:replyForWarrantySerialNumber"}},
        {"profiles of all devices for any product", kWired, false, 62, {{"ProductID", 9999}},
         {"shown:updateAllProfilesOfAllDevices"}},
        {"calibration replies 84 and 85 share a callback", kWired, false, 84, {{"ProductID", 1234}},
         {"shown:manualCalibrationInitiation"}},
        {"calibration replies 84 and 85 share a callback", kWired, false, 85, {{"ProductID", 1234}},
         {"shown:manualCalibrationInitiation"}},
        {"a push without an operation", kWired, false, 95, {{"ProductID", 1234}}, {}},
        {"a delegate without setActiveProfile loses reply 10", kWired, false, 10, {{"ProductID", 1234}}, {}},
        {"nothing loaded drops reply 10", {}, false, 10, {{"ProductID", 1234}}, {}},
        {"nothing loaded: the device list goes to the main controller", {}, false, 56,
         {{"AttachedDevices", QVariantList {1234}}}, {"main:connectedDevices"}},
        {"edition query: profiles to every plug-in once", kWired, true, 62, {{"ProductID", 1234}},
         {"shown:updateAllProfilesOfAllDevices", "other:updateAllProfilesOfAllDevices"}},
        {"edition query: a changed profile to the shown plug-in", kWired, true, 58, {{"ProductID", 1234}},
         {"shown:updateProfile"}},
        {"edition query: reply 10 is dropped", kWired, true, 10, {{"ProductID", 1234}}, {}},
        {"edition query: the edition to the main controller", kWired, true, 68, {{"ProductID", 1234}},
         {"main:replyForDeviceEdition", "main:updateDeviceEdition"}},
        {"no edition query: the edition first to the main controller, then to the shown plug-in", kWired, false,
         68, {{"ProductID", 1234}}, {"main:replyForDeviceEdition", "shown:updateDeviceEdition"}},
        {"the edition of a product not loaded still reaches the main controller", kWired, false, 68,
         {{"ProductID", 9999}}, {"main:replyForDeviceEdition"}},
    };
    for (const ReplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        m_main.setLoadedProduct(c.loaded);
        m_main.setQueryingEdition(c.queryingEdition);
        clear();
        ASSERT_TRUE(deliver({{c.messageId, c.reply}}));
        EXPECT_EQ(received(), c.expected);
    }
}

TEST_F(QvPluginInterfaceReplyTest, LoadSettingsArrivesWholeAndSetActiveProfileIsLost)
{
    m_main.setLoadedProduct(kWired);
    const QVariantMap settings {{"ProductID", 1234}, {"AllDevSettings", QVariantMap {{"Blob", QByteArray(70000, 'q')}}}};
    ASSERT_TRUE(deliver({{4, settings}, {10, {{"ProductID", 1234}, {"ReturnDictionary", QVariantMap {}}}}}));
    const auto calls = m_shown.record.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].method, "loadSettings");
    EXPECT_EQ(calls[0].data, settings);
}

TEST_F(QvPluginInterfaceReplyTest, MessagesPastTheBufferLimitAreDroppedAndTheNextArrivesWhole)
{
    m_main.setLoadedProduct(kWired);
    const QVariantMap tooLarge {{"ProductID", 1234}, {"Blob", QByteArray(300000, 'x')}};
    const QVariantMap next {{"ProductID", 1234}, {"Blob", QByteArray(150000, 'y')}};
    ASSERT_TRUE(deliver({{4, tooLarge}, {4, next}}));
    const auto calls = m_shown.record.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].data, next);
}

TEST_F(QvPluginInterfaceReplyTest, ChunkFlagsFollowTheConfiguratorsRules)
{
    // Nothing loaded, so every message under id 56 reaches connectedDevices.
    const QByteArray whole = qv::PropertyList::toBinary(QVariantMap {{"AttachedDevices", QVariantList {7}}});
    const QByteArray other = qv::PropertyList::toBinary(QVariantMap {{"AttachedDevices", QVariantList {8}}});
    QVariantMap odd {{"qvdata", whole}, {"qvcontflag", 5}};
    QVariantMap noFlag {{"qvdata", whole}};
    const QList<std::pair<qint32, QByteArray>> chunks {
        // Another message's only chunk right after a first chunk: one
        // message that does not decode, an empty dictionary.
        {56, EngineMessageChunk::encode(QByteArrayView(whole).first(10), EngineMessageChunk::First)},
        {56, EngineMessageChunk::encode(other, EngineMessageChunk::Last)},
        // An unknown flag is ignored; a missing one ends the message.
        {56, qv::PropertyList::toBinary(odd)},
        {56, qv::PropertyList::toBinary(noFlag)},
        // A chunk that is no property list ends a message with what came.
        {56, EngineMessageChunk::encode(QByteArrayView(whole).first(20), EngineMessageChunk::First)},
        {56, EngineMessageChunk::encode(QByteArrayView(whole).sliced(20), EngineMessageChunk::Middle)},
        {56, QByteArray("no property list")},
    };
    ASSERT_TRUE(QvEnginePortRecorder::sendChunks(chunks));
    ASSERT_TRUE(m_main.record.waitFor(3, "connectedDevices"));
    const auto calls = m_main.record.calls();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0].data, QVariantMap());
    EXPECT_EQ(calls[1].data, (QVariantMap {{"AttachedDevices", QVariantList {7}}}));
    EXPECT_EQ(calls[2].data, (QVariantMap {{"AttachedDevices", QVariantList {7}}}));
}

TEST_F(QvPluginInterfaceReplyTest, InvalidatingClosesThePortAndEndsItsThread)
{
    const auto start = std::chrono::steady_clock::now();
    m_interface->invalidateMessagePort();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(m_interface->isMessagePortRunning());
    EXPECT_FALSE(qv::MessagePortClient(QStringLiteral("PelluxConfiguratorReplyPort"), 200ms).isValid());
    EXPECT_FALSE(QvEnginePortRecorder::sendReply(56, kSentinel));
    m_interface->invalidateMessagePort(); // twice is harmless
}

TEST_F(QvPluginInterfaceReplyTest, NoReplyOperationRunsOnceTheInterfaceIsGone)
{
    m_main.setLoadedProduct(kWired);
    m_shown.record.setDelay(30ms);
    QList<std::pair<qint32, QVariantMap>> replies;
    for (int i = 0; i < 40; ++i)
        replies.append({4, {{"ProductID", 1234}, {"n", i}}});
    ASSERT_TRUE(QvEnginePortRecorder::sendReplies(replies));
    ASSERT_TRUE(m_shown.record.waitFor(1));
    m_interface.reset();
    const int afterDestruction = m_shown.record.count({});
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(m_shown.record.count({}), afterDestruction);
    EXPECT_LT(afterDestruction, 40);
}

TEST(QvPluginInterfaceReplyPortTest, ASecondConfiguratorSendsButGetsNoReplies)
{
    porttest::PrivateRoot root;
    QvPluginInterface first(nullptr);
    QvPluginInterface second(nullptr);
    EXPECT_TRUE(first.isMessagePortRunning());
    EXPECT_FALSE(second.isMessagePortRunning());
}

} // namespace
