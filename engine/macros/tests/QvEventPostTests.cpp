// Synthetic events and system shortcuts, posted to a recording input device.
#include "engine/macros/QvEventPost.h"
#include "engine/macros/QvSystemShortcutsUtil.h"
#include "platform/foundation/Clock.h"
#include "platform/input/FixedShortcutPreferences.h"
#include "platform/input/RecordingSyntheticInput.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantList>

#include <linux/input-event-codes.h>

using qv::input::RecordingSyntheticInput;
using Batches = std::vector<RecordingSyntheticInput::Batch>;

namespace {

RecordingSyntheticInput::Batch keys(std::initializer_list<std::pair<quint16, qint32>> codes)
{
    RecordingSyntheticInput::Batch batch;
    for (const auto &[code, value] : codes)
        batch.push_back({EV_KEY, code, value});
    return batch;
}

class EventPostTest : public ::testing::Test
{
protected:
    void SetUp() override { QvEventPost::forgetLastNullEvent(); }

    std::shared_ptr<RecordingSyntheticInput> input = std::make_shared<RecordingSyntheticInput>();
    QvEventPost post {input};
    qv::ManualClock clock;
    qv::ScopedClock scoped {clock};
};

} // namespace

TEST_F(EventPostTest, KeyStrokePressesAndReleasesItsModifiers)
{
    EXPECT_EQ(post.postKeyCodeEvent(20, 1, 0, 0x120000), 0);
    EXPECT_EQ(post.postKeyCodeEvent(20, 1, 1, 0x120000), 0);
    EXPECT_EQ(post.postKeyCodeEvent(20, 0, 0, 0), 0);
    const Batches expected {
        keys({{KEY_LEFTSHIFT, 1}, {KEY_LEFTMETA, 1}}),
        keys({{KEY_3, 1}}),
        keys({{KEY_3, 2}}), // held: the modifiers are down already
        keys({{KEY_3, 0}}),
        keys({{KEY_LEFTMETA, 0}, {KEY_LEFTSHIFT, 0}}),
    };
    EXPECT_EQ(input->batches(), expected);
}

TEST_F(EventPostTest, KeyEventsOfEachKind)
{
    const struct
    {
        const char *name;
        std::function<int(QvEventPost &)> call;
        int result;
        Batches batches;
    } rows[] = {
        {"down 2 is a key-up", [](QvEventPost &p) { return p.postKeyCodeEvent(0, 2, 0); }, 0, {keys({{KEY_A, 0}})}},
        {"flag state carries no modifiers", [](QvEventPost &p) { return p.postKeyCodeEvent(123, 1, 0); }, 0,
         {keys({{KEY_LEFT, 1}})}},
        {"control and option", [](QvEventPost &p) { return p.postKeyCodeEvent(124, 1, 0, 0xC0000); }, 0,
         {keys({{KEY_LEFTCTRL, 1}, {KEY_LEFTALT, 1}}), keys({{KEY_RIGHT, 1}})}},
        {"a modifier key's own flag is not pressed twice",
         [](QvEventPost &p) { return p.postKeyCodeEvent(55, 1, 0, 0x100000); }, 0, {keys({{KEY_LEFTMETA, 1}})}},
        {"unknown key", [](QvEventPost &p) { return p.postKeyCodeEvent(52, 1, 0); }, QvEventPost::kUnknownKey, {}},
        {"modifier up", [](QvEventPost &p) { return p.postModifierKeyCodeEvent(56); }, 0,
         {keys({{KEY_LEFTSHIFT, 0}})}},
        {"eject press", [](QvEventPost &p) { return p.postSystemDefineEvent(14, 1); }, 0, {keys({{KEY_EJECTCD, 1}})}},
        {"mute release", [](QvEventPost &p) { return p.postSystemDefineEvent(7, 0); }, 0, {keys({{KEY_MUTE, 0}})}},
        {"unknown media key", [](QvEventPost &p) { return p.postSystemDefineEvent(9, 1); }, QvEventPost::kUnknownKey,
         {}},
        {"button 4 down", [](QvEventPost &p) { return p.postMouseButtonEvent(4, 1); }, 0, {keys({{BTN_EXTRA, 1}})}},
        {"button 0 up", [](QvEventPost &p) { return p.postMouseButtonEvent(0, 0); }, 0, {keys({{BTN_LEFT, 0}})}},
        {"button 1 down 2 is up", [](QvEventPost &p) { return p.postMouseButtonEvent(1, 2); }, 0,
         {keys({{BTN_RIGHT, 0}})}},
        {"button 9", [](QvEventPost &p) { return p.postMouseButtonEvent(9, 1); }, QvEventPost::kUnknownKey, {}},
        {"scroll down three", [](QvEventPost &p) { return p.postScrollWheelEvent(-3, 0); }, 0,
         {{{EV_REL, REL_WHEEL, -3}}}},
        {"scroll left one", [](QvEventPost &p) { return p.postScrollWheelEvent(0, 1); }, 0,
         {{{EV_REL, REL_HWHEEL, -1}}}},
        {"null event", [](QvEventPost &p) { return p.postNULLEvent(); }, 0, {{}}},
    };
    for (const auto &row : rows) {
        auto fresh = std::make_shared<RecordingSyntheticInput>();
        QvEventPost poster(fresh);
        EXPECT_EQ(row.call(poster), row.result) << row.name;
        EXPECT_EQ(fresh->batches(), row.batches) << row.name;
    }
}

TEST_F(EventPostTest, PlayKeysPostANullEventAtMostEveryTenSeconds)
{
    EXPECT_EQ(post.postSystemDefineEvent(16, 1), 0);
    EXPECT_EQ(post.postSystemDefineEvent(16, 0), 0);
    clock.advance(std::chrono::seconds(9));
    EXPECT_EQ(post.postSystemDefineEvent(19, 1), 0);
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(post.postSystemDefineEvent(20, 1), 0);
    const Batches expected {
        keys({{KEY_PLAYPAUSE, 1}}), {}, keys({{KEY_PLAYPAUSE, 0}}), keys({{KEY_FASTFORWARD, 1}}),
        keys({{KEY_REWIND, 1}}),    {},
    };
    EXPECT_EQ(input->batches(), expected);
}

TEST_F(EventPostTest, FailuresComeBackAndTheNullEventStillFollows)
{
    input->setResult(19);
    EXPECT_EQ(post.postSystemDefineEvent(16, 1), 19);
    EXPECT_EQ(post.postKeyCodeEvent(8, 1, 0, 0x100000), 19);
    EXPECT_EQ(input->batches(), (Batches {keys({{KEY_PLAYPAUSE, 1}}), {}, keys({{KEY_LEFTMETA, 1}})}));
    EXPECT_EQ(post.findHIDSystem(), 0);
    QvEventPost none {std::shared_ptr<qv::input::SyntheticInput>()};
    EXPECT_EQ(none.findHIDSystem(), qv::input::SyntheticInput::kNoDevice);
    EXPECT_EQ(none.postKeyCodeEvent(0, 1, 0), qv::input::SyntheticInput::kNoDevice);
}

namespace {

QVariantMap userHotKey(const QVariant &parameters, const QVariant &enabled = true)
{
    QVariantMap entry {{QStringLiteral("value"), QVariantMap {{QStringLiteral("parameters"), parameters}}}};
    if (enabled.isValid())
        entry.insert(QStringLiteral("enabled"), enabled);
    return entry;
}

class ShortcutsTest : public ::testing::Test
{
protected:
    QvSystemShortcutsUtil &table(std::optional<QVariantMap> hotKeys)
    {
        prefs->setHotKeys(std::move(hotKeys));
        util = std::make_unique<QvSystemShortcutsUtil>(prefs);
        util->setEventPost(&post);
        return *util;
    }
    QVariantMap slot(int number) const { return util->shortcuts().value_or(QMap<int, QVariantMap>()).value(number); }

    std::shared_ptr<RecordingSyntheticInput> input = std::make_shared<RecordingSyntheticInput>();
    QvEventPost post {input};
    std::shared_ptr<qv::input::FixedShortcutPreferences> prefs = std::make_shared<qv::input::FixedShortcutPreferences>();
    std::unique_ptr<QvSystemShortcutsUtil> util;
};

QVariantMap shortcut(qint64 modifier, qint64 keycode)
{
    return {{QStringLiteral("modifier"), modifier}, {QStringLiteral("keycode"), keycode}};
}

} // namespace

TEST_F(ShortcutsTest, DefaultsPostTheirKeyStroke)
{
    QvSystemShortcutsUtil &util = table(std::nullopt);
    const QMap<int, QVariantMap> expected {
        {0, shortcut(0x100000, 8)},   {1, shortcut(0x100000, 7)},   {2, shortcut(0x100000, 9)},
        {3, shortcut(0x100000, 30)},  {4, shortcut(0x100000, 33)},  {5, shortcut(0x120000, 20)},
        {6, shortcut(0, 103)},        {7, shortcut(0x100000, 12)},  {8, shortcut(0x100000, 48)},
        {9, shortcut(0x40000, 123)},  {10, shortcut(0x40000, 124)},
    };
    EXPECT_EQ(util.shortcuts(), expected);

    util.executeShortcut(5, true);
    util.executeShortcut(5, false);
    util.executeShortcut(11, true);
    const Batches strokes {
        keys({{KEY_LEFTSHIFT, 1}, {KEY_LEFTMETA, 1}}),
        keys({{KEY_3, 1}}),
        keys({{KEY_3, 0}}),
        keys({{KEY_LEFTMETA, 0}, {KEY_LEFTSHIFT, 0}}),
    };
    EXPECT_EQ(input->batches(), strokes);

    util.setEventPost(nullptr);
    util.executeShortcut(0, true);
    EXPECT_EQ(input->batches().size(), strokes.size());
}

TEST_F(ShortcutsTest, UserHotKeysReplaceTheirSlots)
{
    QvSystemShortcutsUtil &util = table(QVariantMap {
        {QStringLiteral("79"), userHotKey(QVariantList {65535, 123, 0x840000})},
        {QStringLiteral("28"), userHotKey(QVariantList {65535, qint64(105), 0.0 + 0x20000})},
        {QStringLiteral("36"), userHotKey(QVariantList {65535, 2, 0x100000}, QVariant())},
        {QStringLiteral("8"), userHotKey(QVariantList {65535, 1, 0})},
    });
    EXPECT_EQ(slot(9), shortcut(0x840000, 123));
    EXPECT_EQ(slot(5), shortcut(0x20000, 105));
    EXPECT_EQ(slot(6), shortcut(0x100000, 2));
    EXPECT_EQ(slot(0), shortcut(0x100000, 8));
    util.executeShortcut(9, true);
    EXPECT_EQ(input->batches(), (Batches {keys({{KEY_LEFTCTRL, 1}}), keys({{KEY_LEFT, 1}})}));
}

TEST_F(ShortcutsTest, DisabledOrMalformedHotKeysKeepTheDefault)
{
    const struct
    {
        const char *name;
        QVariant entry;
    } rows[] = {
        {"disabled", userHotKey(QVariantList {65535, 1, 0}, false)},
        {"too short", userHotKey(QVariantList {65535, 1})},
        {"texts", userHotKey(QVariantList {65535, QStringLiteral("1"), QStringLiteral("0")})},
        {"fraction", userHotKey(QVariantList {65535, 1.5, 0})},
        {"negative key", userHotKey(QVariantList {65535, -1, 0})},
        {"key past the table", userHotKey(QVariantList {65535, 300, 0})},
        {"flags past 32 bits", userHotKey(QVariantList {65535, 1, qint64(1) << 33})},
        {"not a list", userHotKey(QStringLiteral("65535,1,0"))},
        {"no value", QVariantMap {{QStringLiteral("enabled"), true}}},
        {"not a dictionary", QVariantList {1, 2, 3}},
    };
    for (const auto &row : rows) {
        table(QVariantMap {{QStringLiteral("81"), row.entry}});
        EXPECT_EQ(slot(10), shortcut(0x40000, 124)) << row.name;
    }
}

TEST_F(ShortcutsTest, SlotsOfHotKeyIds)
{
    const std::pair<qint64, int> rows[] = {{28, 5}, {36, 6}, {79, 9}, {81, 10}, {0, 0}, {27, 0}, {80, 0}, {-28, 0}};
    for (const auto &[id, slot] : rows)
        EXPECT_EQ(QvSystemShortcutsUtil::getShortcutEngineConstant(id), slot) << id;
}

TEST_F(ShortcutsTest, AChangedPreferencesFileRebuildsTheTable)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shortcuts"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();
    auto watched = std::make_shared<qv::input::FixedShortcutPreferences>(std::nullopt, QStringList {file});
    QvSystemShortcutsUtil util(watched, std::chrono::milliseconds(20));
    ASSERT_TRUE(util.isListening());
    EXPECT_EQ(util.shortcuts()->value(9), shortcut(0x40000, 123));

    watched->setHotKeys(QVariantMap {{QStringLiteral("79"), userHotKey(QVariantList {65535, 0, 0x100000})}});
    ASSERT_TRUE(out.open(QIODevice::Append));
    out.write("changed");
    out.close();
    QDeadlineTimer deadline(5000);
    while (util.shortcuts()->value(9) != shortcut(0x100000, 0) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(util.shortcuts()->value(9), shortcut(0x100000, 0));

    util.stopListening();
    EXPECT_FALSE(util.isListening());
    // Nothing to watch: no watch.
    QvSystemShortcutsUtil unwatched(std::make_shared<qv::input::FixedShortcutPreferences>(
        std::nullopt, QStringList {dir.filePath(QStringLiteral("missing"))}));
    EXPECT_FALSE(unwatched.isListening());
}
