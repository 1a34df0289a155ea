#include "engine/manager/QvDeviceCustomRGBLED.h"

#include "engine/manager/QvSettingArguments.h"

#include <atomic>
#include <cmath>

namespace {

QString uniqueReplyName(quint16 pid)
{
    static std::atomic<quint32> next {0};
    return QStringLiteral("qvdeviceledrgbcommandreply%1%2").arg(pid, 0, 16).arg(next.fetch_add(1), 0, 16);
}

} // namespace

const QvFeatureController::Operation<QvDeviceCustomRGBLED> QvDeviceCustomRGBLED::kOperations[] = {
    {"setRGBMatrix:", &QvDeviceCustomRGBLED::setRGBMatrix},
    {"setRGBForKeys:", &QvDeviceCustomRGBLED::setRGBForKeys},
};

QvDeviceCustomRGBLED::QvDeviceCustomRGBLED(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue)
    : QvFeatureController(pid, uniqueReplyName(pid), 0, std::move(commandQueue))
{
}

bool QvDeviceCustomRGBLED::respondsToOperation(const QString &operation) const
{
    return findOperation(kOperations, operation) != nullptr;
}

bool QvDeviceCustomRGBLED::performOperation(const QString &operation, const QVariant &argument)
{
    const Operation<QvDeviceCustomRGBLED> *found = findOperation(kOperations, operation);
    if (!found)
        return false;
    (this->*found->method)(argument);
    return true;
}

quint8 QvDeviceCustomRGBLED::componentByte(const QVariant &component)
{
    return quint8(qint64(std::round(component.toDouble() * 255.0)));
}

void QvDeviceCustomRGBLED::resetRGBMatrixCache()
{
    _rgbMatrix = {};
    _cacheClear = true;
}

std::optional<QvDeviceCustomRGBLED::Request> QvDeviceCustomRGBLED::request(const QVariant &argument) const
{
    if (argument.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList items = argument.toList();
    if (items.size() != 3)
        return std::nullopt;
    Request result;
    result.entries = items.at(0).toMap();
    result.device = QvSettingArguments::deviceFrom(items.at(1));
    result.platform = getPlatform(items.at(2));
    return result;
}

namespace {

// Row and column of an entry inside the matrix; nothing otherwise.
std::optional<std::pair<int, int>> position(const QVariantMap &entry)
{
    if (!entry.contains(QStringLiteral("row")) || !entry.contains(QStringLiteral("column")))
        return std::nullopt;
    const int row = quint8(entry.value(QStringLiteral("row")).toLongLong());
    const int column = quint8(entry.value(QStringLiteral("column")).toLongLong());
    if (row >= QvDeviceCustomRGBLED::kRows || column >= QvDeviceCustomRGBLED::kColumns)
        return std::nullopt;
    return std::make_pair(row, column);
}

} // namespace

void QvDeviceCustomRGBLED::setRGBMatrix(const QVariant &argument)
{
    const std::optional<Request> call = request(argument);
    if (!call)
        return;
    bool changed = _cacheClear;
    for (const QVariant &value : call->entries) {
        const QVariantMap entry = value.toMap();
        const auto at = position(entry);
        if (!at)
            continue;
        Cell &target = _rgbMatrix[at->first][at->second];
        const std::pair<const char *, quint8 Cell::*> components[] = {
            {"Red", &Cell::red}, {"Green", &Cell::green}, {"Blue", &Cell::blue}};
        for (const auto &[key, member] : components) {
            const QString name = QLatin1String(key);
            if (!entry.contains(name))
                continue;
            const quint8 byte = componentByte(entry.value(name));
            changed = changed || byte != target.*member;
            target.*member = byte;
        }
    }
    if (changed)
        sendMatrix(*call);
}

void QvDeviceCustomRGBLED::sendMatrix(const Request &call)
{
    _cacheClear = false;
    for (int row = 0; row < kRows; ++row)
        setPerRowLEDRGB(quint8(row), _rgbMatrix[row], call.device, call.platform);
    setKBRGBLEDEffectToDevice(call.device, call.platform);
}

void QvDeviceCustomRGBLED::setRGBForKeys(const QVariant &argument)
{
    const std::optional<Request> call = request(argument);
    if (!call)
        return;
    if (call->entries.size() >= 2) {
        setRGBMatrix(argument);
        return;
    }
    bool changed = false;
    for (const QVariant &value : call->entries) {
        const QVariantMap entry = value.toMap();
        const auto at = position(entry);
        if (!at)
            continue;
        const Cell wanted {componentByte(entry.value(QStringLiteral("Red"), 0.0)),
                           componentByte(entry.value(QStringLiteral("Green"), 0.0)),
                           componentByte(entry.value(QStringLiteral("Blue"), 0.0))};
        Cell &target = _rgbMatrix[at->first][at->second];
        if (wanted == target && !_cacheClear)
            continue;
        target = wanted;
        setSingleLEDRGB(quint8(at->first), quint8(at->second), wanted.red, wanted.green, wanted.blue, call->device,
                        call->platform);
        changed = true;
    }
    if (changed) {
        _cacheClear = false;
        setKBRGBLEDEffectToDevice(call->device, call->platform);
    }
}

void QvDeviceCustomRGBLED::setPerRowLEDRGB(quint8 row, const Row &cells, QvDeviceInterface *device, quint16 platform)
{
    QByteArray parameters(kRowLength, '\0');
    parameters[0] = char(0xFF);
    parameters[1] = char(row);
    parameters[2] = 0;
    parameters[3] = char(kColumns - 1);
    for (int column = 0; column < kColumns; ++column) {
        parameters[4 + column] = char(cells[column].red);
        parameters[4 + kColumns + column] = char(cells[column].green);
        parameters[4 + 2 * kColumns + column] = char(cells[column].blue);
    }
    queue(device, buildCommand(platform, kCommandClass, kRowCommand, parameters));
}

void QvDeviceCustomRGBLED::setSingleLEDRGB(quint8 row, quint8 column, quint8 red, quint8 green, quint8 blue,
                                           QvDeviceInterface *device, quint16 platform)
{
    QByteArray parameters(kRowLength, '\0');
    parameters[0] = char(0xFF);
    parameters[1] = char(row);
    parameters[2] = char(column);
    parameters[3] = char(column);
    parameters[4] = char(red);
    parameters[4 + kColumns] = char(green);
    parameters[4 + 2 * kColumns] = char(blue);
    queue(device, buildCommand(platform, kCommandClass, kRowCommand, parameters));
}

void QvDeviceCustomRGBLED::setKBRGBLEDEffectToDevice(QvDeviceInterface *device, quint16 platform)
{
    QByteArray parameters(16, '\0');
    parameters[0] = 5;
    parameters[5] = 1;
    queue(device, buildCommand(platform, kCommandClass, kShowCustomCommand, parameters));
}

void QvDeviceCustomRGBLED::setKBRGBLEDExtendedEffectToDevice(QvDeviceInterface *device, quint8 ledID, quint16 platform)
{
    QByteArray parameters(14, '\0');
    parameters[0] = 1;
    parameters[1] = char(ledID);
    parameters[2] = 5;
    parameters[7] = 1;
    queue(device, buildCommand(platform, kCommandClass, kExtendedEffectCommand, parameters));
}
