// Fuzzes the driver host's reading of its property list with whole files.
// A list is either loaded or refused with a reason; a loaded one gives a
// set-up table that answers every product and interface, and personalities
// that all carry the vendor id.
#include "Drivers/QuorvikHid/host/QvHidBundle.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QString listPath()
{
    static const std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid())
        std::abort();
    return dir->filePath(QLatin1String(qv::QvHidBundle::kFileName));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = listPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    QString error;
    std::optional<qv::QvHidBundle::Contents> contents = qv::QvHidBundle::load(path, &error);
    if (!contents) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    if (!contents->table)
        std::abort();
    for (const std::int32_t product : {0, 1, 7, 22, 97, 265, 0xFFFF, -1}) {
        (void)contents->table->Find(product);
        for (const std::int32_t interface : {0, 1, 2, 9, -1})
            (void)contents->table->Rule(product, interface);
    }
    qv::QvHidBundle::applyVendorId(*contents, 0x1A2B);
    for (const auto &personality : contents->personalities) {
        if (!personality || (!personality->getNumber("idVendor") && !personality->getNumber("VendorID")))
            std::abort();
    }
    return 0;
}
