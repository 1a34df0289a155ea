#pragma once
// The simulated device models a uhid bridge can stand up, by name: each
// with its report descriptor and the settings its command line takes. Every
// report is unnumbered but those of "conexant".
//   "2000"      platform 0x2000 (QvSimulatedDevice2000), one vendor-defined
//               collection with 90-byte feature, input and output reports.
//               Setting "profile=HEX" sets the profile data that reads answer.
//   "2500"      platform 0x2500 (QvSimulatedDevice2500), the same
//               collection. Setting "answer=CCCC:HEX" sets the data that read
//               command CCCC (hex) answers.
//   "3000"      platform 0x3000 (QvSimulatedDevice3000), a vendor-defined
//               collection with 64-byte reports, answering whole reports.
//               Setting "answer=CCCC:HEX" as for "2500", CCCC the device's
//               command code.
//   "keyboard"  a boot keyboard, "mouse" a three-button mouse: the 0x2500
//               model and its setting behind a top-level keyboard or mouse
//               collection that also holds the 90-byte feature report.
//   "conexant"  a headset's Conexant audio chip (QvSimulatedConexantChip):
//               output report 4 (commands) and input report 5 (answers),
//               numbered. Setting "version=MAJOR.MINOR.PATCH".
// "2500", "3000", "keyboard" and "mouse" also take "serial=TEXT": the serial
// number (at most 22 Latin-1 characters) that the device's serial-number
// read answers, padded with zeros to 22 bytes.

#include "testing/simdevices/QvSimulatedHIDLink.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct QvUhidDeviceModel
{
    const char *name;
    QByteArray (*reportDescriptor)();
    std::shared_ptr<QvSimulatedHIDLink> (*make)();
    // Applies "key=value"; false with *error when the setting is unknown or bad.
    bool (*configure)(QvSimulatedHIDLink &model, const QString &setting, QString *error);

    [[nodiscard]] static const QvUhidDeviceModel *find(const QString &name);
    [[nodiscard]] static QString names();
};
