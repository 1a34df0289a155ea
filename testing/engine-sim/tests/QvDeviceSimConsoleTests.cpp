// The simulator's command lines: what they attach and remove on the
// simulated backend, their answers, and the device behind an entry.
#include "testing/engine-sim/QvDeviceSimConsole.h"

#include "testing/simdevices/QvSimulatedDevice3000.h"
#include "testing/uhid-bridge/QvUhidDeviceModels.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

namespace {

constexpr quint16 kVendor = 0x1B1C;

class QvDeviceSimConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(::pipe(m_pipe), 0);
        m_console = std::make_unique<QvDeviceSimConsole>(m_backend, kVendor, m_pipe[0]);
        m_backend->addWatcher(
            kVendor,
            [this](const std::vector<qv::hid::HidDeviceInfo> &entries) {
                for (const auto &entry : entries)
                    m_events.append(QStringLiteral("arrived %1").arg(entry.productID));
            },
            [this](quint64) { m_events.append(QStringLiteral("removed")); });
    }
    void TearDown() override
    {
        m_console.reset();
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
    }

    std::shared_ptr<qv::hid::SimulatedHidBackend> m_backend = std::make_shared<qv::hid::SimulatedHidBackend>();
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QvDeviceSimConsole> m_console;
    QStringList m_events;
};

TEST_F(QvDeviceSimConsoleTest, CommandsAttachAndRemoveDevices)
{
    const std::pair<const char *, const char *> cases[] = {
        {"attach 2500 0x04D2 answer=0081:0102", "attached 1234"},
        {"attach 2500 1234", "error: 1234 is attached already"},
        {"attach 2000 0x0500 profile=00ff", "attached 1280"},
        {"attach 9999 0x0600", "error: no model 9999 (models: 2000, 2500, 3000, conexant, keyboard, mouse)"},
        {"attach 2500 0x0700 answer=zz", "error: model 2500 takes answer=CCCC:HEX, not answer=zz"},
        {"attach 2500 0x10000", "error: unknown command \"attach 2500 0x10000\""},
        {"remove 0x0600", "error: 1536 is not attached"},
        {"remove 0x04D2", "removed 1234"},
        {"detach 0x0500", "error: unknown command \"detach 0x0500\""},
    };
    for (const auto &[line, answer] : cases)
        EXPECT_EQ(m_console->execute(QLatin1String(line)), QLatin1String(answer)) << line;
    EXPECT_EQ(m_events, (QStringList {"arrived 1234", "arrived 1280", "removed"}));
    const auto entries = m_backend->enumerate(kVendor);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].productID, 0x0500);
    EXPECT_EQ(entries[0].interfaceNumber, 0);
    EXPECT_EQ(entries[0].transport, QLatin1String(qv::hid::kTransportUSB));
}

// A platform 0x2500 read of a command by the attached device: a 90-byte
// feature report, the command at bytes 6-7 and the checksum (XOR of 0-87) at
// 88. The answer comes as hidraw reads it, with the report id (0) in front.
QByteArray read2500(qv::hid::SimulatedHidBackend &backend, quint16 command)
{
    const auto entries = backend.enumerate(kVendor);
    if (entries.size() != 1)
        return {};
    auto device = backend.open(entries[0].id);
    if (!device)
        return {};
    QByteArray request(90, '\0');
    request[1] = 0x1F;
    request[6] = char(command >> 8);
    request[7] = char(command & 0xFF);
    quint8 sum = 0;
    for (int i = 0; i < 88; ++i)
        sum ^= quint8(request[i]);
    request[88] = char(sum);
    if (!device->setReport(qv::hid::feature, 0,
                           std::span<const quint8>(reinterpret_cast<const quint8 *>(request.constData()), 90),
                           std::chrono::milliseconds(100)))
        return {};
    return device->getReport(qv::hid::feature, 0, 91, std::chrono::milliseconds(100)).value_or(QByteArray());
}

TEST_F(QvDeviceSimConsoleTest, TheAttachedDeviceAnswersItsReads)
{
    ASSERT_EQ(m_console->execute("attach 2500 0x04D2 answer=0081:0102"), "attached 1234");
    const QByteArray answer = read2500(*m_backend, 0x0081);
    ASSERT_FALSE(answer.isEmpty());
    EXPECT_EQ(answer.at(0), '\0');
    EXPECT_EQ(answer.mid(1 + 8, 2), QByteArray::fromHex("0102"));
}

TEST_F(QvDeviceSimConsoleTest, TheSerialSettingAnswersTheSerialNumberRead)
{
    const QByteArray serial = QByteArray("VX00000001").leftJustified(22, '\0');
    ASSERT_EQ(m_console->execute("attach mouse 0x04D2 serial=VX00000001"), "attached 1234");
    EXPECT_EQ(read2500(*m_backend, 0x0082).mid(1 + 8, 22), serial);

    const std::pair<const char *, const char *> refused[] = {
        {"attach 2500 0x0800 serial=",
         "error: model 2500 takes serial=TEXT of 1 to 22 Latin-1 characters, not serial="},
        {"attach 3000 0x0800 serial=ABCDEFGHIJKLMNOPQRSTUVW",
         "error: model 3000 takes serial=TEXT of 1 to 22 Latin-1 characters, not serial=ABCDEFGHIJKLMNOPQRSTUVW"},
        {"attach 2500 0x0800 serial=VX\u20ac", "error: model 2500 takes serial=TEXT of 1 to 22 Latin-1 characters, "
                                                "not serial=VX\u20ac"},
    };
    for (const auto &[line, answer] : refused)
        EXPECT_EQ(m_console->execute(QString::fromUtf8(line)), QString::fromUtf8(answer)) << line;

    // Platform 0x3000 reads its serial number with command 0x0183.
    const QvUhidDeviceModel *model = QvUhidDeviceModel::find(QStringLiteral("3000"));
    ASSERT_TRUE(model);
    const std::shared_ptr<QvSimulatedHIDLink> link = model->make();
    ASSERT_TRUE(model->configure(*link, QStringLiteral("serial=QV3000-0042"), nullptr));
    // A query packet: transaction id, no data, the command, target 0.
    QByteArray query(8, '\0');
    query[0] = 5;
    query[4] = 0x01;
    query[5] = char(0x83);
    const QList<QByteArray> replies = static_cast<QvSimulatedDevice3000 &>(*link).responder().answer(query);
    ASSERT_FALSE(replies.isEmpty());
    EXPECT_EQ(replies.last(),
              QvSimulated3000Responder::replyPacket(5, 0x0183, 2, QByteArray("QV3000-0042").leftJustified(22, '\0')));
}

TEST_F(QvDeviceSimConsoleTest, LinesArriveThroughTheInput)
{
    const QByteArray lines = "attach 2500 0x04D2\n\nremove 0x04D2\n";
    ASSERT_EQ(::write(m_pipe[1], lines.constData(), size_t(lines.size())), lines.size());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_events.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(m_events, (QStringList {"arrived 1234", "removed"}));
}

} // namespace
