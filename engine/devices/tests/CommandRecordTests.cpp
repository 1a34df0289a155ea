// The 520-byte record: its byte layout, reading outside data, and the reply
// record.
#include "engine/devices/CommandRecord.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(CommandRecord, FieldsSitAtTheirOffsetsLittleEndian)
{
    CommandRecord record;
    record.setPlatform(0x2561);
    record.setCommandClass(0x07);
    record.setCommand(0x0780);
    record.setAttempts(10);
    record.setReplyName("CommandReplyDeviceAPM");
    record.setParameters(QByteArray("\x01\x02\x03", 3));

    const QByteArray data = record.toData();
    ASSERT_EQ(data.size(), 520);
    EXPECT_EQ(data.left(7).toHex(), QByteArray("6125070080070a"));
    EXPECT_EQ(data.mid(7, 22), QByteArray("CommandReplyDeviceAPM\0", 22));
    EXPECT_EQ(data.mid(29, 262 - 29), QByteArray(262 - 29, '\0'));
    EXPECT_EQ(data.mid(262, 2).toHex(), QByteArray("0300"));
    EXPECT_EQ(data.mid(264, 4).toHex(), QByteArray("01020300"));

    const CommandRecord back = CommandRecord::fromData(data);
    EXPECT_EQ(back.platform(), 0x2561);
    EXPECT_EQ(back.commandClass(), 0x07);
    EXPECT_EQ(back.command(), 0x0780);
    EXPECT_EQ(back.attempts(), 10);
    EXPECT_EQ(back.replyName(), QStringLiteral("CommandReplyDeviceAPM"));
    EXPECT_EQ(back.parameterLength(), 3);
}

TEST(CommandRecord, OutsideDataIsBoundedAndZeroFilled)
{
    // Short data leaves the rest zero; long data is cut at 520 bytes.
    const CommandRecord shortRecord = CommandRecord::fromData(QByteArray("\x00\x25\x03", 3));
    EXPECT_EQ(shortRecord.platform(), 0x2500);
    EXPECT_EQ(shortRecord.commandClass(), 3);
    EXPECT_EQ(shortRecord.toData().mid(3), QByteArray(517, '\0'));
    EXPECT_EQ(CommandRecord::fromData(QByteArray(600, '\x41')).toData(), QByteArray(520, '\x41'));

    // A reply name without its terminator is read up to the field's end.
    QByteArray unterminated(520, '\0');
    unterminated.replace(7, 255, QByteArray(255, 'N'));
    EXPECT_EQ(CommandRecord::fromData(unterminated).replyName().size(), 255);

    CommandRecord record;
    record.setReplyName(QByteArray(400, 'x'));
    EXPECT_EQ(record.replyName().size(), 254);
    EXPECT_EQ(record.toData().at(7 + 254), '\0');
    record.setParameters(QByteArray(300, '\x7f'));
    EXPECT_EQ(record.parameterLength(), 256);
}

TEST(CommandRecord, ReplyRecordKeepsTheHeaderAndReplyBytesOnlyAfterSuccess)
{
    CommandRecord record;
    record.setPlatform(0x3000);
    record.setCommandClass(0x00);
    record.setCommand(0x00B3);
    record.setAttempts(10);
    record.setReplyName("CommandReply");
    record.setParameters(QByteArray("\x09\x09", 2));
    std::array<quint8, 256> reply {};
    for (std::size_t i = 0; i < reply.size(); ++i)
        reply[i] = quint8(i + 1);

    const QByteArray ok = record.replyRecord(true, reply).toData();
    EXPECT_EQ(ok.left(7).toHex(), QByteArray("00300000b30000"));
    EXPECT_EQ(ok.mid(7, 257), QByteArray(257, '\0')); // name and parameter length zero
    EXPECT_EQ(quint8(ok.at(264)), 1);
    EXPECT_EQ(quint8(ok.at(518)), 255);
    EXPECT_EQ(ok.at(519), '\0'); // the 256th reply byte does not fit

    const QByteArray failed = record.replyRecord(false, reply).toData();
    EXPECT_EQ(failed.left(7), ok.left(7));
    EXPECT_EQ(failed.mid(7), QByteArray(513, '\0'));
}

} // namespace
