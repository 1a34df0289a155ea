#include "engine/macros/macroHIDListener.h"

#include "engine/macros/eventParser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/input/ScriptedInputSource.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace std::chrono_literals;
using qv::input::InputDeviceInfo;

namespace {

constexpr quint16 kPid = 0x1234;
constexpr quint16 kVendor = 0x2F1E;

QByteArray report(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}
QByteArray keys(int modifiers, std::initializer_list<int> usages = {})
{
    QByteArray out(8, 0);
    out[0] = char(modifiers);
    int slot = 2;
    for (int u : usages)
        out[slot++] = char(u);
    return out;
}
QByteArray buttons(int mask)
{
    QByteArray out(8, 0);
    out[0] = char(mask);
    return out;
}

// Announcements as the recorder posts them, from any thread.
class Announcements
{
public:
    macroHIDListener::Poster poster()
    {
        return [this](const QString &name, const QVariantMap &userInfo) {
            std::lock_guard lock(m_mutex);
            m_posted.emplace_back(name, userInfo);
            m_changed.notify_all();
        };
    }
    bool waitFor(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 5s, [&] { return m_posted.size() >= count; });
    }
    std::vector<std::pair<QString, QVariantMap>> posted() const
    {
        std::lock_guard lock(m_mutex);
        return m_posted;
    }
    // The messages arrays, each joined with "|".
    QStringList messages() const
    {
        QStringList out;
        for (const auto &[name, info] : posted())
            out << info.value("messagesArray").toStringList().join('|');
        return out;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::pair<QString, QVariantMap>> m_posted;
};

// page, command, argument of each item, in order.
using Items = std::vector<std::array<qint64, 3>>;
Items compact(const QVariantList &list)
{
    Items out;
    for (const QVariant &v : list) {
        const QVariantMap m = v.toMap();
        out.push_back({m.value("page").toLongLong(), m.value("command").toLongLong(), m.value("argument").toLongLong()});
    }
    return out;
}

enum Device { keyboard, mouse, model, internal };

struct Step
{
    Device device;
    QByteArray bytes;  // empty: only the clock moves
    int advanceMs = 0; // after the report
    int settle = 0;    // announcements to wait for afterwards
    int result = 0;
};

class MacroRecorderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eventParser::initializeHIDCodeLUT();
        ids[keyboard] = source.addDevice({0, "Generic Keyboard", 0x1111, 0x0001, 1, 6, {}});
        ids[mouse] = source.addDevice({0, "Generic Mouse", 0x1111, 0x0002, 1, 2, {}});
        ids[model] = source.addDevice({0, "Quorvik Skarn Valor RGB", kVendor, kPid, 1, 6, {}});
        // An internal keyboard interface whose primary usage is another.
        ids[internal] = source.addDevice({0, "Apple Internal Keyboard / Trackpad", 0x05ac, 0x0262, 0xff00, 1, {{1, 6}}});
    }

    void run(const std::vector<Step> &steps, Announcements &announcements)
    {
        for (const Step &step : steps) {
            if (!step.bytes.isEmpty())
                source.report(ids[step.device], step.bytes, step.result);
            clock.advance(std::chrono::milliseconds(step.advanceMs));
            if (step.settle) {
                ASSERT_TRUE(announcements.waitFor(std::size_t(step.settle)));
            }
        }
    }

    qv::ManualClock clock;
    qv::ScopedClock scopedClock {clock};
    qv::input::ScriptedInputSource source;
    std::map<Device, quint64> ids;
};

} // namespace

TEST_F(MacroRecorderTest, RecordsScriptedInputIntoSequencesAndAnnouncements)
{
    const struct
    {
        const char *name;
        qint32 delay;
        bool showFirstWait;
        std::vector<Step> steps;
        Items items;
        QStringList messages;
    } cases[] = {
        {"real-time waits, first zero wait not shown", -1, false,
         {{keyboard, keys(0, {4}), 250}, {keyboard, keys(0)}},
         {{255, 0, 0}, {7, 1, 4}, {255, 0, 250}, {7, 0, 4}},
         {"Key Press A", "0.250 seconds delay\n|Key Release A"}},
        {"a default delay is every wait", 50, false,
         {{keyboard, keys(0, {4}), 250}, {keyboard, keys(0)}},
         {{255, 0, 50}, {7, 1, 4}, {255, 0, 50}, {7, 0, 4}},
         {"Key Press A", "0.050 seconds delay\n|Key Release A"}},
        {"the first wait shown when appending", 50, true,
         {{keyboard, keys(0, {4})}},
         {{255, 0, 50}, {7, 1, 4}},
         {"0.050 seconds delay\n|Key Press A"}},
        {"two keys in one report share their time", -1, false,
         {{keyboard, keys(0, {4, 5}), 30}, {keyboard, keys(0)}},
         {{255, 0, 0}, {7, 1, 4}, {255, 0, 0}, {7, 1, 5}, {255, 0, 30}, {7, 0, 4}, {255, 0, 0}, {7, 0, 5}},
         {"Key Press A", "0.000 seconds delay\n|Key Press B", "0.030 seconds delay\n|Key Release A",
          "0.000 seconds delay\n|Key Release B"}},
        {"modifiers keep the order they were first held", 10, false,
         {{keyboard, keys(0x02)}, {keyboard, keys(0x02, {4})}, {keyboard, keys(0x22, {4})}, {keyboard, keys(0)}},
         {{255, 0, 10}, {7, 1, 225}, {255, 0, 10}, {7, 1, 4}, {255, 0, 10}, {7, 1, 229},
          {255, 0, 10}, {7, 0, 225}, {255, 0, 10}, {7, 0, 4}, {255, 0, 10}, {7, 0, 229}},
         {"Key Press Left Shift", "0.010 seconds delay\n|Key Press A", "0.010 seconds delay\n|Key Press Right Shift",
          "0.010 seconds delay\n|Key Release Left Shift", "0.010 seconds delay\n|Key Release A",
          "0.010 seconds delay\n|Key Release Right Shift"}},
        {"one key released of two", 0, false,
         {{keyboard, keys(0, {4, 5})}, {keyboard, keys(0, {5})}},
         {{255, 0, 0}, {7, 1, 4}, {255, 0, 0}, {7, 1, 5}, {255, 0, 0}, {7, 0, 4}},
         {"Key Press A", "0.000 seconds delay\n|Key Press B", "0.000 seconds delay\n|Key Release A"}},
        {"F24 first records nothing on an ordinary keyboard", 0, false,
         {{keyboard, keys(0, {115})}, {keyboard, keys(0)}}, {}, {}},
        {"the internal keyboard records F24", 0, false,
         {{internal, keys(0, {115})}},
         {{255, 0, 0}, {7, 1, 115}}, {"Key Press F24"}},
        {"model keyboards read keys only after a key in the first slot", 0, false,
         {{model, keys(0, {2, 4})}, {keyboard, keys(0, {2, 4})}},
         {{255, 0, 0}, {7, 1, 4}}, {"Key Press A"}},
        {"reports longer than 8 bytes start with an id", 0, false,
         {{keyboard, report({1, 0, 0, 5, 0, 0, 0, 0, 0, 0, 9, 9})}},
         {{255, 0, 0}, {7, 1, 5}}, {"Key Press B"}},
        {"reports with an error result are ignored", 0, false,
         {{keyboard, keys(0, {4}), 0, 0, -1}}, {}, {}},
        {"a left click stopped within 0.1 s is dropped", -1, false,
         {{mouse, buttons(1), 50}, {mouse, buttons(0), 20}}, {}, {}},
        {"a release stopped within 0.1 s is dropped", -1, false,
         {{mouse, buttons(1), 150, 1}, {mouse, buttons(0), 50}},
         {{255, 0, 0}, {9, 1, 1}}, {"Left Button down\n"}},
        {"a deferred click is announced before the next event", -1, false,
         {{mouse, buttons(1), 20}, {keyboard, keys(0, {4})}},
         {{255, 0, 0}, {9, 1, 1}, {255, 0, 20}, {7, 1, 4}},
         {"Left Button down\n", "0.020 seconds delay\n|Key Press A"}},
        {"other buttons are announced at once", 5, false,
         {{mouse, buttons(2)}, {mouse, buttons(6)}, {mouse, buttons(0)}},
         {{255, 0, 5}, {9, 1, 2}, {255, 0, 5}, {9, 1, 3}, {255, 0, 5}, {9, 0, 2}, {255, 0, 5}, {9, 0, 3}},
         {"Right Button down\n", "0.005 seconds delay\n|Button 3 down\n", "0.005 seconds delay\n|Right Button up\n",
          "0.005 seconds delay\n|Button 3 up\n"}},
        {"9-byte mouse reports: id 4 ignored, others read from byte 1", 0, false,
         {{mouse, report({4, 2, 0, 0, 0, 0, 0, 0, 0})}, {mouse, report({1, 2, 0, 0, 0, 0, 0, 0, 0})},
          {mouse, report({2, 0})}},
         {{255, 0, 0}, {9, 1, 2}}, {"Right Button down\n"}},
        {"the release of F9 waits and is dropped at a quick stop", 0, false,
         {{keyboard, keys(0, {66})}, {keyboard, keys(0)}},
         {{255, 0, 0}, {7, 1, 66}}, {"Key Press F9"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Announcements announcements;
        {
            macroHIDListener recorder(source, announcements.poster());
            ASSERT_EQ(recorder.startListenCallerProductID(kPid, "Macro", c.delay, c.showFirstWait), 0);
            run(c.steps, announcements);
            EXPECT_EQ(recorder.stopListen(), 0);
            EXPECT_EQ(compact(recorder.eventArray()), c.items);
            EXPECT_FALSE(recorder.isRunning());
        }
        EXPECT_EQ(announcements.messages(), c.messages);
        for (const auto &[name, info] : announcements.posted())
            EXPECT_EQ(name, "MacroSequence4660");
        EXPECT_EQ(source.openDevices(), 0);
        EXPECT_EQ(source.openManagers(), 0);
    }
}

TEST_F(MacroRecorderTest, CapturesSingleKeysOnReportsThatHoldMore)
{
    qputenv("QV_VENDOR_ID", QByteArray::number(kVendor, 16));
    struct Posted
    {
        QString name;
        qint64 key, modifiers;
    };
    const struct
    {
        const char *name;
        bool edit, otf;
        std::vector<Step> steps;
        std::vector<Posted> posted;
    } cases[] = {
        {"shift then A, released silently", false, false,
         {{keyboard, keys(0x02)}, {keyboard, keys(0x02, {4})}, {keyboard, keys(0x02)}, {keyboard, keys(0)}},
         {{"SingleKeyEvent4660", 0, 2}, {"SingleKeyEvent4660", 4, 2}}},
        {"F24 is never announced", false, false, {{keyboard, keys(0, {115})}, {keyboard, keys(0)}}, {}},
        {"edit capture names a lone modifier", true, false,
         {{keyboard, keys(0x02)}, {keyboard, keys(0)}}, {{"SingleKeyEvent5437", 225, 2}}},
        {"the internal keyboard announces F24", false, false,
         {{internal, keys(0, {115})}, {internal, keys(0)}}, {{"SingleKeyEvent4660", 115, 0}}},
        {"on the fly: only the product's keyboard, Escape not announced", false, true,
         {{model, keys(0, {41})}, {model, keys(0)}, {keyboard, keys(0, {5})}, {model, keys(0x01, {6})}, {model, keys(0)}},
         {{"SingleKeyEventOTF4660", 6, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Announcements announcements;
        macroHIDListener recorder(source, announcements.poster());
        if (c.edit)
            recorder.turnEditToggle();
        ASSERT_EQ(recorder.startListenSingle(kPid, c.otf), 0);
        EXPECT_EQ(source.openHandles(ids[keyboard]), c.otf ? 0 : 1);
        run(c.steps, announcements);
        EXPECT_EQ(recorder.stopSingleKey(), 0);
        EXPECT_EQ(source.openDevices(), 0);
        const auto posted = announcements.posted();
        ASSERT_EQ(posted.size(), c.posted.size());
        for (std::size_t i = 0; i < posted.size(); ++i) {
            EXPECT_EQ(posted[i].first, c.posted[i].name);
            EXPECT_EQ(posted[i].second,
                      (QVariantMap {{"singleKey", c.posted[i].key}, {"singleKeyModif", c.posted[i].modifiers}}));
        }
    }
    qunsetenv("QV_VENDOR_ID");
}

TEST_F(MacroRecorderTest, OneRunAtATimeInTheProcess)
{
    Announcements first, second;
    macroHIDListener a(source, first.poster());
    macroHIDListener b(source, second.poster());
    EXPECT_EQ(source.openDevices(), 0) << "nothing is open before a run";
    ASSERT_EQ(a.startListenCallerProductID(kPid, "A", 0, false), 0);
    EXPECT_TRUE(a.isRunning());
    const int open = source.openDevices();
    EXPECT_EQ(open, 4);
    source.report(ids[keyboard], keys(0, {4}));

    // Another recorder neither restarts nor joins the running recording.
    EXPECT_EQ(b.startListenCallerProductID(99, "B", 0, false), macroHIDListener::kInputUnavailable);
    EXPECT_EQ(b.startListenSingle(99, false), macroHIDListener::kInputUnavailable);
    EXPECT_EQ(b.startListenOTF(), macroHIDListener::kInputUnavailable);
    b.turnEditToggle();
    EXPECT_EQ(b.stopListen(), 0);
    EXPECT_FALSE(b.isRunning());
    EXPECT_EQ(source.openDevices(), open);

    source.report(ids[keyboard], keys(0));
    EXPECT_EQ(a.stopListen(), 0);
    EXPECT_EQ(compact(a.eventArray()), (Items {{255, 0, 0}, {7, 1, 4}, {255, 0, 0}, {7, 0, 4}}));
    EXPECT_EQ(first.messages(), (QStringList {"Key Press A", "0.000 seconds delay\n|Key Release A"}));
    for (const auto &[name, info] : first.posted())
        EXPECT_EQ(name, "MacroSequence4660");
    EXPECT_TRUE(second.posted().empty());

    // Once it ended the other may record; its capture is no edit.
    ASSERT_EQ(b.startListenSingle(99, false), 0);
    source.report(ids[keyboard], keys(0x02));
    EXPECT_EQ(b.stopSingleKey(), 0);
    ASSERT_EQ(second.posted().size(), 1u);
    EXPECT_EQ(second.posted()[0].first, "SingleKeyEvent99");
    source.report(ids[keyboard], keys(0));
}

TEST_F(MacroRecorderTest, StartingAgainRestartsWithoutOpeningAgain)
{
    Announcements announcements;
    macroHIDListener recorder(source, announcements.poster());
    ASSERT_EQ(recorder.startListenCallerProductID(kPid, "M", -1, false), 0);
    source.report(ids[keyboard], keys(0, {4}));
    source.report(ids[keyboard], keys(0));
    const int open = source.openDevices();
    clock.advance(500ms);
    ASSERT_EQ(recorder.startListenCallerProductID(kPid, "M", -1, false), 0);
    EXPECT_EQ(source.openDevices(), open);
    EXPECT_EQ(source.openManagers(), 2);
    source.report(ids[keyboard], keys(0, {5}));
    EXPECT_EQ(recorder.stopListen(), 0);
    // Counted afresh: the first wait is 0 again and only B is kept.
    EXPECT_EQ(compact(recorder.eventArray()), (Items {{255, 0, 0}, {7, 1, 5}}));
    EXPECT_EQ(announcements.messages().last(), "Key Press B");
    EXPECT_EQ(recorder.stopListen(), 0) << "stopping twice changes nothing";
    EXPECT_EQ(recorder.eventArray().size(), 2);
    source.report(ids[keyboard], keys(0));
}

TEST_F(MacroRecorderTest, EndsWhenADeviceGoesAwayOrCannotOpen)
{
    Announcements announcements;
    {
        macroHIDListener recorder(source, announcements.poster());
        ASSERT_EQ(recorder.startListenCallerProductID(kPid, "M", 0, false), 0);
        source.report(ids[keyboard], keys(0, {4}));
        source.remove(ids[mouse]);
        EXPECT_FALSE(recorder.isRunning());
        EXPECT_EQ(source.openDevices(), 0);
        EXPECT_EQ(source.openManagers(), 0);
        EXPECT_EQ(compact(recorder.eventArray()), (Items {{255, 0, 0}, {7, 1, 4}}));
    }
    {
        // A device that cannot be opened is reported and skipped.
        source.setDeviceFails(ids[keyboard], true);
        macroHIDListener recorder(source, announcements.poster());
        testing::internal::CaptureStderr();
        ASSERT_EQ(recorder.startListenSingle(kPid, false), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: critical cannot open internal keyboard device\n");
        EXPECT_EQ(source.openDevices(), 2); // the model and internal keyboards
        source.remove(ids[model]);
        EXPECT_FALSE(recorder.isRunning());
        EXPECT_EQ(source.openDevices(), 0);
        source.setDeviceFails(ids[keyboard], false);
    }
    {
        // Input that cannot be reached: nothing stays open or claimed.
        source.setManagersFail(true);
        macroHIDListener recorder(source, announcements.poster());
        EXPECT_EQ(recorder.startListenCallerProductID(kPid, "M", 0, false), macroHIDListener::kInputUnavailable);
        EXPECT_EQ(recorder.startListenSingle(kPid, false), macroHIDListener::kInputUnavailable);
        EXPECT_FALSE(recorder.isRunning());
        EXPECT_EQ(source.openManagers(), 0);
        source.setManagersFail(false);
        macroHIDListener other(source, announcements.poster());
        EXPECT_EQ(other.startListenOTF(), 0);
        EXPECT_EQ(source.openDevices(), 2); // internal and keyboard; the mouse is gone
    }
    EXPECT_EQ(source.openDevices(), 0) << "destroying a running recorder closes its input";
}

TEST_F(MacroRecorderTest, AnnouncesOnTheSessionBus)
{
    auto &center = qv::DistributedNotificationCenter::defaultCenter();
    ASSERT_TRUE(center.isConnected());
    QVariantMap received;
    const auto observer = center.addObserver("MacroSequence0", [&](const qv::Notification &n) { received = n.userInfo; });
    macroHIDListener recorder(source);
    ASSERT_EQ(recorder.startListenOTF(), 0);
    source.report(ids[keyboard], keys(0, {30}));
    QDeadlineTimer deadline(5000);
    while (received.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    center.removeObserver(observer);
    EXPECT_EQ(received, (QVariantMap {{"messagesArray", QVariantList {"Key Press 1"}}}));
    source.report(ids[keyboard], keys(0));
    EXPECT_EQ(recorder.stopListen(), 0);
}
