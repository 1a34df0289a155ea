#include "platform/ble/BLEUuid.h"

#include <gtest/gtest.h>

namespace {

struct UuidCase
{
    const char *uuid;
    const char *expected;
};

TEST(BLEUuid, StringRepresentationByLength)
{
    const UuidCase cases[] = {
        {"2a19", "2a19"},
        {"180A", "180a"},
        {"0000180a-0000-1000-8000-00805f9b34fb", "180a"}, // on the Bluetooth base
        {"52401523-f97c-7f90-0e7f-6c6f4e36db1c", "52401523-F97C-7F90-0E7F-6C6F4E36DB1C"},
        {"1234abcd", ""}, // 32-bit
        {"not a uuid", ""},
        {"", ""},
    };
    for (const UuidCase &c : cases)
        EXPECT_EQ(qv::BLEUuid::stringRepresentation(QString::fromLatin1(c.uuid)), QLatin1String(c.expected))
            << c.uuid;
}

TEST(BLEUuid, BytesAreTakenFirstByteFirst)
{
    EXPECT_EQ(qv::BLEUuid::stringRepresentation(QByteArray::fromHex("2a19")), QLatin1String("2a19"));
    EXPECT_EQ(qv::BLEUuid::stringRepresentation(QByteArray::fromHex("2a1900")), QString());
}

} // namespace
