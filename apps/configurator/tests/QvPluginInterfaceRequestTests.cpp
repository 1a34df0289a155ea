// Requests from the plug-in interface to a recording engine port over real
// sockets: chunking and flags, one exchange per chunk, and an engine that is
// missing or comes back.
#include "apps/configurator/QvEngineRequestSender.h"
#include "apps/configurator/QvPluginInterface.h"
#include "Common/QvCoreUtility.h"
#include "engine/core/EnginePortNames.h"
#include "engine/core/tests/PortTestSupport.h"
#include "testing/engine-peer/QvEnginePortRecorder.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A request whose binary property list is exactly that many bytes.
QVariantMap requestOfEncodedSize(qsizetype size)
{
    // The lengths' and offsets' widths jump; a short text fills the gaps.
    for (qsizetype pad = 0; pad < 16; ++pad) {
        for (qsizetype blob = std::max<qsizetype>(0, size - 120); blob <= size; ++blob) {
            const QVariantMap request {
                {"ResponseMsgPortName", QString(pad, u'p')}, {"Blob", QByteArray(blob, 'r')}};
            const qsizetype encoded = QvCoreUtility::convertDictionaryToData(request).size();
            if (encoded == size)
                return request;
            if (encoded > size)
                break;
        }
    }
    ADD_FAILURE() << "no request of " << size << " bytes";
    return {};
}

class QvPluginInterfaceRequestTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_engine.start()); }

    porttest::PrivateRoot m_root;
    QvEnginePortRecorder m_engine;
    QvPluginInterface m_interface {nullptr};
};

struct ChunkCase
{
    qsizetype encodedSize; // 0: the empty dictionary
    QList<qint64> flags;
    QList<qsizetype> slices;
};

TEST_F(QvPluginInterfaceRequestTest, RequestsGoOutInChunksWithTheirFlags)
{
    const qsizetype emptySize = QvCoreUtility::convertDictionaryToData(QVariantMap()).size();
    const ChunkCase cases[] = {
        {70000, {2, 1, 0}, {32768, 32768, 70000 - 65536}},
        {32768, {0}, {32768}},
        {32769, {2, 0}, {32768, 1}},
        {65536, {2, 0}, {32768, 32768}},
        {0, {0}, {emptySize}},
    };
    for (const ChunkCase &c : cases) {
        SCOPED_TRACE(c.encodedSize);
        m_engine.clear();
        const QVariantMap request = c.encodedSize ? requestOfEncodedSize(c.encodedSize) : QVariantMap();
        m_interface.sendRequestToRemotePort(request, 6);
        ASSERT_TRUE(m_engine.waitForMessages(1));
        QList<qint64> flags;
        QList<qsizetype> slices;
        for (const auto &chunk : m_engine.chunks()) {
            EXPECT_EQ(chunk.messageId, 6);
            flags.append(chunk.flag.value_or(-1));
            slices.append(chunk.sliceSize);
        }
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(slices, c.slices);
        EXPECT_EQ(m_engine.messages().first().dictionary, request);
    }
}

TEST_F(QvPluginInterfaceRequestTest, EachChunkWaitsForThePortsAnswer)
{
    constexpr auto hold = 150ms;
    m_engine.setHoldTime(hold);
    const QVariantMap request = requestOfEncodedSize(70000);
    const auto start = std::chrono::steady_clock::now();
    porttest::offMainThread(
        [&] { QvEngineRequestSender::sendRequestToRemotePort(request, 6, QLatin1String(EnginePortNames::kEngine)); });
    // A sender that did not wait would be back long before the port held all three.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 3 * hold);
    const auto chunks = m_engine.chunks();
    ASSERT_EQ(chunks.size(), 3);
    for (int i = 1; i < chunks.size(); ++i)
        EXPECT_GE(chunks[i].started, chunks[i - 1].finished);
}

TEST_F(QvPluginInterfaceRequestTest, ARequestWhileNoEngineServesIsDroppedAndTheNextReachesItAgain)
{
    m_interface.sendRequestToRemotePort({{"n", 1}}, 26);
    ASSERT_TRUE(m_engine.waitForMessages(1));
    m_engine.stop();
    m_engine.clear();

    const auto start = std::chrono::steady_clock::now();
    QvEngineRequestSender::sendRequestToRemotePort({{"n", 2}}, 26, QLatin1String(EnginePortNames::kEngine));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);

    ASSERT_TRUE(m_engine.start());
    m_interface.sendPelluxRequestToRemotePort({{"n", 3}, {"ResponseMsgPortName", "SkarnConfiguratorReplyPort"}}, 56);
    ASSERT_TRUE(m_engine.waitForMessages(1));
    const auto messages = m_engine.messages();
    ASSERT_EQ(messages.size(), 1); // not the dropped one
    EXPECT_EQ(messages[0].messageId, 56);
    EXPECT_EQ(messages[0].dictionary.value("n"), 3);
}

TEST_F(QvPluginInterfaceRequestTest, RequestsGoOutOneAtATimeInOrder)
{
    for (int n = 0; n < 5; ++n)
        m_interface.sendRequestToRemotePort({{"n", n}, {"Blob", QByteArray(40000, char('a' + n))}}, 100 + n);
    ASSERT_TRUE(m_engine.waitForMessages(5));
    const auto messages = m_engine.messages();
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(messages[n].messageId, 100 + n);
        EXPECT_EQ(messages[n].dictionary.value("n"), n);
    }
}

} // namespace
