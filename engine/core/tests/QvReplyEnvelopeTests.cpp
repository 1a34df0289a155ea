// Handler answers through the reply envelope, read by a configurator-side
// peer on the real reply port.
#include "engine/core/EnginePortNames.h"
#include "engine/core/QvReplyEnvelope.h"
#include "engine/core/tests/PortTestSupport.h"
#include "testing/configurator-peer/ConfiguratorPeer.h"

#include <QObject>
#include <QPoint>

namespace {

class QvReplyEnvelopeTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_peer.start()); }

    // Sends a last envelope that surely arrives, so that whatever was
    // going to arrive before it has.
    QList<ConfiguratorPeer::Received> receivedBeforeMarker()
    {
        QvReplyEnvelope::sendBackResponse({{"ResponseMsgPortDict", QVariantMap {{"Marker", true}}}, {"MessageID", 999}});
        const int before = int(m_peer.received().size());
        EXPECT_TRUE(m_peer.waitForMessages(before > 0 ? before : 1));
        QList<ConfiguratorPeer::Received> all = m_peer.received();
        EXPECT_FALSE(all.isEmpty());
        if (!all.isEmpty()) {
            EXPECT_EQ(all.last().messageId, 999);
            all.removeLast();
        }
        return all;
    }

    porttest::PrivateRoot m_root;
    ConfiguratorPeer m_peer;
};

TEST_F(QvReplyEnvelopeTest, AnswersGoToTheReplyPortWithTheEnvelopeId)
{
    struct Row
    {
        const char *name;
        QVariantMap envelope;
        qint32 expectedId;
    };
    const QVariantMap payload {{"ProductID", 0x1234}, {"ReturnDictionary", QVariantMap {{"ProfileID", 3}}}};
    const Row rows[] = {
        {"full envelope", {{"ResponseMsgPortDict", payload}, {"ResponseMsgPortName", "SkarnConfiguratorReplyPort"}, {"MessageID", 10}}, 10},
        {"no ResponseMsgPortName", {{"ResponseMsgPortDict", payload}, {"MessageID", 58}}, 58},
        {"no MessageID", {{"ResponseMsgPortDict", payload}, {"ResponseMsgPortName", ""}}, 0},
        {"MessageID that is no number", {{"ResponseMsgPortDict", payload}, {"MessageID", "ten"}}, 0},
        {"empty payload dictionary", {{"ResponseMsgPortDict", QVariantMap()}, {"MessageID", 4}}, 4},
    };
    // The name in the envelope does not choose the destination.
    ConfiguratorPeer named(QStringLiteral("SkarnConfiguratorReplyPort"));
    ASSERT_TRUE(named.start());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_peer.clear();
        QvReplyEnvelope::sendBackResponse(row.envelope);
        ASSERT_TRUE(m_peer.waitForMessages(1));
        const auto received = m_peer.received();
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0].messageId, row.expectedId);
        EXPECT_TRUE(received[0].isDictionary);
        EXPECT_EQ(received[0].payload, row.envelope.value("ResponseMsgPortDict").toMap());
        EXPECT_TRUE(m_peer.violations().isEmpty()) << m_peer.violations().join(u'\n').toStdString();
    }
    EXPECT_TRUE(named.received().isEmpty());
}

TEST_F(QvReplyEnvelopeTest, EnvelopeWithoutAnEncodablePayloadSendsNothing)
{
    QvReplyEnvelope::sendBackResponse({{"ResponseMsgPortName", "x"}, {"MessageID", 1}});
    QvReplyEnvelope::sendBackResponse({{"ResponseMsgPortDict", QVariantList {1, 2}}, {"MessageID", 2}});
    QvReplyEnvelope::sendBackResponse({{"ResponseMsgPortDict", QVariantMap {{"Point", QPoint(1, 2)}}}, {"MessageID", 3}});
    EXPECT_TRUE(receivedBeforeMarker().isEmpty());
    EXPECT_EQ(m_peer.chunkCount(), 1);
}

TEST_F(QvReplyEnvelopeTest, LargeAnswersArriveWholeAndWellFormed)
{
    QVariantList layers;
    for (int i = 0; i < 3000; ++i)
        layers.append(QVariantMap {{"uuid", QStringLiteral("LAYER-%1").arg(i)}, {"enabled", i % 2 == 0}, {"keys", QByteArray(17, char(i))}});
    const QVariantMap payload {{"ProductID", 7}, {"ExportRGBLayerList", layers}};
    m_peer.setLoadedProductId(7);
    QvReplyEnvelope::sendBackResponse({{"ResponseMsgPortDict", payload}, {"MessageID", 95}});
    ASSERT_TRUE(m_peer.waitForMessages(1));
    EXPECT_GT(m_peer.chunkCount(), 2);
    const auto accepted = m_peer.accepted();
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_EQ(accepted[0].payload, payload);
    EXPECT_TRUE(m_peer.violations().isEmpty()) << m_peer.violations().join(u'\n').toStdString();
}

} // namespace
