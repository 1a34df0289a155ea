// A macro data write whose descriptor carries a handle: the writer borrows
// the table's buffers, so a second run of the same record writes the same
// macro, and a released handle fails the write instead of reading freed
// memory.
#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvMacroDataHandles.h"
#include "engine/devices/platforms/QvPlatform2560.h"
#include "engine/devices/platforms/tests/PlatformTestSupport.h"
#include "testing/simdevices/QvSimulatedDevice2560.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace R = QvCommandResult;

struct Bench : PlatformBench<QvSimulatedDevice2560>
{
    Bench() : PlatformBench<QvSimulatedDevice2560>(0x2560, &QvPlatform2560::instance()) {}

    int write(const QByteArray &descriptor)
    {
        params.fill(0);
        setParams(descriptor);
        return runMethod(QvPlatformMethod::setMacroData, params.data(), reply.data());
    }
};

QByteArray descriptor(quint16 macroID, quint32 size, quint32 count, quint64 handle)
{
    QByteArray bytes(32, '\0');
    auto *data = reinterpret_cast<quint8 *>(bytes.data());
    std::memcpy(data, &macroID, sizeof macroID);
    std::memcpy(data + 4, &size, sizeof size);
    std::memcpy(data + 8, &count, sizeof count);
    QvMacroDataHandles::storeHandle(data, handle);
    return bytes;
}

} // namespace

TEST(QvMacroDataHandleTests, RetriedWritesBorrowAndReleasedHandlesFail)
{
    int owner = 0;
    QvMacroDataHandles &table = QvMacroDataHandles::shared();
    // Key 4 pressed and released (kinds 1 and 2, one value byte each).
    const quint64 handle = table.add(&owner, {{1, 2}, {4, 4}});
    const QByteArray block = descriptor(0x0007, 4, 2, handle);

    Bench b;
    ASSERT_EQ(b.write(block), R::success);
    const QByteArray first = b.sim->macros().at(0x0007);
    ASSERT_EQ(b.write(block), R::success);
    EXPECT_EQ(b.sim->macros().at(0x0007), first);
    EXPECT_TRUE(table.find(handle));

    // More entries than the table holds, and a handle that is gone.
    EXPECT_EQ(b.write(descriptor(0x0007, 4, 3, handle)), R::missingBuffer);
    table.releaseAll(&owner);
    EXPECT_EQ(b.write(block), R::missingBuffer);
    EXPECT_EQ(table.count(&owner), 0u);
}
