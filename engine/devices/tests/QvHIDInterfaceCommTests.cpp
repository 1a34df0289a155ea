#include "engine/devices/QvHIDInterfaceComm.h"
#include "engine/devices/QvHIDInterfaceCommProtocol.h"

#include "platform/hid/SimulatedHidBackend.h"
#include "platform/usb/UsbBackend.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

using namespace std::chrono_literals;

namespace {

constexpr quint16 kVendor = 0x7A11;
constexpr quint16 kProduct = 0x0500;

// Keeps the last report set per type and id; a get answers it, or the
// scripted answer when there is one.
class ReportModel final : public qv::hid::SimulatedHidModel
{
public:
    bool setReport(int reportType, quint8 reportID, const QByteArray &report) override
    {
        std::lock_guard guard(lock);
        stored[{reportType, reportID}] = report;
        return true;
    }
    std::optional<QByteArray> getReport(int reportType, quint8 reportID) override
    {
        std::lock_guard guard(lock);
        if (scripted)
            return scripted;
        const auto it = stored.find({reportType == qv::hid::input ? qv::hid::output : reportType, reportID});
        if (it == stored.end())
            return std::nullopt;
        return it->second;
    }

    std::mutex lock;
    std::map<std::pair<int, quint8>, QByteArray> stored;
    std::optional<QByteArray> scripted;
};

class HIDLinkTest : public ::testing::Test
{
protected:
    std::shared_ptr<qv::hid::SimulatedHidBackend> backend = std::make_shared<qv::hid::SimulatedHidBackend>();
    std::shared_ptr<qv::usb::SimulatedUsbBackend> usb = std::make_shared<qv::usb::SimulatedUsbBackend>();
    std::shared_ptr<ReportModel> model = std::make_shared<ReportModel>();
    QvHIDInterfaceCommProtocol delegate;

    std::shared_ptr<QvHIDInterfaceComm> openLink(bool isBluetooth)
    {
        qv::hid::HidDeviceInfo info;
        info.vendorID = kVendor;
        info.productID = kProduct;
        const quint64 id = backend->attach(info, model);
        auto link = QvHIDInterfaceComm::initWithPID(kProduct, id, isBluetooth, &delegate, backend, usb, kVendor);
        EXPECT_TRUE(link);
        if (link) {
            EXPECT_EQ(link->openHIDInterface(), 0);
        }
        return link;
    }
};

QByteArray bytes(std::span<const quint8> data, qint64 length)
{
    return QByteArray(reinterpret_cast<const char *>(data.data()), qsizetype(length));
}

} // namespace

TEST_F(HIDLinkTest, FeatureOutputAndInputReportsMakeTheRoundTrip)
{
    auto link = openLink(false);
    const quint8 feature[] = {0x10, 0x20, 0x30};
    const quint8 output[] = {0xAA, 0xBB};
    EXPECT_EQ(link->sendHIDReportWithType(qv::hid::feature, 0, feature), 0);
    EXPECT_EQ(link->sendHIDReport2WithType(qv::hid::output, 7, output), 0);

    quint8 buffer[90] = {};
    qint64 length = sizeof buffer;
    ASSERT_EQ(link->getHIDReportWithType(qv::hid::feature, 0, buffer, &length), 0);
    EXPECT_EQ(bytes(buffer, length), QByteArray("\x10\x20\x30"));
    length = sizeof buffer;
    ASSERT_EQ(link->getHIDReportWithType(qv::hid::input, 7, buffer, &length), 0);
    EXPECT_EQ(bytes(buffer, length), QByteArray("\xAA\xBB"));

    // Every call asked for a bounded wait.
    for (const auto limit : backend->timeLimits())
        EXPECT_EQ(limit, QvHIDInterfaceComm::kTimeLimit);
}

TEST_F(HIDLinkTest, BluetoothAnswersDropTheirIdAndShortOnesFail)
{
    struct Case
    {
        int answerBytes;
        int result;
        qint64 length;
    };
    for (const Case c : {Case {20, 253, 64}, Case {21, 0, 20}, Case {91, 0, 64}}) {
        SCOPED_TRACE(c.answerBytes);
        auto link = openLink(true);
        QByteArray answer(c.answerBytes, '\0');
        for (int i = 0; i < answer.size(); ++i)
            answer[i] = char(i);
        model->scripted = answer;
        quint8 buffer[64] = {};
        qint64 length = sizeof buffer;
        EXPECT_EQ(link->getHIDReportWithType(qv::hid::feature, 3, buffer, &length), c.result);
        if (c.result == 0) {
            EXPECT_EQ(length, c.length);
            EXPECT_EQ(bytes(buffer, length), answer.mid(1, int(c.length)));
        }
    }
}

TEST_F(HIDLinkTest, UnnumberedReportsKeepEveryByteOverEitherTransport)
{
    // A 90-byte unnumbered answer as the 0x3000 family sends it: the status
    // at byte 7.
    QByteArray answer(90, '\0');
    for (int i = 0; i < answer.size(); ++i)
        answer[i] = char(i + 1);
    for (const bool isBluetooth : {false, true}) {
        SCOPED_TRACE(isBluetooth ? "Bluetooth" : "wired");
        auto link = openLink(isBluetooth);
        model->scripted = answer;
        quint8 buffer[90] = {};
        qint64 length = sizeof buffer;
        ASSERT_EQ(link->getHIDReportWithType(qv::hid::feature, 0, buffer, &length), 0);
        EXPECT_EQ(bytes(buffer, length).toHex(), answer.toHex());
        EXPECT_EQ(buffer[7], 8);
    }
}

TEST_F(HIDLinkTest, SilentRemovedOrClosedDevicesAnswerTheFailureCodes)
{
    auto link = openLink(false);
    const quint8 report[] = {1};
    quint8 buffer[8] = {};
    qint64 length = sizeof buffer;
    EXPECT_EQ(link->getHIDReportWithType(qv::hid::feature, 9, buffer, &length), 253); // silent

    link->closeHIDInterface();
    EXPECT_EQ(link->sendHIDReportWithType(qv::hid::feature, 0, report), 252);
    EXPECT_EQ(link->getHIDReportWithType(qv::hid::feature, 0, buffer, &length), 253);

    auto removed = openLink(false);
    backend->remove(2);
    EXPECT_EQ(removed->sendHIDReport2WithType(qv::hid::feature, 0, report), 252);

    EXPECT_FALSE(QvHIDInterfaceComm::initWithPID(kProduct, 0, false, &delegate, backend, usb, kVendor));
    auto gone = QvHIDInterfaceComm::initWithPID(kProduct, 999, false, &delegate, backend, usb, kVendor);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->openHIDInterface(), 254);
    EXPECT_EQ(gone->sendHIDReportWithType(qv::hid::feature, 0, report), 252);
}

TEST_F(HIDLinkTest, ControlTransfersCarryTheClassRequestsForWiredDevicesOnly)
{
    std::vector<qv::usb::ControlSetup> seen;
    usb->addDevice(kVendor, kProduct,
                   [&](const qv::usb::ControlSetup &setup, std::span<quint8> data) -> std::optional<std::size_t> {
                       seen.push_back(setup);
                       if (setup.requestType == 0xA1)
                           data[0] = 0x42;
                       return data.size();
                   });
    auto wired = openLink(false);
    const quint8 data[] = {5, 6};
    EXPECT_EQ(wired->setReport(data, 3, 0x11), 0);
    quint8 buffer[4] = {};
    quint16 length = 2;
    EXPECT_EQ(wired->getReport(buffer, 1, 0x22, &length), 0);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(buffer[0], 0x42);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].requestType, 0x21);
    EXPECT_EQ(seen[0].request, 0x09);
    EXPECT_EQ(seen[0].value, 0x0311);
    EXPECT_EQ(seen[1].requestType, 0xA1);
    EXPECT_EQ(seen[1].request, 0x01);
    EXPECT_EQ(seen[1].value, 0x0122);
    length = 8; // more than the buffer holds
    EXPECT_EQ(wired->getReport(buffer, 1, 0x22, &length), 252);

    auto bluetooth = openLink(true);
    EXPECT_EQ(bluetooth->setReport(data, 3, 0x11), 252);
    wired->closeDevice();
    EXPECT_EQ(wired->setReport(data, 3, 0x11), 252);
}
