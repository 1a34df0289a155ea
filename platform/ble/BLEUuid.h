#pragma once
// Text forms of Bluetooth UUIDs.

#include <QByteArray>
#include <QString>

namespace qv::BLEUuid {

// The UUID's bytes, shortest form: "180a" or a 128-bit UUID on the Bluetooth
// base gives 2 bytes, "0000180a"-style 32-bit forms 4 bytes, others 16 bytes;
// text that is no UUID gives nothing.
[[nodiscard]] QByteArray data(const QString &uuid);
// 2 bytes: four lower-case hex digits, first byte first ("180a"); 16 bytes:
// canonical upper-case with hyphens; any other length: nothing.
[[nodiscard]] QString stringRepresentation(const QByteArray &data);
[[nodiscard]] inline QString stringRepresentation(const QString &uuid) { return stringRepresentation(data(uuid)); }

} // namespace qv::BLEUuid
