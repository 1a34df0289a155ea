#pragma once
// A launched engine delegate over the fixture plug-ins with recording device
// managers and command queue, a configurator peer on the reply port, and
// requests sent to the engine's port the way the configurator sends them.

#include "engine/core/QvCoreEngineAppDelegate.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "testing/configurator-peer/ConfiguratorPeer.h"
#include "testing/engine-fakes/QvRecordingCommandQueue.h"
#include "testing/engine-fakes/QvRecordingDeviceManager.h"

#include <QHash>

namespace handlertest {

constexpr int kKeyboard = 3121; // wired
constexpr int kMouse = 2565;    // wired, docked as 37
constexpr int kDock = 37;
constexpr int kUnknown = 4242;  // no plug-in
constexpr char kOwnDevice[] = "<own device>";

using Call = QvRecordingDeviceManager::Call;
using Received = ConfiguratorPeer::Received;

class HandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_peer.start());
        QvCoreEngineServices services;
        services.deviceManagerFactory = QvRecordingDeviceManager::factory(m_journal, [this](QvRecordingDeviceManager &m) {
            m.recordingDevice()._attached = true;
            m_managers.insert(m.recordingDevice().productID(), &m);
        });
        services.commandQueue = m_queue;
        m_delegate = std::make_unique<QvCoreEngineAppDelegate>(std::move(services));
        m_delegate->applicationWillFinishLaunching();
        ASSERT_TRUE(m_delegate->isLaunched());
        ASSERT_NE(manager(kKeyboard), nullptr);
        ASSERT_NE(manager(kDock), nullptr);
        manager(kDock)->_isDeviceWired = false;
        clearCalls();
    }

    QvRecordingDeviceManager *manager(int productId) const { return m_managers.value(productId); }
    QvRecordingDevice &device(int productId) const { return manager(productId)->recordingDevice(); }

    void clearCalls()
    {
        for (QvRecordingDeviceManager *m : std::as_const(m_managers))
            m->clearCalls();
        m_recordsBefore = m_queue->records().size();
        m_peer.clear();
    }

    // Sends the request to the engine's port as the configurator does.
    static void send(qint32 messageId, const QVariantMap &request)
    {
        porttest::offMainThread([&] { ConfiguratorPeer::sendRequestToRemotePort(request, messageId); });
    }

    // The calls made on a manager so far, without the profile queries.
    QList<Call> calls(int productId) const
    {
        QList<Call> kept;
        for (const Call &call : manager(productId)->calls()) {
            if (call.name != QLatin1String("manageProfiles"))
                kept.append(call);
        }
        return kept;
    }
    QList<Call> operations(int productId) const
    {
        return manager(productId)->calls(QStringLiteral("manageDeviceProfilesAndSettingsWithData"));
    }
    static QStringList names(const QList<Call> &calls)
    {
        QStringList list;
        for (const Call &call : calls)
            list.append(call.name);
        return list;
    }
    // The command records queued since the last clearCalls().
    QList<QByteArray> newRecords() const { return m_queue->records().mid(m_recordsBefore); }

    // Everything the peer received for the requests sent so far: a request
    // that is always answered (62) goes last, its answer is left out.
    QList<Received> answers()
    {
        send(62, {{"ResponseMsgPortName", "marker"}});
        EXPECT_TRUE(porttest::spinUntil([&] {
            const auto received = m_peer.received();
            return !received.isEmpty() && received.last().messageId == 62;
        }));
        QList<Received> all = m_peer.received();
        if (!all.isEmpty())
            all.removeLast();
        m_peer.clear();
        return all;
    }
    static QList<qint32> ids(const QList<Received> &received)
    {
        QList<qint32> list;
        for (const Received &r : received)
            list.append(r.messageId);
        return list;
    }

    enginetest::EngineRoot m_root;
    ConfiguratorPeer m_peer;
    std::shared_ptr<QvRecordingJournal> m_journal = std::make_shared<QvRecordingJournal>();
    std::shared_ptr<QvRecordingCommandQueue> m_queue = std::make_shared<QvRecordingCommandQueue>(m_journal);
    QHash<int, QvRecordingDeviceManager *> m_managers;
    std::unique_ptr<QvCoreEngineAppDelegate> m_delegate;
    qsizetype m_recordsBefore = 0;
};

} // namespace handlertest
