#pragma once
// Runs the driver classes on simulated devices from a fixture table and
// describes the endpoints each product's interfaces got. Used by the
// simulator program and its test. Runs on the calling thread; uses the
// shared catalogue and leaves it empty.
//
// Fixture: { "Devices": [ { "Transport": "USB" | "Bluetooth" | "BTLE",
//   "ProductID": n, "Interfaces": [ { "Number": n, "ReportDescriptor":
//   "05 01 09 02 ..." (hex bytes) } ] } ] }. Bluetooth devices have one
// interface, whose number is published only when given.

#include "Drivers/QuorvikHid/host/QvHidBundle.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <string>
#include <vector>

namespace qv {

class QvHidSimulation
{
public:
    static std::optional<std::vector<std::string>> run(const QvHidBundle::Contents &bundle,
                                                       const QVariantMap &fixture, QString *error);
    static std::optional<std::vector<std::uint8_t>> parseHex(const QString &text);
};

} // namespace qv
