// Synthetic input against the kernel: events posted through a uinput device
// come out of its evdev node, also when a scripted driver message asks the
// key-assignment runtime for them.
#include "engine/macros/QvEventPost.h"
#include "engine/macros/QvOTFActionExecutor.h"
#include "engine/macros/QvOTFProcessor.h"
#include "platform/input/UinputSyntheticInput.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace {

constexpr auto kTimeLimit = std::chrono::milliseconds(20000);

struct Seen
{
    quint16 type;
    quint16 code;
    qint32 value;
    friend bool operator==(const Seen &, const Seen &) = default;
};

std::ostream &operator<<(std::ostream &out, const Seen &seen)
{
    return out << "{" << seen.type << "," << seen.code << "," << seen.value << "}";
}

// Reads the events of an evdev node, syncs left out.
class EvdevReader
{
public:
    explicit EvdevReader(const QString &node)
    {
        // The node appears when the kernel has registered the device.
        const auto end = std::chrono::steady_clock::now() + kTimeLimit;
        while (!QFile::exists(node) && std::chrono::steady_clock::now() < end)
            QThread::msleep(20);
        _fd = ::open(node.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    ~EvdevReader()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    [[nodiscard]] bool isOpen() const { return _fd >= 0; }

    // Waits until count events have arrived or the time is up.
    std::vector<Seen> read(std::size_t count)
    {
        std::vector<Seen> seen;
        const auto end = std::chrono::steady_clock::now() + kTimeLimit;
        while (seen.size() < count && std::chrono::steady_clock::now() < end) {
            pollfd fd {_fd, POLLIN, 0};
            if (::poll(&fd, 1, 100) <= 0)
                continue;
            input_event event {};
            while (::read(_fd, &event, sizeof event) == sizeof event) {
                if (event.type != EV_SYN)
                    seen.push_back({event.type, event.code, event.value});
            }
        }
        return seen;
    }

private:
    int _fd = -1;
};

class SyntheticInputKernelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFile::exists(QStringLiteral("/dev/uinput")))
            GTEST_SKIP() << "no /dev/uinput: run through scripts/vm-test";
        device = std::make_shared<qv::input::UinputSyntheticInput>(QStringLiteral("synthetic input test"));
        ASSERT_TRUE(device->isOpen()) << device->errorString().toStdString();
        ASSERT_FALSE(device->devnode().isEmpty());
        reader = std::make_unique<EvdevReader>(device->devnode());
        ASSERT_TRUE(reader->isOpen());
    }

    std::shared_ptr<qv::input::UinputSyntheticInput> device;
    std::unique_ptr<EvdevReader> reader;
};

void put32(QByteArray &bytes, qsizetype at, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(quint32(value) >> (8 * i));
}

// A driver message asking for a key event: virtual key, flags, down.
QByteArray keyEventMessage(qint32 macKeyCode, qint32 flags, bool down)
{
    QByteArray message(24 + 73, '\0');
    put32(message, 24, 104);
    put32(message, 28, 73);
    put32(message, 32, 16);
    put32(message, 56, macKeyCode);
    put32(message, 60, flags);
    put32(message, 64, down ? 1 : 0);
    put32(message, 24 + 61, down ? 1 : 0);
    return message;
}

} // namespace

TEST_F(SyntheticInputKernelTest, ShortcutKeystrokeButtonAndWheelReachTheReader)
{
    QvEventPost post(device);
    EXPECT_EQ(post.findHIDSystem(), 0);
    EXPECT_EQ(post.postKeyCodeEvent(8, 1, 0, 0x100000), 0);
    EXPECT_EQ(post.postKeyCodeEvent(8, 0, 0, 0), 0);
    EXPECT_EQ(post.postMouseButtonEvent(2, 1), 0);
    EXPECT_EQ(post.postMouseButtonEvent(2, 0), 0);
    EXPECT_EQ(post.postScrollWheelEvent(-2, 0), 0);
    EXPECT_EQ(post.postSystemDefineEvent(7, 1), 0);
    EXPECT_EQ(post.postSystemDefineEvent(7, 0), 0);
    const std::vector<Seen> expected {
        {EV_KEY, KEY_LEFTMETA, 1}, {EV_KEY, KEY_C, 1},      {EV_KEY, KEY_C, 0},     {EV_KEY, KEY_LEFTMETA, 0},
        {EV_KEY, BTN_MIDDLE, 1},   {EV_KEY, BTN_MIDDLE, 0}, {EV_REL, REL_WHEEL, -2}, {EV_KEY, KEY_MUTE, 1},
        {EV_KEY, KEY_MUTE, 0},
    };
    EXPECT_EQ(reader->read(expected.size()), expected);
}

TEST_F(SyntheticInputKernelTest, ScriptedDriverMessagesTypeKeys)
{
    QvOTFProcessor processor(0x1234, nullptr);
    processor.actionExecutor().setEventPost(std::make_unique<QvEventPost>(device));
    // Shift-A, then B.
    processor.handleMapping(keyEventMessage(0, 0x20000, true));
    processor.handleMapping(keyEventMessage(0, 0, false));
    processor.handleMapping(keyEventMessage(11, 0, true));
    processor.handleMapping(keyEventMessage(11, 0, false));
    const std::vector<Seen> expected {
        {EV_KEY, KEY_LEFTSHIFT, 1}, {EV_KEY, KEY_A, 1}, {EV_KEY, KEY_A, 0},
        {EV_KEY, KEY_LEFTSHIFT, 0}, {EV_KEY, KEY_B, 1}, {EV_KEY, KEY_B, 0},
    };
    EXPECT_EQ(reader->read(expected.size()), expected);
}
