// The configurator-side peer: its reading rules, what it accepts, its
// conformance notes and its request sender, over real ports.
#include "platform/foundation/PropertyList.h"
#include "platform/messageport/MessagePortClient.h"
#include "platform/messageport/MessagePortServer.h"
#include "testing/configurator-peer/ConfiguratorPeer.h"
#include "testing/configurator-peer/ConfiguratorReplyReader.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;

namespace {

QByteArray chunk(qint64 flag, const QByteArray &slice)
{
    return qv::PropertyList::toBinary(QVariantMap {{"qvdata", slice}, {"qvcontflag", flag}});
}

QByteArray encoded(const QVariantMap &map)
{
    return qv::PropertyList::toBinary(map);
}

TEST(ConfiguratorReplyReader, FollowsTheFlagsAndIgnoresOthers)
{
    const QByteArray payload = encoded({{"ProductID", 5}, {"Blob", QByteArray(70000, 'z')}});
    const QByteArray a = payload.left(32768), b = payload.mid(32768, 32768), c = payload.mid(65536);

    ConfiguratorReplyReader reader;
    EXPECT_FALSE(reader.addChunk(1, chunk(2, "stale half message")));
    EXPECT_FALSE(reader.addChunk(1, chunk(2, a)));     // restarts
    EXPECT_FALSE(reader.addChunk(1, chunk(7, "odd"))); // ignored
    EXPECT_FALSE(reader.addChunk(1, qv::PropertyList::toBinary(QVariantMap {{"qvdata", QByteArray("x")}})));
    EXPECT_FALSE(reader.addChunk(1, chunk(1, b)));
    const auto delivery = reader.addChunk(9, chunk(0, c));
    ASSERT_TRUE(delivery);
    EXPECT_EQ(delivery->messageId, 9);
    EXPECT_EQ(delivery->payload, payload);
    EXPECT_TRUE(delivery->isDictionary);
    EXPECT_EQ(delivery->dictionary.value("ProductID"), QVariant(qint64(5)));
    EXPECT_EQ(reader.chunkCount(), 6);
    // Everything but the well-formed chunks is noted.
    EXPECT_EQ(reader.violations(),
              QStringList({"chunk 1: first slice of 18 bytes", "chunk 2: a new message began inside another",
                           "chunk 3: flag 7", "chunk 4: keys qvdata", "chunk 4: qvcontflag is not an integer"}));

    const auto notDictionary = reader.addChunk(2, chunk(0, "no plist"));
    ASSERT_TRUE(notDictionary);
    EXPECT_FALSE(notDictionary->isDictionary);
}

TEST(ConfiguratorReplyReader, NotesMalformedChunks)
{
    struct Row
    {
        const char *name;
        QByteArray bytes;
        const char *violation;
    };
    const Row rows[] = {
        {"not a plist", "garbage", "chunk 1: not a dictionary"},
        {"xml plist", qv::PropertyList::toXml(QVariantMap {{"qvdata", QByteArray("a")}, {"qvcontflag", 0}}),
         "chunk 1: not a binary property list"},
        {"extra key", encoded({{"qvdata", QByteArray("a")}, {"qvcontflag", 0}, {"id", 1}}),
         "chunk 1: keys id,qvcontflag,qvdata"},
        {"text slice", encoded({{"qvdata", "a"}, {"qvcontflag", 0}}), "chunk 1: qvdata is not data"},
        {"empty last slice", chunk(0, {}), "chunk 1: last slice of 0 bytes"},
        {"middle outside a message", chunk(1, QByteArray(32768, 'm')), "chunk 1: a middle chunk outside a message"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ConfiguratorReplyReader reader;
        (void)reader.addChunk(1, row.bytes);
        EXPECT_TRUE(reader.violations().contains(QLatin1String(row.violation))) << reader.violations().join(u';').toStdString();
    }
}

class ConfiguratorPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        qputenv("QV_TMP_DIR", m_root.path().toUtf8());
    }
    void TearDown() override { qunsetenv("QV_TMP_DIR"); }

    QTemporaryDir m_root;
};

TEST_F(ConfiguratorPeerTest, AcceptsOnlyTheLoadedProductExceptProductFreeIds)
{
    ConfiguratorPeer peer;
    ASSERT_TRUE(peer.start());
    EXPECT_FALSE(peer.start());
    peer.setLoadedProductId(0x1234);
    struct Row
    {
        qint32 id;
        QVariantMap payload;
        bool accepted;
    };
    const Row rows[] = {
        {10, {{"ProductID", 0x1234}}, true},
        {10, {{"ProductID", "4660"}}, true},
        {10, {{"ProductID", 0x1235}}, false},
        {10, {}, false},
        {56, {}, true},
        {62, {{"ProductID", 1}}, true},
        {68, {}, true},
    };
    {
        qv::MessagePortClient client(QStringLiteral("PelluxConfiguratorReplyPort"));
        ASSERT_TRUE(client.isValid());
        for (const Row &row : rows)
            ASSERT_EQ(client.send(row.id, chunk(0, encoded(row.payload)), 5s), qv::MessagePortStatus::Success);
    }
    ASSERT_TRUE(peer.waitForMessages(int(std::size(rows))));
    const auto received = peer.received();
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(received[i].messageId, rows[i].id);
        EXPECT_EQ(received[i].accepted, rows[i].accepted);
    }
    EXPECT_EQ(peer.accepted().size(), 5);
    peer.clear();
    EXPECT_TRUE(peer.received().isEmpty());
    EXPECT_EQ(peer.chunkCount(), 0);
}

TEST_F(ConfiguratorPeerTest, RequestSenderChunksAsRequests)
{
    std::vector<std::pair<qint32, QByteArray>> chunks;
    const auto engine = qv::MessagePortServer::create(QStringLiteral("QuorvikDeviceEngineMsgPort"),
                                                      [&](qint32 id, const QByteArray &bytes) {
                                                          chunks.emplace_back(id, bytes);
                                                      });
    ASSERT_TRUE(engine);
    const QVariantMap request {{"ProductID", 5}, {"Blob", QByteArray(40000, 'r')}};
    std::atomic<int> result {0};
    std::thread sender([&] { result = ConfiguratorPeer::sendRequestToRemotePort(request, 10); });
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (result == 0 && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    sender.join();
    EXPECT_EQ(result.load(), -50);

    ConfiguratorReplyReader reader;
    std::optional<ConfiguratorReplyReader::Delivery> delivery;
    ASSERT_EQ(chunks.size(), 2u);
    for (const auto &[id, bytes] : chunks) {
        EXPECT_EQ(id, 10);
        delivery = reader.addChunk(id, bytes);
    }
    ASSERT_TRUE(delivery);
    EXPECT_EQ(delivery->dictionary, request);
    EXPECT_TRUE(reader.violations().isEmpty());

    // No engine: nothing to wait for.
    EXPECT_EQ(ConfiguratorPeer::sendRequestToRemotePort(request, 10, QStringLiteral("Absent")), -50);
}

} // namespace
