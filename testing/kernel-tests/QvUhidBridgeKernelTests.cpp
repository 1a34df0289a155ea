// The uhid bridge against the kernel: the simulated 0x2500 model behind a
// kernel HID device, reached through hidraw with the real HID backend.
#include "testing/simdevices/QvSimulatedDevice2500.h"
#include "testing/uhid-bridge/QvUhidBridge.h"
#include "testing/uhid-bridge/QvUhidDeviceModels.h"

#include "platform/hid/HidapiBackend.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr quint16 kVendor = 0x7A12;
constexpr std::chrono::milliseconds kTimeLimit {20000};

std::span<const quint8> span(const QByteArray &bytes)
{
    return {reinterpret_cast<const quint8 *>(bytes.constData()), std::size_t(bytes.size())};
}

// A 0x2500 request for a command with data.
QByteArray request(quint16 command, const QByteArray &data)
{
    QByteArray report(90, '\0');
    report[5] = char(data.size());
    report[6] = char(command >> 8);
    report[7] = char(command);
    report.replace(8, data.size(), data);
    quint8 sum = 0;
    for (int i = 0; i < 88; ++i)
        sum ^= quint8(report[i]);
    report[88] = char(sum);
    return report;
}

class UhidBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFile::exists(QLatin1String(QvUhidBridge::kDefaultPath)))
            GTEST_SKIP() << "no /dev/uhid: run through scripts/vm-test";
    }

    std::unique_ptr<QvUhidBridge> bridge(quint16 product, quint16 bus = QvUhidDeviceIdentity::kBusUSB)
    {
        QvUhidDeviceIdentity identity;
        identity.reportDescriptor = QvUhidDeviceModel::find(QStringLiteral("2500"))->reportDescriptor();
        identity.bus = bus;
        identity.vendorID = kVendor;
        identity.productID = product;
        identity.name = QStringLiteral("bridge test");
        QString error;
        auto created = QvUhidBridge::create(identity, model, &error);
        EXPECT_TRUE(created) << error.toStdString();
        if (created) {
            EXPECT_TRUE(created->waitUntilStarted(kTimeLimit));
        }
        return created;
    }

    // The backend's one entry of the product. The kernel makes the hidraw
    // node a little after the bridge has started: looked for until it shows.
    std::optional<qv::hid::HidDeviceInfo> entry(quint16 product)
    {
        const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
        do {
            for (const qv::hid::HidDeviceInfo &info : backend.enumerate(kVendor))
                if (info.productID == product && !info.path.isEmpty())
                    return info;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < deadline);
        return std::nullopt;
    }

    // True once the backend lists no entry of the product.
    bool entryGone(quint16 product)
    {
        const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
        const auto listed = [&] {
            for (const qv::hid::HidDeviceInfo &info : backend.enumerate(kVendor))
                if (info.productID == product)
                    return true;
            return false;
        };
        while (listed()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // Bridges the product and opens its entry over hidraw. Call under
    // ASSERT_NO_FATAL_FAILURE.
    void openBridged(quint16 product)
    {
        device = bridge(product);
        ASSERT_TRUE(device);
        info = entry(product);
        ASSERT_TRUE(info);
        hid = backend.open(info->id);
        ASSERT_TRUE(hid);
    }

    std::shared_ptr<QvSimulatedDevice2500> model = std::make_shared<QvSimulatedDevice2500>();
    qv::hid::HidapiBackend backend;
    // What openBridged made.
    std::unique_ptr<QvUhidBridge> device;
    std::optional<qv::hid::HidDeviceInfo> info;
    std::unique_ptr<qv::hid::HidDevice> hid;
};

} // namespace

TEST_F(UhidBridgeTest, TheEntryShowsTheIdentityOnItsBus)
{
    struct Case
    {
        quint16 bus;
        const char *transport;
    };
    for (const Case c : {Case {QvUhidDeviceIdentity::kBusUSB, qv::hid::kTransportUSB},
                         Case {QvUhidDeviceIdentity::kBusBluetooth, qv::hid::kTransportBluetooth}}) {
        SCOPED_TRACE(c.transport);
        auto device = bridge(0x0101, c.bus);
        ASSERT_TRUE(device);
        const auto info = entry(0x0101);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->transport, QLatin1String(c.transport));
        EXPECT_TRUE(info->path.startsWith(QLatin1String("/dev/hidraw"))) << info->path.toStdString();
        // No USB interface above a uhid device.
        EXPECT_EQ(info->interfaceNumber, 255);
    }
}

TEST_F(UhidBridgeTest, FeatureReportsReachTheModelAndItsAnswersComeBack)
{
    ASSERT_NO_FATAL_FAILURE(openBridged(0x0102));

    const QByteArray serial("SERIAL-0123456789ABCDE");
    ASSERT_TRUE(hid->setReport(qv::hid::feature, 0, span(request(0x0002, serial)), kTimeLimit));
    ASSERT_EQ(model->requests().size(), 1);
    EXPECT_EQ(model->requests().first().toHex(' '), request(0x0002, serial).toHex(' '));
    EXPECT_TRUE(model->requestsIntact());
    EXPECT_EQ(model->stored(0x0002), serial);

    model->setAnswer(0x0081, QByteArray::fromHex("0123"));
    ASSERT_TRUE(hid->setReport(qv::hid::feature, 0, span(request(0x0081, {})), kTimeLimit));
    // hidraw puts the 0 of the unnumbered report in front.
    const std::optional<QByteArray> answer = hid->getReport(qv::hid::feature, 0, 91, kTimeLimit);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->toHex(' '),
              (QByteArray(1, '\0') + QvSimulatedDevice2500::replyReport(2, 0, 0, 2, 0x0081, QByteArray::fromHex("0123")))
                  .toHex(' '));
}

TEST_F(UhidBridgeTest, OutputReportsReachTheModelAndInputReportsReachHidraw)
{
    ASSERT_NO_FATAL_FAILURE(openBridged(0x0103));

    const QByteArray output(90, '\x5A');
    ASSERT_TRUE(hid->setReport(qv::hid::output, 0, span(output), kTimeLimit));
    // An output report does not wait for the device; the set report after
    // it does, and the bridge takes both in order.
    ASSERT_TRUE(hid->setReport(qv::hid::feature, 0, span(request(0x0081, {})), kTimeLimit));
    ASSERT_EQ(model->sent().size(), 2);
    EXPECT_EQ(model->sent().first().reportType, 1);
    EXPECT_EQ(model->sent().first().bytes, output);

    const int node = ::open(info->path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(node, 0);
    QByteArray input(90, '\0');
    for (int i = 0; i < input.size(); ++i)
        input[i] = char(i);
    ASSERT_TRUE(device->sendInputReport(span(input)));
    pollfd fd {node, POLLIN, 0};
    ASSERT_EQ(::poll(&fd, 1, int(kTimeLimit.count())), 1);
    QByteArray read(128, '\0');
    const ssize_t got = ::read(node, read.data(), std::size_t(read.size()));
    ::close(node);
    ASSERT_EQ(got, 90);
    EXPECT_EQ(read.left(90), input);
}

TEST_F(UhidBridgeTest, TheDeviceGoesAwayWithTheBridge)
{
    ASSERT_NO_FATAL_FAILURE(openBridged(0x0104));
    // The bridge takes the kernel's events in order: the open came first.
    ASSERT_TRUE(hid->setReport(qv::hid::feature, 0, span(request(0x0081, {})), kTimeLimit));
    EXPECT_TRUE(device->isOpen());

    device.reset();
    EXPECT_TRUE(entryGone(0x0104));
    EXPECT_FALSE(QFile::exists(info->path));
    EXPECT_FALSE(hid->getReport(qv::hid::feature, 0, 90, kTimeLimit));
}

TEST(UhidBridge, RefusesWhatTheKernelCannotTake)
{
    QvUhidDeviceIdentity identity;
    identity.vendorID = kVendor;
    QString error;
    EXPECT_FALSE(QvUhidBridge::create(identity, std::make_shared<QvSimulatedDevice2500>(), &error));
    EXPECT_FALSE(error.isEmpty());
    identity.reportDescriptor = QByteArray(1, '\xC0');
    EXPECT_FALSE(QvUhidBridge::create(identity, nullptr, &error));
    EXPECT_FALSE(QvUhidBridge::create(identity, std::make_shared<QvSimulatedDevice2500>(), &error,
                                      QStringLiteral("/nonexistent/uhid")));
    EXPECT_TRUE(error.contains(QLatin1String("/nonexistent/uhid"))) << error.toStdString();
}
