#include "testing/configurator-peer/ConfiguratorPeer.h"

#include "platform/foundation/PropertyList.h"
#include "platform/messageport/MessagePortClient.h"
#include "platform/messageport/MessagePortServer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kRequestTimeout {5000};
constexpr int kRequestResult = -50;

bool isProductFree(qint32 messageId)
{
    return messageId == 56 || messageId == 62 || messageId == 68;
}

std::optional<int> productIdOf(const QVariantMap &payload)
{
    const QVariant value = payload.value(QStringLiteral("ProductID"));
    bool ok = false;
    int id = 0;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return int(value.toLongLong());
    case QMetaType::QString:
        id = value.toString().toInt(&ok, 10);
        return ok ? std::optional<int>(id) : std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

ConfiguratorPeer::ConfiguratorPeer(const QString &portName)
    : m_portName(portName)
{
}

ConfiguratorPeer::~ConfiguratorPeer()
{
    stop();
}

bool ConfiguratorPeer::start()
{
    if (m_thread)
        return false;
    std::promise<bool> opened;
    std::future<bool> result = opened.get_future();
    m_thread.reset(QThread::create([this, &opened] { serve(&opened); }));
    m_thread->start();
    if (result.get())
        return true;
    m_thread->wait();
    m_thread.reset();
    return false;
}

void ConfiguratorPeer::serve(std::promise<bool> *opened)
{
    QEventLoop loop;
    auto server = qv::MessagePortServer::create(
        m_portName, [this](qint32 messageId, const QByteArray &bytes) { onChunk(messageId, bytes); });
    if (!server) {
        opened->set_value(false);
        return;
    }
    {
        const std::lock_guard guard(m_lock);
        m_loop = &loop;
    }
    opened->set_value(true);
    loop.exec();
    server.reset();
    const std::lock_guard guard(m_lock);
    m_loop = nullptr;
}

void ConfiguratorPeer::stop()
{
    if (!m_thread)
        return;
    {
        const std::lock_guard guard(m_lock);
        if (m_loop)
            QMetaObject::invokeMethod(m_loop, &QEventLoop::quit, Qt::QueuedConnection);
    }
    m_thread->wait();
    m_thread.reset();
}

void ConfiguratorPeer::onChunk(qint32 messageId, const QByteArray &bytes)
{
    const std::lock_guard guard(m_lock);
    const auto delivery = m_reader.addChunk(messageId, bytes);
    if (!delivery)
        return;
    Received message;
    message.messageId = delivery->messageId;
    message.payload = delivery->dictionary;
    message.isDictionary = delivery->isDictionary;
    message.accepted = message.isDictionary && accepts(message.messageId, message.payload);
    m_received.append(message);
    m_arrived.notify_all();
}

bool ConfiguratorPeer::accepts(qint32 messageId, const QVariantMap &payload) const
{
    if (isProductFree(messageId))
        return true;
    return m_loadedProductId && productIdOf(payload) == m_loadedProductId;
}

void ConfiguratorPeer::setLoadedProductId(std::optional<int> productId)
{
    const std::lock_guard guard(m_lock);
    m_loadedProductId = productId;
}

QList<ConfiguratorPeer::Received> ConfiguratorPeer::received() const
{
    const std::lock_guard guard(m_lock);
    return m_received;
}

QList<ConfiguratorPeer::Received> ConfiguratorPeer::accepted() const
{
    const std::lock_guard guard(m_lock);
    QList<Received> result;
    std::copy_if(m_received.cbegin(), m_received.cend(), std::back_inserter(result),
                 [](const Received &r) { return r.accepted; });
    return result;
}

QStringList ConfiguratorPeer::violations() const
{
    const std::lock_guard guard(m_lock);
    return m_reader.violations();
}

int ConfiguratorPeer::chunkCount() const
{
    const std::lock_guard guard(m_lock);
    return m_reader.chunkCount();
}

void ConfiguratorPeer::clear()
{
    const std::lock_guard guard(m_lock);
    m_reader.reset();
    m_received.clear();
}

bool ConfiguratorPeer::waitForMessages(int count, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const bool onMainThread = QCoreApplication::instance()
        && QThread::currentThread() == QCoreApplication::instance()->thread();
    std::unique_lock guard(m_lock);
    while (m_received.size() < count) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (onMainThread) {
            guard.unlock();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            guard.lock();
            m_arrived.wait_for(guard, std::chrono::milliseconds(1));
        } else {
            m_arrived.wait_until(guard, deadline);
        }
    }
    return true;
}

int ConfiguratorPeer::sendRequestToRemotePort(const QVariantMap &request, qint32 messageId,
                                              const QString &portName)
{
    const QByteArray payload = qv::PropertyList::toBinary(request);
    if (payload.isEmpty())
        return kRequestResult;
    qv::MessagePortClient remote(portName, kRequestTimeout);
    for (qsizetype offset = 0; offset < payload.size() && remote.isValid();
         offset += ConfiguratorReplyReader::kSliceSize) {
        const qsizetype length = std::min(ConfiguratorReplyReader::kSliceSize, payload.size() - offset);
        qint64 flag = offset == 0 ? 2 : 1;
        if (offset + length == payload.size())
            flag = 0;
        const QVariantMap chunk {
            {QStringLiteral("qvdata"), payload.mid(offset, length)},
            {QStringLiteral("qvcontflag"), flag},
        };
        (void)remote.sendRequest(messageId, qv::PropertyList::toBinary(chunk), kRequestTimeout, kRequestTimeout);
    }
    return kRequestResult;
}
