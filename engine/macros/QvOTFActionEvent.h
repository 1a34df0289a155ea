#pragma once
// One message of the HID driver as the action executor reads it: the
// message id, and for a mapping event (id 104) the Mapping record at 8, the
// pressed state at 61 and the source virtual key code at 65. Record field
// offsets count from the record's start. Little-endian; reads past the end
// give 0. Pure byte work over a view the caller keeps alive.

#include <QByteArrayView>
#include <QtGlobal>

class QvOTFActionEvent
{
public:
    static constexpr qsizetype kNotifyLength = 8;
    static constexpr qsizetype kMappingEventLength = 73;
    static constexpr qsizetype kRecordOffset = 8;
    static constexpr qsizetype kPressedOffset = 61;
    static constexpr qsizetype kSourceMacCodeOffset = 65;
    // Record fields.
    static constexpr qsizetype kType = 0;
    static constexpr qsizetype kSourceUsagePage = 4;
    static constexpr qsizetype kSourceUsage = 8;
    static constexpr qsizetype kValue = 24;
    static constexpr qsizetype kArgument = 28;
    static constexpr qsizetype kPlayMode = 32;

    explicit QvOTFActionEvent(QByteArrayView message) : _message(message) {}

    [[nodiscard]] qint32 id() const { return qint32(at32(0)); }
    [[nodiscard]] qint32 type() const { return qint32(u32(kType)); }
    [[nodiscard]] qint32 sourceUsagePage() const { return qint32(u32(kSourceUsagePage)); }
    [[nodiscard]] qint32 sourceUsage() const { return qint32(u32(kSourceUsage)); }
    [[nodiscard]] qint32 pressedState() const { return qint32(at32(kPressedOffset)); }
    [[nodiscard]] bool pressed() const { return pressedState() == 1; }
    [[nodiscard]] bool released() const { return pressedState() == 0; }
    [[nodiscard]] qint32 messageSourceMacCode() const { return qint32(at32(kSourceMacCodeOffset)); }

    // Record fields.
    [[nodiscard]] quint8 byte(qsizetype field) const { return at8(kRecordOffset + field); }
    [[nodiscard]] quint16 u16(qsizetype field) const { return quint16(byte(field) | (byte(field + 1) << 8)); }
    [[nodiscard]] qint16 i16(qsizetype field) const { return qint16(u16(field)); }
    [[nodiscard]] quint32 u32(qsizetype field) const { return at32(kRecordOffset + field); }
    [[nodiscard]] qint32 i32(qsizetype field) const { return qint32(u32(field)); }
    [[nodiscard]] quint64 u64(qsizetype field) const { return quint64(u32(field)) | (quint64(u32(field + 4)) << 32); }

private:
    [[nodiscard]] quint8 at8(qsizetype offset) const
    {
        return offset >= 0 && offset < _message.size() ? quint8(_message.at(offset)) : 0;
    }
    [[nodiscard]] quint32 at32(qsizetype offset) const
    {
        return quint32(at8(offset)) | (quint32(at8(offset + 1)) << 8) | (quint32(at8(offset + 2)) << 16)
               | (quint32(at8(offset + 3)) << 24);
    }

    QByteArrayView _message;
};
