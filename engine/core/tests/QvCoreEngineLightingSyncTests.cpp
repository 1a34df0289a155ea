// The lighting sync button over the engine's port: which connected devices
// are rewritten, the effect settings and colours they get, the lighting
// list, the delays and the announcements.
#include "engine/core/tests/LightingTestSupport.h"

#include "platform/foundation/PropertyList.h"

#include <QDebug>
#include <QElapsedTimer>

namespace {

using namespace lightingtest;

constexpr int kKeypad = 3329;

std::string text(const QVariant &value)
{
    QString out;
    QDebug(&out) << value;
    return out.toStdString();
}

QVariantMap rgb(double r, double g, double b)
{
    return {{"Red", r}, {"Green", g}, {"Blue", b}};
}

QVariantList colors(std::initializer_list<QVariantMap> list)
{
    QVariantList out;
    for (const QVariantMap &c : list)
        out.append(c);
    return out;
}

const QVariantMap kRed = rgb(1, 0, 0);
const QVariantMap kGreen = rgb(0, 1, 0);
const QVariantMap kBlue = rgb(0, 0, 1);
const QVariantMap kBlack = rgb(0, 0, 0);

class QvCoreEngineLightingSyncTest : public LightingHandlerTest
{
protected:
    void SetUp() override
    {
        LightingHandlerTest::SetUp();
        device(kDock)._attached = false;
        for (int productId : {kKeyboard, kMouse})
            extendPropertyList(productId, {{"LightingSyncingSettings", QVariantMap {}}});
        // Both kinds named: never a target.
        extendPropertyList(kKeypad, {{"LightingSyncingSettings", QVariantMap {}}, {"TriColorLightingSyncingSettings", QVariantMap {}}});
        manager(kKeypad)->_activeProfile = profile(3, {{"1", QVariantMap {{"Static", effect({kBlue})}}}});
    }

    static QVariantMap effect(std::initializer_list<QVariantMap> list, const QVariantMap &more = {})
    {
        QVariantMap settings = more;
        settings.insert("Colors", colors(list));
        return settings;
    }
    static QVariantMap profile(int profileId, const QVariantMap &leds, const QVariantList &lighting = {})
    {
        QVariantMap p {{"ProfileID", profileId}, {"LEDEffectList", leds}};
        if (!lighting.isEmpty())
            p.insert("Lighting", lighting);
        return p;
    }

    void sync(const QString &led, const QString &effectName)
    {
        send(92, {{"ProductID", kKeyboard},
                  {"ProfileID", 1},
                  {"DeviceSettingsDictionary",
                   QVariantMap {{"LEDIDToSync", led}, {"EffectToSync", effectName}, {"PIDLEDAffected", QVariantList {}}}}});
    }

    // Registers one more attached product of the sync's full-colour kind.
    void addProduct(const QString &name, int productId, const QString &type)
    {
        const QString list = m_root.listPath(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(list).path()));
        const QVariantMap settings {{"PID", productId}, {"DeviceType", type}, {"ProductString", name}};
        ASSERT_TRUE(qv::PropertyList::writeFile(
            list, QVariantMap {{"Default Settings", QVariantMap {{"DeviceSettings", settings}}}, {"LightingSyncingSettings", QVariantMap {}}},
            qv::PlistFormat::Xml));
        m_delegate->FindQuorvikDevice({{"DefaultQvPlistPath", list}, {"ProductID", productId}});
        ASSERT_NE(manager(productId), nullptr);
        manager(productId)->clearCalls();
    }

    // The settings of each operation-4 update of a device, in order.
    QVariantList updates(int productId) const
    {
        QVariantList settings;
        for (const Call &call : operations(productId)) {
            const QVariantList data = call.arguments.value(0).toList();
            EXPECT_EQ(call.arguments.value(1), 4);
            EXPECT_EQ(data.size(), 4);
            EXPECT_EQ(data.value(2), kOwnDevice);
            EXPECT_EQ(data.value(3), false);
            settings.append(QVariant(QVariantList {data.value(0), data.value(1)}));
        }
        return settings;
    }

    // Waits until the device has the number of updates.
    bool waitForUpdates(int productId, qsizetype count)
    {
        return porttest::spinUntil([&] { return operations(productId).size() >= count; }, std::chrono::seconds(10));
    }
};

TEST_F(QvCoreEngineLightingSyncTest, ReactiveFromTheKeyboardRewritesTheSameKindDevicesLaterWithAnAnnouncement)
{
    const QVariantMap keyboardStatic = effect({kGreen}, {{"Speed", 3}});
    manager(kKeyboard)->_activeProfile =
        profile(1, {{"1", QVariantMap {{"Afterglow", effect({kRed})}, {"Static", keyboardStatic}}}},
                {QVariantMap {{"LEDID", 1}, {"Enabled", false}, {"Effect", 5}}});
    manager(kMouse)->_activeProfile = profile(
        7, {{"1", QVariantMap {{"Static", effect({kBlue})}}}, {"2", QVariantMap {{"Static", effect({kBlue})}}}},
        {QVariantMap {{"LEDID", 1}, {"Enabled", false}, {"Effect", 5}}, QVariantMap {{"LEDID", 2}, {"Enabled", false}}});

    QElapsedTimer elapsed;
    elapsed.start();
    sync("1", "Reactive");
    ASSERT_TRUE(waitForUpdates(kMouse, 2));
    EXPECT_GE(elapsed.elapsed(), 300);
    ASSERT_TRUE(waitForUpdates(kKeyboard, 2));
    ASSERT_TRUE(porttest::spinUntil([&] { return m_peer.received().size() >= 2; }));

    // The mouse LED has no afterglow: the keyboard LED's static settings go
    // to its static slot with the afterglow's colours merged in; LED 2 is not
    // synced and leaves the lighting list.
    const QVariantMap mouseStatic = effect({kRed}, {{"Speed", 3}});
    EXPECT_EQ(updates(kMouse),
              (QVariantList {
                  QVariantList {7, QVariantMap {{"IsDeviceWired", true},
                                                {"LEDEffectList", QVariantMap {{"1", QVariantMap {{"Static", mouseStatic}}},
                                                                               {"2", QVariantMap {{"Static", effect({kBlue})}}}}}}},
                  QVariantList {7, QVariantMap {{"IsDeviceWired", true},
                                                {"Lighting", QVariantList {QVariantMap {{"LEDID", 1}, {"Enabled", true}, {"Effect", 0}}}}}},
              }))
        << text(updates(kMouse));
    // The keyboard itself has the effect: its own settings, effect code 6.
    const QVariantList keyboard = updates(kKeyboard);
    ASSERT_EQ(keyboard.size(), 2);
    EXPECT_EQ(keyboard[0].toList()[1].toMap().value("LEDEffectList").toMap().value("1").toMap().value("Afterglow"),
              effect({kRed}));
    EXPECT_EQ(keyboard[1].toList()[1].toMap().value("Lighting"),
              (QVariantList {QVariantMap {{"LEDID", 1}, {"Enabled", true}, {"Effect", 6}}}));
    EXPECT_TRUE(operations(kKeypad).isEmpty());

    // One announcement per rewritten device, of the source's lighting.
    const QList<Received> pushed = m_peer.received();
    ASSERT_EQ(ids(pushed), (QList<qint32> {58, 58}));
    for (const Received &push : pushed) {
        EXPECT_EQ(push.payload.value("ProductID"), kKeyboard);
        const QVariantMap returned = push.payload.value("ReturnDictionary").toMap();
        EXPECT_EQ(returned.keys(), (QStringList {"LEDEffectList", "Lighting", "ProfileID"}));
        EXPECT_EQ(returned.value("ProfileID"), 1);
    }
}

TEST_F(QvCoreEngineLightingSyncTest, ColoursAreMergedIntoTheTargetsColours)
{
    struct Row
    {
        const char *name;
        const char *effect;
        QVariantList source;
        QVariantList target;
        QVariantList merged;
    };
    const Row rows[] = {
        {"three onto one", "Wave", colors({kRed, kGreen, kBlue}), colors({kBlack}), colors({kRed, kGreen, kBlue})},
        {"one onto three", "Wave", colors({kGreen}), colors({kRed, kRed, kRed}), colors({kGreen})},
        {"one onto two", "Wave", colors({kGreen}), colors({kRed, kBlue}), colors({kGreen, kBlack})},
        {"black first onto fewer", "Wave", colors({kBlack, kBlue}), colors({kRed}), colors({kBlue})},
        {"black first onto as many", "Wave", colors({kBlack, kBlue}), colors({kRed, kRed}), colors({kBlack, kBlue})},
        // No colours onto three: no colour, and nothing breaks.
        {"none onto three", "Wave", {}, colors({kRed, kRed, kRed}), {}},
        {"none onto one", "Static", {}, colors({kRed}), colors({kBlack})},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clearCalls();
        const QString name = row.effect;
        const QVariantMap source {{"Colors", row.source}, {"Direction", 1}};
        manager(kKeyboard)->_activeProfile = profile(1, {{"1", QVariantMap {{name, source}}}});
        manager(kMouse)->_activeProfile =
            profile(7, {{"4", QVariantMap {{name, QVariantMap {{"Colors", row.target}, {"Direction", 1}}}}}});
        sync("1", name);
        ASSERT_TRUE(waitForUpdates(kMouse, 1));
        const QVariantMap written = updates(kMouse)[0].toList()[1].toMap().value("LEDEffectList").toMap()
                                        .value("4").toMap().value(name).toMap();
        EXPECT_EQ(written.value("Colors"), row.merged) << text(written);
        // A wave from a keyboard onto a mouse runs the other way.
        EXPECT_EQ(written.value("Direction"), name == "Wave" ? 2 : 1);
        ASSERT_TRUE(waitForUpdates(kKeyboard, 1));
        EXPECT_EQ(updates(kKeyboard)[0].toList()[1].toMap().value("LEDEffectList").toMap().value("1").toMap().value(name)
                      .toMap().value("Direction"),
                  1);
        ASSERT_TRUE(porttest::spinUntil([&] { return m_peer.received().size() >= 2; }));
    }
}

TEST_F(QvCoreEngineLightingSyncTest, AWaveTurnsForMiceAndSomeProductsAndUnlinksTheHeadsetsZonesFirst)
{
    constexpr int kMirrored = 76;
    constexpr int kLinkedHeadset = 3843;
    addProduct("Mirrored", kMirrored, "Mouse");
    addProduct("Linked", kLinkedHeadset, "Headset");
    const QVariantMap wave {{"Colors", colors({kRed})}, {"Direction", 1}};
    manager(kKeyboard)->_activeProfile = profile(1, {{"1", QVariantMap {{"Wave", wave}}}});
    for (int productId : {kMouse, kMirrored, kLinkedHeadset})
        manager(productId)->_activeProfile = profile(7, {{"1", QVariantMap {{"Wave", wave}}}});
    manager(kLinkedHeadset)->_activeProfile = [&] {
        QVariantMap p = manager(kLinkedHeadset)->_activeProfile.toMap();
        p.insert("LinkZones", true);
        return p;
    }();
    sync("1", "Wave");
    for (int productId : {kKeyboard, kMouse, kMirrored})
        ASSERT_TRUE(waitForUpdates(productId, 1));
    ASSERT_TRUE(waitForUpdates(kLinkedHeadset, 2));
    const auto direction = [&](int productId, qsizetype update) {
        return updates(productId)[update].toList()[1].toMap().value("LEDEffectList").toMap().value("1").toMap()
            .value("Wave").toMap().value("Direction");
    };
    EXPECT_EQ(direction(kKeyboard, 0), 1); // the source itself
    EXPECT_EQ(direction(kMouse, 0), 2);
    EXPECT_EQ(direction(kMirrored, 0), 1);
    EXPECT_EQ(updates(kLinkedHeadset)[0], (QVariantList {7, QVariantMap {{"IsDeviceWired", true}, {"LinkZones", false}}}));
    EXPECT_EQ(direction(kLinkedHeadset, 1), 1); // only mice turn for a keyboard
}

TEST_F(QvCoreEngineLightingSyncTest, IncompleteRequestsAndMissingSourceEffectsDoNothing)
{
    manager(kKeyboard)->_activeProfile = profile(1, {{"1", QVariantMap {{"Wave", effect({kRed})}}}});
    manager(kMouse)->_activeProfile = profile(7, {{"1", QVariantMap {{"Wave", effect({kBlue})}}}});
    const QVariantMap complete {{"LEDIDToSync", "1"}, {"EffectToSync", "Wave"}, {"PIDLEDAffected", 0}};
    for (const char *missing : {"LEDIDToSync", "EffectToSync", "PIDLEDAffected"}) {
        QVariantMap settings = complete;
        settings.remove(missing);
        send(92, {{"ProductID", kKeyboard}, {"DeviceSettingsDictionary", settings}});
    }
    send(92, {{"DeviceSettingsDictionary", complete}});
    send(92, {{"ProductID", kUnknown}, {"DeviceSettingsDictionary", complete}});
    sync("2", "Wave");   // no such LED
    sync("1", "Static"); // no such effect
    // Requests run in order: a complete one last shows the others did nothing.
    sync("1", "Wave");
    ASSERT_TRUE(waitForUpdates(kMouse, 1));
    ASSERT_TRUE(porttest::spinUntil([&] { return m_peer.received().size() >= 2; }));
    EXPECT_EQ(operations(kMouse).size(), 1);
    EXPECT_EQ(operations(kKeyboard).size(), 1);
}

} // namespace
