#pragma once
// Dictionary keys that more than one converter reads or writes: the engine's
// assignment and profile keys and the store's record keys.

#include <QString>

namespace qv::storagekey {

// Engine assignment (AssignmentRecord) and inter-device parameter.
inline const QString command = QStringLiteral("command");
inline const QString param1 = QStringLiteral("param1");
inline const QString param2 = QStringLiteral("param2");
inline const QString device = QStringLiteral("device");

// Engine profile.
inline const QString buttons = QStringLiteral("Buttons");
inline const QString qvKeys = QStringLiteral("QvKeys");

// Store records.
inline const QString id = QStringLiteral("id");
inline const QString uuid = QStringLiteral("UUID");
inline const QString sequence = QStringLiteral("Sequence");
inline const QString keymapIndex = QStringLiteral("KeymapIndex");
inline const QString tempDPIX = QStringLiteral("TempDPIX");
inline const QString tempDPIY = QStringLiteral("TempDPIY");
inline const QString sQualParams = QStringLiteral("SQualParams");
inline const QString philips = QStringLiteral("Philips");

} // namespace qv::storagekey
