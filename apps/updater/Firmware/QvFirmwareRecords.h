#pragma once
// The data records of a bootloader firmware file: S-record text (S1 data
// records, 16-bit addresses) or Intel HEX text (type 00 data records). Every
// record's checksum is verified and the whole file is refused at the first
// bad or malformed record, before anything of it reaches a device. Lines
// end with a line feed (a carriage return before it is tolerated); lines
// that carry no data (headers, counts, end records, blank lines) still count
// as lines, since the flashing reports its progress per line. Pure; any
// thread.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace qv::updater {

class QvFirmwareRecords
{
public:
    struct Line
    {
        bool hasData = false;
        quint16 address = 0; // of the first data byte
        QByteArray data;     // without count, address and checksum
        bool intel = false;  // a ":" line
    };

    // Refused: the message names the line (1-based) and the fault.
    [[nodiscard]] static std::optional<QvFirmwareRecords> read(QByteArrayView text, QString *error = nullptr);

    [[nodiscard]] const std::vector<Line> &lines() const { return _lines; }
    [[nodiscard]] bool hasData() const { return _hasData; }
    // The lowest data address and the address of the last byte of the
    // highest record, over all records; both 0 without data.
    [[nodiscard]] quint16 lowestAddress() const { return _lowest; }
    [[nodiscard]] quint16 highestByte() const { return _highest; }
    // The data of the ":" lines in file order (the page passes of one device
    // family take them in one run, whatever their addresses).
    [[nodiscard]] QByteArray intelData() const { return _intelData; }

private:
    std::vector<Line> _lines;
    QByteArray _intelData;
    bool _hasData = false;
    quint16 _lowest = 0;
    quint16 _highest = 0;
};

} // namespace qv::updater
