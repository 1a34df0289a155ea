// The compositor on an engine device object attached to a simulated device:
// every tick's frame reaches the device as its row requests and the show
// request.
#include "engine/devices/QvPlatformRegistry.h"
#include "engine/devices/platforms/QvPlatform2561.h"
#include "engine/devices/platforms/QvPlatform4000.h"
#include "engine/lighting/QvPrismelEffectsManager.h"
#include "engine/lighting/devicelink/QvPrismelDeviceLink.h"
#include "engine/lighting/tests/QvPrismelCompositorTestSupport.h"
#include "testing/simdevices/QvSimulatedDevice2500.h"
#include "testing/simdevices/QvSimulatedProduct.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace prismeltest;
using namespace std::chrono_literals;

quint16 code(const QByteArray &request)
{
    return quint16((quint8(request[6]) << 8) | quint8(request[7]));
}

struct SimulatedLighting
{
    quint16 platform;
    QvPlatformRegistry::Override registered;
    std::shared_ptr<QvSimulatedDevice2500> sim = std::make_shared<QvSimulatedDevice2500>();
    QvSimulatedProduct product;
    QvFakePrismelDeviceManager manager;
    std::unique_ptr<QvPrismelEffectsManager> lighting;
    qsizetype seen = 0;

    SimulatedLighting(quint16 number, const QvPlatform &cls, quint16 productID)
        : platform(number)
        , registered(number, &cls)
        , product(sim, productID, number)
        , manager({}, number)
        , lighting(QvPrismelEffectsManager::initWithDevice(
              std::make_shared<QvPrismelDeviceLink>(product.device()->shared_from_this()), number, &manager))
    {
    }

    ~SimulatedLighting() { lighting.reset(); }

    void tick()
    {
        product.clock().advance(40ms);
        lighting->waitUntilIdle();
    }

    // The requests since the last call.
    QList<QByteArray> take()
    {
        const QList<QByteArray> all = sim->requests();
        const QList<QByteArray> fresh = all.mid(seen);
        seen = all.size();
        return fresh;
    }
};

TEST(DeviceLinkLighting, FramesReachA2561KeyboardAsRowRequests)
{
    SimulatedLighting s(0x2561, QvPlatform2561::instance(), 0x7D01);
    ASSERT_TRUE(s.product.device()->isDeviceAttached());
    s.lighting->setLayerSettings(layerOf("S", "STATIC", {{0, 0}, {5, 21}}, staticIn(255, 0, 0)), "S");
    s.lighting->setLayerSettings(layerOf("P", "SPECTRUM CYCLING", {{2, 2}}), "P");
    s.lighting->setLayers({"S", "P"});
    s.lighting->startEffects();
    s.lighting->waitUntilIdle();
    s.take();

    s.tick();
    s.tick();
    const QList<QByteArray> requests = s.take();
    ASSERT_EQ(requests.size(), 14) << "two frames of six rows and the show request";
    for (int frame = 0; frame < 2; ++frame) {
        for (int row = 0; row < 6; ++row) {
            const QByteArray &r = requests[frame * 7 + row];
            EXPECT_EQ(code(r), 0x030B);
            EXPECT_EQ(quint8(r[5]), 70) << "data size";
            EXPECT_EQ(quint8(r[8 + 1]), row);
        }
        EXPECT_EQ(code(requests[frame * 7 + 6]), 0x030A);
        EXPECT_EQ(quint8(requests[frame * 7 + 6][8]), 0x05) << "show the rows";
    }
    const QByteArray row0 = requests[7].mid(8, 70);
    const QByteArray row2 = requests[9].mid(8, 70);
    const QByteArray row5 = requests[12].mid(8, 70);
    // The device takes the colours as a triple per column.
    EXPECT_EQ(row0.mid(4, 3), QByteArray::fromHex("ff0000")) << "static key 0";
    EXPECT_EQ(row5.mid(4 + 21 * 3, 3), QByteArray::fromHex("ff0000")) << "static key 521";
    EXPECT_NE(row2.mid(4 + 2 * 3, 3), QByteArray(3, '\0')) << "spectrum key 202 lit";
    EXPECT_EQ(quint8(requests[0][8 + 4]), 0) << "the first tick sends black";

    s.lighting->stopEffects();
    EXPECT_EQ(s.take().size(), 7) << "one blank frame";
    for (int i = 0; i < 5; ++i)
        s.tick();
    EXPECT_TRUE(s.take().isEmpty()) << "a stopped compositor sends nothing more";
}

TEST(DeviceLinkLighting, FramesReachA4000DeviceAsClass0FRequests)
{
    SimulatedLighting s(0x4000, QvPlatform4000::instance(), 0x7D02);
    s.lighting->setLayerSettings(layerOf("S", "STATIC", {{1, 1}}, staticIn(0, 255, 0)), "S");
    s.lighting->setLayers({"S"});
    s.lighting->startEffects();
    s.lighting->waitUntilIdle();
    s.take();

    s.tick();
    s.tick();
    const QList<QByteArray> requests = s.take();
    ASSERT_EQ(requests.size(), 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(code(requests[i]), code(requests[i % 7 == 6 ? 6 : 0])) << "request " << i;
    EXPECT_NE(code(requests[0]), code(requests[6])) << "rows, then the show request";
    EXPECT_NE(requests[8], requests[1]) << "row 1 carries the static key in the second frame";

    s.lighting->stopEffects();
    for (int i = 0; i < 3; ++i)
        s.tick();
    EXPECT_EQ(s.take().size(), 7) << "only the blank frame of the stop";
}

} // namespace
} // namespace qv
