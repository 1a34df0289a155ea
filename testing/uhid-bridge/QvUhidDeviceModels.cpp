#include "testing/uhid-bridge/QvUhidDeviceModels.h"

#include "testing/simdevices/QvSimulatedDevice2000.h"
#include "testing/simdevices/QvSimulatedDevice2500.h"

#include <QStringList>

#include <array>
#include <optional>

namespace {

// Vendor page 0xFF00, one application collection with 90-byte feature,
// input and output reports and no report ids (platforms 0x2000 and 0x2500).
constexpr auto kDescriptor90 = std::to_array<quint8>({
    0x06, 0x00, 0xFF, // usage page (vendor 0xFF00)
    0x09, 0x01,       // usage 1
    0xA1, 0x01,       // collection (application)
    0x15, 0x00,       //   logical minimum 0
    0x26, 0xFF, 0x00, //   logical maximum 255
    0x75, 0x08,       //   report size 8
    0x95, 0x5A,       //   report count 90
    0x09, 0x01,       //   usage 1
    0xB1, 0x02,       //   feature (data, variable, absolute)
    0x09, 0x01,       //   usage 1
    0x81, 0x02,       //   input (data, variable, absolute)
    0x09, 0x01,       //   usage 1
    0x91, 0x02,       //   output (data, variable, absolute)
    0xC0,             // end collection
});

QByteArray descriptor90()
{
    return QByteArray(reinterpret_cast<const char *>(kDescriptor90.data()), qsizetype(kDescriptor90.size()));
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

bool configure2500(QvSimulatedHIDLink &model, const QString &setting, QString *error)
{
    const std::optional<QString> value = settingValue(setting, "answer");
    const QStringList parts = value ? value->split(u':') : QStringList();
    bool ok = false;
    const uint command = parts.value(0).toUInt(&ok, 16);
    const std::optional<QByteArray> data = parts.size() == 2 ? hexBytes(parts[1]) : std::nullopt;
    if (!ok || command > 0xFFFF || !data) {
        if (error)
            *error = QStringLiteral("model 2500 takes answer=CCCC:HEX, not %1").arg(setting);
        return false;
    }
    static_cast<QvSimulatedDevice2500 &>(model).setAnswer(quint16(command), *data);
    return true;
}

constexpr QvUhidDeviceModel kModels[] = {
    {"2000", descriptor90, make2000, configure2000},
    {"2500", descriptor90, make2500, configure2500},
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
