#pragma once
// The simulated device models a uhid bridge can stand up, by name: each
// with its report descriptor and the settings its command line takes.
// Both have one vendor-defined collection with 90-byte unnumbered feature,
// input and output reports.
//   "2000"  platform 0x2000 (QvSimulatedDevice2000). Setting "profile=HEX"
//           sets the profile data that reads answer.
//   "2500"  platform 0x2500 (QvSimulatedDevice2500). Setting
//           "answer=CCCC:HEX" sets the data that read command CCCC (hex)
//           answers.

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
