// Fuzzes the firmware record readers: any text is either refused with a
// reason or read into records whose data lies within the 16-bit address
// range between the lowest and highest address, with the headset image's
// records fitting the EEPROM's addresses.
#include "apps/updater/Firmware/QvConexantImage.h"
#include "apps/updater/Firmware/QvFirmwareRecords.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using qv::updater::QvConexantImage;
using qv::updater::QvFirmwareRecords;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    if (const auto records = QvFirmwareRecords::read(text, &error)) {
        if (!error.isEmpty())
            std::abort();
        for (const QvFirmwareRecords::Line &line : records->lines()) {
            if (line.hasData == line.data.isEmpty())
                std::abort();
            if (!line.hasData)
                continue;
            const quint32 last = quint32(line.address) + quint32(line.data.size()) - 1;
            if (line.address < records->lowestAddress() || last > records->highestByte() || last > 0xFFFF)
                std::abort();
        }
    } else if (error.isEmpty()) {
        std::abort();
    }
    if (const auto image = QvConexantImage::parse(text, &error)) {
        for (const QvConexantImage::Record &record : image->records())
            if (quint32(record.address) + quint32(std::max<qsizetype>(record.data.size(), 1)) > 0x10000)
                std::abort();
    } else if (error.isEmpty()) {
        std::abort();
    }
    return 0;
}
