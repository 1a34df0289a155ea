#include "platform/ble/BLEQtCentral.h"

#include <gtest/gtest.h>

#include <QUuid>

namespace {

TEST(BLEQtCentral, IdentityIsAStableUuidOfTheAddress)
{
    const QString a = qv::BLEQtCentral::identityForAddress(QStringLiteral("AA:BB:CC:DD:EE:01"));
    EXPECT_EQ(a, qv::BLEQtCentral::identityForAddress(QStringLiteral("aa:bb:cc:dd:ee:01")));
    EXPECT_NE(a, qv::BLEQtCentral::identityForAddress(QStringLiteral("AA:BB:CC:DD:EE:02")));
    EXPECT_FALSE(QUuid::fromString(a).isNull());
}

// The build machines have no adapter: the central must say so and refuse
// work without blocking or crashing.
TEST(BLEQtCentral, WithoutAnAdapterReportsUnsupportedAndConnectsNothing)
{
    qv::BLEQtCentral central;
    if (central.hasAdapter())
        GTEST_SKIP() << "this machine has a Bluetooth adapter";
    EXPECT_EQ(central.state(), qv::BLECentralState::Unsupported);
    central.scanForPeripheralsWithService(QStringLiteral("52401523-f97c-7f90-0e7f-6c6f4e36db1c"));
    central.stopScan();
    const QString identity = qv::BLEQtCentral::identityForAddress(QStringLiteral("AA:BB:CC:DD:EE:01"));
    EXPECT_FALSE(central.retrievePeripheral(identity));
    EXPECT_FALSE(central.isPeripheralPaired(identity));
    central.connectPeripheral(identity);
    EXPECT_EQ(central.peripheralState(identity), qv::BLEPeripheralState::Disconnected);
    EXPECT_TRUE(central.retrieveConnectedPeripheralsWithService(QStringLiteral("180a")).isEmpty());
}

} // namespace
