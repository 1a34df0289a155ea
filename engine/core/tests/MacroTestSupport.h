#pragma once
// The handler fixture with a fake macro side for every device manager, and
// the distributed "commandReplyNotification%d" notifications it hears.

#include "engine/core/tests/HandlerTestSupport.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "testing/engine-fakes/QvFakeMacroOperations.h"

#include <QMutex>

namespace macrotest {

using namespace handlertest;
using MacroCall = QvFakeMacroOperations::Call;

class MacroHandlerTest : public HandlerTest
{
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        for (auto it = m_managers.cbegin(); it != m_managers.cend(); ++it)
            m_macros.insert(it.value(), std::make_shared<QvFakeMacroOperations>());
        m_delegate->setMacroOperationsLookup([this](QvDeviceManager *manager) -> QvDeviceMacroOperations * {
            return m_macros.value(manager).get();
        });
    }
    void TearDown() override
    {
        qv::DistributedNotificationCenter::defaultCenter().removeObservers(this);
        HandlerTest::TearDown();
    }

    QvFakeMacroOperations &macros(int productId) const { return *m_macros.value(manager(productId)); }

    // The on-board operations asked so far: [operation, "<device>", arguments...].
    QList<QVariantList> onBoard(int productId) const
    {
        QList<QVariantList> list;
        for (const MacroCall &call : macros(productId).calls(QStringLiteral("manageDeviceMacroWithData")))
            list.append(call.arguments);
        return list;
    }
    QList<int> onBoardOperations(int productId) const
    {
        QList<int> list;
        for (const QVariantList &arguments : onBoard(productId))
            list.append(arguments.first().toInt());
        return list;
    }

    // Collects the product's distributed replies that this process posted.
    void listen(int productId)
    {
        qv::DistributedNotificationCenter::defaultCenter().addObserver(
            QStringLiteral("commandReplyNotification%1").arg(productId),
            [this, productId](const qv::Notification &n) {
                // Other test processes on the bus post the same names.
                if (n.sender != qv::DistributedNotificationCenter::defaultCenter().uniqueName())
                    return;
                QMutexLocker locker(&m_lock);
                m_replies[productId].append(n.userInfo);
            },
            nullptr, {}, this);
    }
    QList<int> replyIds(int productId)
    {
        QMutexLocker locker(&m_lock);
        QList<int> ids;
        for (const QVariantMap &info : m_replies.value(productId))
            ids.append(info.value("MessageID").toInt());
        return ids;
    }
    QVariantMap lastReply(int productId)
    {
        QMutexLocker locker(&m_lock);
        return m_replies.value(productId).value(m_replies.value(productId).size() - 1);
    }

    // The one answer to a handler called directly.
    Received answerTo(void (QvCoreEngineAppDelegate::*handler)(const QVariantMap &), const QVariantMap &request)
    {
        ((*m_delegate).*handler)(request);
        const QList<Received> all = answers();
        EXPECT_EQ(all.size(), 1);
        return all.value(0);
    }

    QHash<QvDeviceManager *, std::shared_ptr<QvFakeMacroOperations>> m_macros;
    QMutex m_lock;
    QHash<int, QList<QVariantMap>> m_replies;
};

inline QVariantMap key(int usage, int command, int delay = 0)
{
    return {{"page", 7}, {"argument", usage}, {"command", command}, {"delay", delay}};
}
inline QVariantMap wait(int milliseconds)
{
    return {{"page", 255}, {"argument", milliseconds}, {"command", 0}};
}

} // namespace macrotest
