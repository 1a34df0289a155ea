// Frame output: row and show commands of both protocols, the single waiting
// frame, turn-off and the bounded wait for the worker.
#include "engine/lighting/QvPrismelFrameManager.h"
#include "testing/lighting-fakes/QvFakePrismelDeviceManager.h"
#include "testing/lighting-fakes/QvFakePrismelLightingDevice.h"

#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace qv {
namespace QvPrismelFrameManagerTests {

using namespace std::chrono_literals;
using Command = QvFakePrismelLightingDevice::Command;

QByteArray bytes(std::initializer_list<int> values, qsizetype size)
{
    QByteArray out(size, '\0');
    int i = 0;
    for (int v : values)
        out[i++] = char(v);
    return out;
}

QvPrismelFrame frameOf(std::initializer_list<QvPrismelFrameEntry> entries)
{
    QvPrismelFrame frame;
    for (const QvPrismelFrameEntry &entry : entries)
        frame.insert(entry);
    return frame;
}

struct Output
{
    QvFakePrismelDeviceManager manager;
    std::shared_ptr<QvFakePrismelLightingDevice> device = std::make_shared<QvFakePrismelLightingDevice>();
    std::unique_ptr<QvPrismelFrameManager> frames;

    explicit Output(quint16 platform, const QVariantMap &product = {})
        : manager(product, platform)
        , frames(QvPrismelFrameManager::initWithDevice(device, platform, &manager))
    {
    }
};

// The commands of one frame on a class-3 device with every colour black.
QList<Command> blankClass3Frame(quint16 platform, int rows)
{
    QList<Command> out;
    for (int row = 0; row < rows; ++row)
        out.append({platform, 0x03, 0x030B, bytes({0xFF, row, 0x00, 0x15}, 70)});
    out.append({platform, 0x03, 0x030A, bytes({0x05}, 16)});
    return out;
}

void expectCommands(const QList<Command> &actual, const QList<Command> &expected, const char *what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].platform, expected[i].platform) << what << " command " << i;
        EXPECT_EQ(actual[i].commandType, expected[i].commandType) << what << " command " << i;
        EXPECT_EQ(actual[i].commandID, expected[i].commandID) << what << " command " << i;
        EXPECT_EQ(actual[i].parameters.toHex(' '), expected[i].parameters.toHex(' ')) << what << " command " << i;
    }
}

TEST(FrameManager, NeedsADevice)
{
    QvFakePrismelDeviceManager manager;
    EXPECT_EQ(QvPrismelFrameManager::initWithDevice(nullptr, 0x2500, &manager), nullptr);
}

TEST(FrameManager, BlankFrameIsEveryRowBlackThenTheShowCommand)
{
    Output out(0x2500);
    EXPECT_FALSE(out.frames->pushFrame(std::nullopt));
    ASSERT_TRUE(out.frames->waitForAllOperationsToFinish(1s));
    expectCommands(out.device->commands(), blankClass3Frame(0x2500, 6), "blank frame");
}

struct KeyCase
{
    const char *name;
    quint16 platform;
    QVariantMap product;
    qint64 columns;        // what the output sends per row
    QvPrismelFrameEntry entry;
    Command row2;          // the command of row 2; the other rows are black
    Command show;
};

TEST(FrameManager, OneKeyLandsAtItsRowAndColumn)
{
    const QVariantMap wide{{"MatrixMaxColumns", 23}};
    QByteArray class3 = bytes({0xFF, 2, 0x00, 0x15}, 70);
    class3[4 + 5] = char(255);
    QByteArray prismel = bytes({0x00, 0x05, 2, 0x00, 21}, 74);
    prismel[5 + 5] = char(255);
    QByteArray prismelWide = bytes({0x00, 0x05, 2, 0x00, 22}, 74);
    prismelWide[5 + 22] = char(1);
    prismelWide[5 + 23 + 22] = char(2);
    prismelWide[5 + 46 + 22] = char(3);
    QByteArray class3Mixed = bytes({0xFF, 2, 0x00, 0x15}, 70);
    class3Mixed[4 + 21] = char(44);     // 300: low 8 bits
    class3Mixed[26 + 21] = char(127);   // fraction cut off
    const Command prismelShow{0x4001, 0x0F, 0x0F02, bytes({0x00, 0x05, 0x08}, 17)};

    const KeyCase cases[] = {
        {"Class3", 0x2500, {}, 22, {2, 5, 255, 0, 0}, {0x2500, 0x03, 0x030B, class3},
         {0x2500, 0x03, 0x030A, bytes({0x05}, 16)}},
        {"Class0F", 0x4001, {}, 22, {2, 5, 255, 0, 0}, {0x4001, 0x0F, 0x0F03, prismel}, prismelShow},
        {"Class0FWide", 0x4001, wide, 23, {2, 22, 1, 2, 3}, {0x4001, 0x0F, 0x0F03, prismelWide}, prismelShow},
        {"Class3CutsAWideProductTo22", 0x2500, wide, 22, {2, 21, 300, 127.9, 0}, {0x2500, 0x03, 0x030B, class3Mixed},
         {0x2500, 0x03, 0x030A, bytes({0x05}, 16)}},
    };
    for (const KeyCase &c : cases) {
        Output out(c.platform, c.product);
        EXPECT_EQ(out.frames->matrixMaxColumns(), c.columns) << c.name;
        out.frames->setRGBMatrix(frameOf({c.entry}));
        const QList<Command> sent = out.device->commands();
        ASSERT_EQ(sent.size(), 7) << c.name;
        for (int row = 0; row < 6; ++row) {
            if (row == 2) {
                expectCommands({sent[row]}, {c.row2}, c.name);
                continue;
            }
            QByteArray black = c.row2.parameters;
            const int first = c.platform == 0x2500 ? 4 : 5;
            black.replace(first, black.size() - first, QByteArray(black.size() - first, '\0'));
            black[c.platform == 0x2500 ? 1 : 2] = char(row);
            expectCommands({sent[row]}, {{c.row2.platform, c.row2.commandType, c.row2.commandID, black}}, c.name);
        }
        expectCommands({sent[6]}, {c.show}, c.name);
    }
}

TEST(FrameManager, EntriesOutsideTheMatrixAreIgnored)
{
    Output out(0x2500);
    out.frames->setRGBMatrix(frameOf({{0, 22, 255, 255, 255},
                                      {6, 0, 255, 255, 255},
                                      {-1, 3, 255, 255, 255},
                                      {1, -1, 255, 255, 255}}));
    expectCommands(out.device->commands(), blankClass3Frame(0x2500, 6), "column 22 does not spill into row 1");
}

// Starts sending one frame and keeps the device busy with its first row.
void busyWithFirstFrame(Output &out)
{
    out.device->hold();
    out.frames->pushFrame(std::nullopt);
    while (out.device->waitingCommands() == 0)
        std::this_thread::yield();
}

TEST(FrameManager, OnlyTheNewestWaitingFrameIsSent)
{
    Output out(0x2500);
    busyWithFirstFrame(out);
    for (int i = 1; i <= 10; ++i)
        out.frames->pushFrame(frameOf({{0, 0, double(i), 0, 0}}));
    out.device->release();
    ASSERT_TRUE(out.frames->waitForAllOperationsToFinish(1s));

    const QList<Command> sent = out.device->commands();
    ASSERT_EQ(sent.size(), 14) << "the frame being sent and the last one pushed";
    expectCommands(sent.mid(0, 7), blankClass3Frame(0x2500, 6), "first frame");
    EXPECT_EQ(quint8(sent[7].parameters[4]), 10) << "red of key 0 in the second frame";
}

TEST(FrameManager, DetachedDeviceGetsNothing)
{
    Output out(0x2500);
    busyWithFirstFrame(out);
    out.frames->pushFrame(frameOf({{0, 0, 9, 0, 0}}));
    out.device->setAttached(false);
    out.device->release();
    ASSERT_TRUE(out.frames->waitForAllOperationsToFinish(1s));
    EXPECT_EQ(out.device->commands().size(), 7) << "the queued frame is dropped once the device has gone";

    out.device->clearCommands();
    out.frames->pushFrame(std::nullopt);
    out.frames->clearMatrix();
    out.frames->cancelAll();
    ASSERT_TRUE(out.frames->waitForAllOperationsToFinish(1s));
    EXPECT_TRUE(out.device->commands().isEmpty());
}

TEST(FrameManager, ClearMatrixTurnsOffClass3AndDropsTheWaitingFrame)
{
    Output class3(0x2500);
    busyWithFirstFrame(class3);
    class3.frames->pushFrame(frameOf({{0, 0, 9, 0, 0}}));
    std::thread clearing([&] { class3.frames->clearMatrix(); });
    while (class3.device->waitingCommands() < 2)
        std::this_thread::yield();
    class3.device->release();
    clearing.join();
    ASSERT_TRUE(class3.frames->waitForAllOperationsToFinish(1s));
    const QList<Command> sent = class3.device->commands();
    ASSERT_EQ(sent.size(), 8) << "the frame being sent completes; the waiting one is dropped";
    expectCommands({sent[1]}, {{0x2500, 0x03, 0x030A, bytes({0x00, 0, 0, 0, 0, 0x01}, 16)}}, "turn-off");

    for (quint16 platform : {0x4000, 0x4001}) {
        Output prismel(platform);
        prismel.frames->clearMatrix();
        prismel.frames->executeFinal();
        EXPECT_TRUE(prismel.device->commands().isEmpty()) << "platform " << platform;
        prismel.frames->setPrismelKBRGBTurnOffLEDEffectToDevice(*prismel.device, platform);
        expectCommands(prismel.device->commands(), {{platform, 0x0F, 0x0F02, bytes({0x00, 0x05, 0x00}, 17)}},
                       "the class-0x0F turn-off on its own");
    }
}

TEST(FrameManager, WaitForTheWorkerEndsAtItsLimit)
{
    ManualClock clock;
    ScopedClock scoped(clock);
    Output out(0x2500);
    busyWithFirstFrame(out);

    std::atomic<int> result{-1};
    std::thread waiter([&] { result = out.frames->waitForAllOperationsToFinish(2s) ? 1 : 0; });
    while (result.load() < 0) {
        clock.advance(500ms);
        std::this_thread::yield();
    }
    waiter.join();
    EXPECT_EQ(result.load(), 0) << "a device that does not answer does not hold the caller";

    out.device->release();
    EXPECT_TRUE(out.frames->waitForAllOperationsToFinish(2s));
    EXPECT_EQ(out.device->commands().size(), 7);
}

} // namespace QvPrismelFrameManagerTests
} // namespace qv
