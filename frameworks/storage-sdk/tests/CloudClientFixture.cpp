#include "frameworks/storage-sdk/tests/CloudClientFixture.h"

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudSettings.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudTransport.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "testing/cloud-server/CloudClientSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace qv::sdk {

void ReplyRecorder::didReceiveResponse(const QVariantMap &reply)
{
    replies.push_back({reply, MainQueue::isMainThread()});
}

void CloudClientTest::SetUp()
{
    ASSERT_TRUE(preferences.isValid());
    qputenv("QV_PREFERENCES_DIR", preferences.path().toLocal8Bit());
}

void CloudClientTest::TearDown()
{
    QvCloudTransport::setTransferTimeout(QvCloudTransport::kTransferTimeout);
    qunsetenv("QV_PREFERENCES_DIR");
}

void CloudClientTest::startServer(const QByteArray &seed, cloudserver::CloudServerProcess::Certificate certificate)
{
    ASSERT_EQ(server.start(seed, certificate), std::nullopt);
    ASSERT_TRUE(cloudserver::pointCloudClientAt(server, cloudserver::FeedbackHost::TheService));
}

void CloudClientTest::setSetting(const char *key, const QString &value)
{
    UserDefaults defaults {QString::fromLatin1(QvCloudSettings::kDomain)};
    ASSERT_TRUE(defaults.setValue(QLatin1String(key), value));
}

bool CloudClientTest::waitForReplies(const ReplyRecorder &recorder, std::size_t count,
                                     std::chrono::milliseconds limit)
{
    QElapsedTimer timer;
    timer.start();
    while (recorder.replies.size() < count && timer.elapsed() < limit.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return recorder.replies.size() >= count;
}

void CloudClientTest::runFor(std::chrono::milliseconds time)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < time.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
}

void ServiceClientTest::startClient(const QByteArray &seed)
{
    startServer(seed);
    client = QvStorageSDKInterface::init();
    client->SetDelegate(&recorder);
}

QVariantMap ServiceClientTest::ask(void (QvStorageSDKInterface::*method)(const QVariantMap &),
                                   const QVariantMap &request)
{
    const std::size_t before = recorder.replies.size();
    (client.get()->*method)(request);
    if (!waitForReplies(recorder, before + 1))
        return {};
    return recorder.replies.back().reply;
}

} // namespace qv::sdk
