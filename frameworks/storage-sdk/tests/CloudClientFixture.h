#pragma once
// What the cloud client's tests share: the test cloud service, the client's
// settings pointed at it (in a preferences folder of the test's own), and a
// delegate that records each reply and the thread it came on.

#include "frameworks/storage-sdk/Classes/Interface/QvStorageSDKInterface.h"
#include "testing/cloud-server/CloudServerProcess.h"

#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace qv::sdk {

struct RecordedReply
{
    QVariantMap reply;
    bool onMainThread = false;
};

class ReplyRecorder : public QvPelluxStorageControllerDelegate
{
public:
    void didReceiveResponse(const QVariantMap &reply) override;

    std::vector<RecordedReply> replies;
};

class CloudClientTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the service and points the client's settings at it.
    void startServer(const QByteArray &seed = {},
                     cloudserver::CloudServerProcess::Certificate certificate =
                         cloudserver::CloudServerProcess::Certificate::SignedByTestCA);
    void setSetting(const char *key, const QString &value);

    // Runs the main event loop until the recorder has that many replies, or
    // the time is up; true when it has them.
    bool waitForReplies(const ReplyRecorder &recorder, std::size_t count,
                        std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Runs the main event loop for a while.
    static void runFor(std::chrono::milliseconds time);

    QTemporaryDir preferences;
    cloudserver::CloudServerProcess server;
};

// A test of one client with its recorder, asking one request at a time.
class ServiceClientTest : public CloudClientTest
{
protected:
    // Starts the service with the seed and makes the client.
    void startClient(const QByteArray &seed);
    // Sends one request and waits for its one reply (empty when none came).
    QVariantMap ask(void (QvStorageSDKInterface::*method)(const QVariantMap &), const QVariantMap &request);

    ReplyRecorder recorder;
    std::shared_ptr<QvStorageSDKInterface> client;
};

} // namespace qv::sdk
