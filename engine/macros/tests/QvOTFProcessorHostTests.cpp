// The key-assignment runtime talking to a running driver host over the
// real driver link and the host's user-client socket.

#include "engine/devices/QvDriverInterfaceComm.h"
#include "engine/devices/QvDriverInterfaceCommProtocol.h"
#include "engine/macros/QvOTFProcessor.h"
#include "engine/macros/QvOTFProcessorDevice.h"

#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvHidRecords.h"
#include "Drivers/QuorvikHid/host/QvUserClientServer.h"
#include "platform/kernel/IOService.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace {

constexpr quint16 kProduct = 0x0601;

// Requests go through the driver link; the results are kept per code.
class LinkDevice final : public QvOTFProcessorDevice, public QvDriverInterfaceCommProtocol
{
public:
    int sendRequest(std::span<quint8> request) override
    {
        const qint32 code = qint32(QvDriverRecords::readU32(request, 0));
        const int result = link ? link->sendRequest(request) : 252;
        std::lock_guard guard(lock);
        results[code].push_back(result);
        return result;
    }
    void setCurrentProfile(const QVariantMap &) override {}
    void showProfile() override {}
    QVariantMap getUpdatedProfile() const override { return {}; }
    QString productName() const override { return QStringLiteral("Tarsel"); }
    QString deviceType() const override { return QStringLiteral("Keyboard"); }
    quint16 protocolVersion() const override { return 0x2500; }

    std::shared_ptr<QvDriverInterfaceComm> link;
    std::mutex lock;
    std::map<qint32, std::vector<int>> results;
};

class QvOTFProcessorHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        anchor = qv::kernel::OSMake<qv::kernel::IOService>();
        anchor->init();
        nub = qv::kernel::OSMake<qv::QvHidDevice>();
        ASSERT_TRUE(nub->init());
        ASSERT_TRUE(nub->attach(anchor.get()));
        ASSERT_TRUE(nub->start(anchor.get()));
        socketPath = folder.filePath(QStringLiteral("QuorvikHid.socket"));
        server = std::make_unique<qv::QvUserClientServer>([this](std::uint16_t product) {
            return product == kProduct ? nub : qv::kernel::OSPtr<qv::QvHidDevice>();
        });
        ASSERT_TRUE(server->Listen(socketPath.toStdString()));
        device.link = QvDriverInterfaceComm::initWithPID(kProduct, 1, &device, nullptr, socketPath);
        ASSERT_TRUE(device.link);
    }
    void TearDown() override
    {
        if (device.link)
            device.link->closeDevice();
        device.link.reset();
        server.reset();
        nub->stop(anchor.get());
        nub->detach(anchor.get());
    }

    QTemporaryDir folder;
    QString socketPath;
    qv::kernel::OSPtr<qv::kernel::IOService> anchor;
    qv::kernel::OSPtr<qv::QvHidDevice> nub;
    std::unique_ptr<qv::QvUserClientServer> server;
    LinkDevice device;
};

TEST_F(QvOTFProcessorHostTest, TheHostTakesTheTablesAndAppliesTheFunctionKeys)
{
    QvOTFProcessor processor(kProduct, &device);
    processor.setFlushToDriver(true);
    const QVariantMap keys {{"04", QVariantMap {{"command", 16}, {"param1", 5}, {"param2", 0}}}};
    // Function 11 turns the key into key code 160.
    const QVariantMap multimedia {{"58", 11}};
    processor.setProfiles({QVariantMap {{"ProfileID", "A"}, {"Keys", keys}, {"MultimediaMap", multimedia}}});
    processor.setSettings({{"ActiveProfile", "A"}});

    {
        std::lock_guard guard(device.lock);
        EXPECT_EQ(device.results[122], std::vector<int> {0});
        EXPECT_EQ(device.results[100], std::vector<int> {0});
        EXPECT_EQ(device.results[102], (std::vector<int> {0, 0}));
    }
    EXPECT_EQ(nub->OSVersion(), 0x0A0F);
    std::int32_t keyCode = 58;
    EXPECT_TRUE(nub->HandleFMultimediaKey(&keyCode, qv::kQvStatePressed, 0));
    EXPECT_EQ(keyCode, 160);

    EXPECT_EQ(processor.setGameModeToDriver(true), 0);
    EXPECT_TRUE(nub->GameMode());
    // The driver refuses the keyboard layout.
    EXPECT_EQ(processor.setKeyboardLayoutToDriver(1), 252);
}

} // namespace
