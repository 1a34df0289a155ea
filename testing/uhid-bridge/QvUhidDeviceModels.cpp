#include "testing/uhid-bridge/QvUhidDeviceModels.h"

#include "testing/simdevices/QvSimulatedDevice2000.h"
#include "testing/simdevices/QvSimulatedDevice2500.h"
#include "testing/simdevices/QvSimulatedDevice3000.h"
#include "testing/uhid-bridge/QvUhidConexantLink.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

// Vendor page 0xFF00, one application collection with feature, input and
// output reports of one size and no report ids: 90 bytes for platforms
// 0x2000 and 0x2500, 64 for 0x3000 (whose request packets are shorter than
// the report; the device answers whole reports).
constexpr quint8 kReportCountAt = 15;
constexpr auto kVendorDescriptor = std::to_array<quint8>({
    0x06, 0x00, 0xFF, // usage page (vendor 0xFF00)
    0x09, 0x01,       // usage 1
    0xA1, 0x01,       // collection (application)
    0x15, 0x00,       //   logical minimum 0
    0x26, 0xFF, 0x00, //   logical maximum 255
    0x75, 0x08,       //   report size 8
    0x95, 0x5A,       //   report count (set per model)
    0x09, 0x01,       //   usage 1
    0xB1, 0x02,       //   feature (data, variable, absolute)
    0x09, 0x01,       //   usage 1
    0x81, 0x02,       //   input (data, variable, absolute)
    0x09, 0x01,       //   usage 1
    0x91, 0x02,       //   output (data, variable, absolute)
    0xC0,             // end collection
});
constexpr int kReportLength3000 = 64;

// A keyboard: the boot keyboard's input report, with the 90-byte vendor
// feature report of platform 0x2500 in the same collection.
constexpr auto kDescriptorKeyboard = std::to_array<quint8>({
    0x05, 0x01,       // usage page (generic desktop)
    0x09, 0x06,       // usage (keyboard)
    0xA1, 0x01,       // collection (application)
    0x05, 0x07,       //   usage page (keyboard)
    0x19, 0xE0,       //   usage minimum (left control)
    0x29, 0xE7,       //   usage maximum (right GUI)
    0x15, 0x00,       //   logical minimum 0
    0x25, 0x01,       //   logical maximum 1
    0x75, 0x01,       //   report size 1
    0x95, 0x08,       //   report count 8
    0x81, 0x02,       //   input (data, variable, absolute): modifiers
    0x95, 0x01,       //   report count 1
    0x75, 0x08,       //   report size 8
    0x81, 0x01,       //   input (constant): reserved
    0x95, 0x06,       //   report count 6
    0x26, 0xFF, 0x00, //   logical maximum 255
    0x19, 0x00,       //   usage minimum 0
    0x2A, 0xFF, 0x00, //   usage maximum 255
    0x81, 0x00,       //   input (data, array): keys
    0x06, 0x00, 0xFF, //   usage page (vendor 0xFF00)
    0x09, 0x01,       //   usage 1
    0x95, 0x5A,       //   report count 90
    0xB1, 0x02,       //   feature (data, variable, absolute)
    0xC0,             // end collection
});

// A mouse: three buttons and x, y, with the 90-byte vendor feature report.
constexpr auto kDescriptorMouse = std::to_array<quint8>({
    0x05, 0x01,       // usage page (generic desktop)
    0x09, 0x02,       // usage (mouse)
    0xA1, 0x01,       // collection (application)
    0x09, 0x01,       //   usage (pointer)
    0xA1, 0x00,       //   collection (physical)
    0x05, 0x09,       //     usage page (buttons)
    0x19, 0x01,       //     usage minimum 1
    0x29, 0x03,       //     usage maximum 3
    0x15, 0x00,       //     logical minimum 0
    0x25, 0x01,       //     logical maximum 1
    0x95, 0x03,       //     report count 3
    0x75, 0x01,       //     report size 1
    0x81, 0x02,       //     input (data, variable, absolute)
    0x95, 0x01,       //     report count 1
    0x75, 0x05,       //     report size 5
    0x81, 0x01,       //     input (constant)
    0x05, 0x01,       //     usage page (generic desktop)
    0x09, 0x30,       //     usage (x)
    0x09, 0x31,       //     usage (y)
    0x15, 0x81,       //     logical minimum -127
    0x25, 0x7F,       //     logical maximum 127
    0x75, 0x08,       //     report size 8
    0x95, 0x02,       //     report count 2
    0x81, 0x06,       //     input (data, variable, relative)
    0xC0,             //   end collection
    0x06, 0x00, 0xFF, //   usage page (vendor 0xFF00)
    0x09, 0x01,       //   usage 1
    0x15, 0x00,       //   logical minimum 0
    0x26, 0xFF, 0x00, //   logical maximum 255
    0x75, 0x08,       //   report size 8
    0x95, 0x5A,       //   report count 90
    0xB1, 0x02,       //   feature (data, variable, absolute)
    0xC0,             // end collection
});

template <std::size_t N>
QByteArray bytesOf(const std::array<quint8, N> &descriptor)
{
    return QByteArray(reinterpret_cast<const char *>(descriptor.data()), qsizetype(N));
}

QByteArray vendorDescriptor(quint8 reportLength)
{
    QByteArray descriptor = bytesOf(kVendorDescriptor);
    descriptor[kReportCountAt] = char(reportLength);
    return descriptor;
}

QByteArray descriptor90()
{
    return vendorDescriptor(90);
}

QByteArray descriptor3000()
{
    return vendorDescriptor(kReportLength3000);
}

QByteArray descriptorKeyboard()
{
    return bytesOf(kDescriptorKeyboard);
}

QByteArray descriptorMouse()
{
    return bytesOf(kDescriptorMouse);
}

// "key=value" split; nothing when there is no '=' or the key differs.
std::optional<QString> settingValue(const QString &setting, const char *key)
{
    const qsizetype equals = setting.indexOf(u'=');
    if (equals < 0 || setting.left(equals) != QLatin1String(key))
        return std::nullopt;
    return setting.mid(equals + 1);
}

// Hexadecimal bytes, nothing when the text is not exactly that.
std::optional<QByteArray> hexBytes(const QString &text)
{
    const QByteArray data = QByteArray::fromHex(text.toLatin1());
    if (data.toHex() != text.toLower().toLatin1())
        return std::nullopt;
    return data;
}

std::shared_ptr<QvSimulatedHIDLink> make2000()
{
    return std::make_shared<QvSimulatedDevice2000>();
}

bool configure2000(QvSimulatedHIDLink &model, const QString &setting, QString *error)
{
    const std::optional<QString> value = settingValue(setting, "profile");
    const std::optional<QByteArray> data = value ? hexBytes(*value) : std::nullopt;
    if (!data) {
        if (error)
            *error = QStringLiteral("model 2000 takes profile=HEX, not %1").arg(setting);
        return false;
    }
    static_cast<QvSimulatedDevice2000 &>(model).setProfileData(*data);
    return true;
}

std::shared_ptr<QvSimulatedHIDLink> make2500()
{
    return std::make_shared<QvSimulatedDevice2500>();
}

// "answer=CCCC:HEX": the command and its data.
std::optional<std::pair<quint16, QByteArray>> commandAnswer(const QString &setting)
{
    const std::optional<QString> value = settingValue(setting, "answer");
    const QStringList parts = value ? value->split(u':') : QStringList();
    bool ok = false;
    const uint command = parts.value(0).toUInt(&ok, 16);
    const std::optional<QByteArray> data = parts.size() == 2 ? hexBytes(parts[1]) : std::nullopt;
    if (!ok || command > 0xFFFF || !data)
        return std::nullopt;
    return std::pair {quint16(command), *data};
}

bool badAnswer(const char *model, const QString &setting, QString *error)
{
    if (error)
        *error = QStringLiteral("model %1 takes answer=CCCC:HEX, not %2").arg(QLatin1String(model), setting);
    return false;
}

// "serial=TEXT": the serial-number read's data, the text padded to its 22
// bytes; nothing when the text does not fit or is not Latin-1.
constexpr qsizetype kSerialBytes = 22;
constexpr quint16 kSerialRead2500 = 0x0082;
constexpr quint16 kSerialRead3000 = 0x0183;

std::optional<QByteArray> serialAnswer(const QString &setting)
{
    const std::optional<QString> value = settingValue(setting, "serial");
    if (!value || value->isEmpty() || value->size() > kSerialBytes
        || std::any_of(value->cbegin(), value->cend(), [](QChar c) { return c.unicode() > 0xFF || c.isNull(); }))
        return std::nullopt;
    QByteArray data = value->toLatin1();
    data.append(kSerialBytes - data.size(), '\0');
    return data;
}

bool badSerial(const char *model, const QString &setting, QString *error)
{
    if (error)
        *error = QStringLiteral("model %1 takes serial=TEXT of 1 to %2 Latin-1 characters, not %3")
                     .arg(QLatin1String(model)).arg(kSerialBytes).arg(setting);
    return false;
}

bool configure2500(QvSimulatedHIDLink &model, const QString &setting, QString *error)
{
    if (settingValue(setting, "serial")) {
        const std::optional<QByteArray> serial = serialAnswer(setting);
        if (!serial)
            return badSerial("2500", setting, error);
        static_cast<QvSimulatedDevice2500 &>(model).setAnswer(kSerialRead2500, *serial);
        return true;
    }
    const auto answer = commandAnswer(setting);
    if (!answer)
        return badAnswer("2500", setting, error);
    static_cast<QvSimulatedDevice2500 &>(model).setAnswer(answer->first, answer->second);
    return true;
}

std::shared_ptr<QvSimulatedHIDLink> make3000()
{
    auto device = std::make_shared<QvSimulatedDevice3000>();
    device->setReportLength(kReportLength3000);
    return device;
}

bool configure3000(QvSimulatedHIDLink &model, const QString &setting, QString *error)
{
    if (settingValue(setting, "serial")) {
        const std::optional<QByteArray> serial = serialAnswer(setting);
        if (!serial)
            return badSerial("3000", setting, error);
        static_cast<QvSimulatedDevice3000 &>(model).responder().setAnswer(kSerialRead3000, *serial);
        return true;
    }
    const auto answer = commandAnswer(setting);
    if (!answer)
        return badAnswer("3000", setting, error);
    static_cast<QvSimulatedDevice3000 &>(model).responder().setAnswer(answer->first, answer->second);
    return true;
}

QByteArray descriptorConexant()
{
    return QvUhidConexantLink::reportDescriptor();
}

std::shared_ptr<QvSimulatedHIDLink> makeConexant()
{
    return std::make_shared<QvUhidConexantLink>();
}

bool configureConexant(QvSimulatedHIDLink &model, const QString &setting, QString *error)
{
    // "version=MAJOR.MINOR.PATCH"
    const QStringList parts = setting.section(u'=', 1).split(u'.');
    if (!setting.startsWith(QStringLiteral("version=")) || parts.size() != 3) {
        *error = QStringLiteral("unknown setting \"%1\"").arg(setting);
        return false;
    }
    static_cast<QvUhidConexantLink &>(model).chip()->setVersion(quint8(parts[0].toUInt()), quint8(parts[1].toUInt()),
                                                                 quint16(parts[2].toUInt()));
    return true;
}

constexpr QvUhidDeviceModel kModels[] = {
    {"2000", descriptor90, make2000, configure2000},
    {"2500", descriptor90, make2500, configure2500},
    {"3000", descriptor3000, make3000, configure3000},
    {"conexant", descriptorConexant, makeConexant, configureConexant},
    {"keyboard", descriptorKeyboard, make2500, configure2500},
    {"mouse", descriptorMouse, make2500, configure2500},
};

} // namespace

const QvUhidDeviceModel *QvUhidDeviceModel::find(const QString &name)
{
    for (const QvUhidDeviceModel &model : kModels)
        if (name == QLatin1String(model.name))
            return &model;
    return nullptr;
}

QString QvUhidDeviceModel::names()
{
    QStringList all;
    for (const QvUhidDeviceModel &model : kModels)
        all.append(QLatin1String(model.name));
    return all.join(QStringLiteral(", "));
}
