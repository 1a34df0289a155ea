// The cloud client's parts that need no service: the main-thread hand-off
// and its release, the host setting's check, the versions on the wire, the
// operation table and the login's error titles.
#include "frameworks/storage-sdk/Classes/QvLoginController/QvLoginControllerWrapper/QvLoginControllerWrapper.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudOperations.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudSettings.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvMainThreadHandOff.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvCoreUtility.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace qv::sdk {
namespace {

using namespace std::chrono_literals;

void processEventsUntil(const std::function<bool()> &done, std::chrono::milliseconds limit = 5s)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limit.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(QvMainThreadHandOff, RunsWorkOnTheMainThreadWhileTheCallerWaits)
{
    QvMainThreadHandOff handOff;
    std::atomic<bool> ranOnMain {false};
    std::atomic<bool> returned {false};
    std::thread caller([&] {
        handOff.run([&] { ranOnMain = MainQueue::isMainThread(); });
        returned = true;
    });
    processEventsUntil([&] { return returned.load(); });
    caller.join();
    EXPECT_TRUE(ranOnMain);
    // On the main thread it runs at once.
    bool inline_ = false;
    handOff.run([&] { inline_ = true; });
    EXPECT_TRUE(inline_);
}

TEST(QvMainThreadHandOff, CloseReleasesAWaitingCallerAndDropsItsWork)
{
    QvMainThreadHandOff handOff;
    std::atomic<bool> ran {false};
    std::atomic<bool> returned {false};
    std::thread caller([&] {
        handOff.run([&] { ran = true; });
        returned = true;
    });
    // The main thread does not run its events: the caller stays waiting.
    QThread::msleep(100);
    EXPECT_FALSE(returned);
    handOff.close();
    caller.join();
    EXPECT_TRUE(returned);
    processEventsUntil([] { return false; }, 100ms);
    EXPECT_FALSE(ran);
    handOff.run([&] { ran = true; });
    EXPECT_FALSE(ran);
}

TEST(QvCloudSettings, AcceptsOnlyAHostAndAPort)
{
    struct Row
    {
        const char *host;
        bool valid;
    };
    for (const Row &row : {Row {"cloud.example.com", true}, Row {"127.0.0.1:8443", true}, Row {"localhost", true},
                           Row {"[::1]:443", true}, Row {"a-b.example.com:1", true}, Row {"", false},
                           Row {"example.com/evil", false}, Row {"user@example.com", false},
                           Row {"example.com:0", false}, Row {"example.com:65536", false},
                           Row {"example.com?x=1", false}, Row {"example.com#x", false},
                           Row {"http://example.com", false}, Row {"exa mple.com", false},
                           Row {"-example.com", false}, Row {"example.com:", false}}) {
        EXPECT_EQ(QvCloudSettings::isValidHost(QString::fromLatin1(row.host)), row.valid) << row.host;
    }
}

TEST(QvCloudSettings, AnOverrideStandsInForTheUserDefaults)
{
    const QString key = QLatin1String(QvCloudSettings::kCloudFeedbackHost);
    QvCloudSettings::setOverride(key, u"feedback.example.com"_qs);
    EXPECT_EQ(QvCloudSettings::current().feedbackHost, u"feedback.example.com"_qs);
    QvCloudSettings::setOverride(key, {});
    EXPECT_NE(QvCloudSettings::current().feedbackHost, u"feedback.example.com"_qs);
}

TEST(QvCoreUtility, VersionsAndNamesOnTheWire)
{
    EXPECT_EQ(QvCoreUtility::getSystemVersion(), u"10.15"_qs);
    EXPECT_FALSE(QvCoreUtility::getSystemName().isEmpty());
    EXPECT_EQ(QvCoreUtility::getSystemLanguage(), u"en"_qs);
    const QByteArray list = PropertyList::toXml(QVariantMap {{u"a"_qs, 1}});
    EXPECT_EQ(QvCoreUtility::convertDataToDictionary(list), QVariant(QVariantMap {{u"a"_qs, qint64(1)}}));
    EXPECT_FALSE(QvCoreUtility::convertDataToDictionary({}).isValid());
    EXPECT_FALSE(QvCoreUtility::convertDataToDictionary("not a list").isValid());
}

TEST(QvCloudOperations, EveryRequestCodeOnceAndNothingElse)
{
    EXPECT_EQ(QvCloudOperations::all().size(), 31u);
    for (const auto &entry : QvCloudOperations::all())
        EXPECT_EQ(QvCloudOperations::find(entry.operation, entry.subCode), &entry) << entry.operation;
    for (const auto &[operation, subCode] : {std::pair {0, 0}, {28, 0}, {4, 0}, {4, 99}, {4, 105}})
        EXPECT_EQ(QvCloudOperations::find(operation, subCode), nullptr) << operation << "/" << subCode;
    EXPECT_EQ(QvCloudOperations::find(4, 102)->replyOperation, 4);
    EXPECT_EQ(QvCloudOperations::userAgent("User/Login"), QByteArray("Velmora/0.0 MacOSX/10.15 User/Login"));
}

TEST(QvLoginControllerWrapper, KnowsTheFrontEndsErrorTitles)
{
    const QStringList titles = QvLoginControllerWrapper::httpErrorCodes();
    EXPECT_TRUE(titles.contains(u"503 Service Unavailable"_qs));
    EXPECT_TRUE(titles.contains(u"502 Bad Gateway"_qs));
    EXPECT_FALSE(titles.contains(u"Service Unavailable"_qs));
}

} // namespace
} // namespace qv::sdk
