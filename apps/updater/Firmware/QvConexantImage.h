#pragma once
// The EEPROM image of a Conexant headset: the S3 records of an S-record
// text, up to its S7 end record. Each record's checksum is verified; the
// whole image is refused at the first bad or malformed record or at an
// address that does not fit the chip's 16-bit EEPROM addresses, so that
// nothing of such a file is written. A record without data is kept (it
// writes nothing). Pure; any thread.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace qv::updater {

class QvConexantImage
{
public:
    struct Record
    {
        quint16 address = 0;
        QByteArray data;
    };

    [[nodiscard]] static std::optional<QvConexantImage> parse(QByteArrayView text, QString *error = nullptr);

    [[nodiscard]] const std::vector<Record> &records() const { return _records; }

private:
    std::vector<Record> _records;
};

} // namespace qv::updater
