#include "engine/storage/QvInterDeviceConverter.h"

#include "engine/storage/QvStorageKeys.h"
#include "engine/storage/QvStorageValue.h"
#include "engine/storage/QvVocabularyTables.h"

namespace qv {

namespace sk = storagekey;

namespace {

constexpr quint8 kProfileCommand = 17;
constexpr quint8 kTempDPICommand = 49;
constexpr quint8 kKeymapCommand = 50;
constexpr quint8 kNoFunction = 20;

const QString kInterdeviceID = QStringLiteral("Interdevice ID");
const QString kInterdeviceName = QStringLiteral("Interdevice Name");
const QString kInterdeviceProperties = QStringLiteral("Interdevice Properties");
const QString kInterDeviceName = QStringLiteral("InterDeviceName");
const QString kDevicePID = QStringLiteral("DevicePID");
const QString kInterFunction = QStringLiteral("InterFunction");

// The function table has no word for switching key maps, yet a function may
// switch the other device's key map; it is kept under the command word.
const QString kKeymapFunction = QStringLiteral("KEYMAP");

void copyIfPresent(QVariantMap &to, const QString &toKey, const QVariantMap &from, const QString &fromKey)
{
    const auto it = from.constFind(fromKey);
    if (it != from.constEnd())
        to.insert(toKey, it.value());
}

std::optional<QString> functionWord(quint8 command)
{
    if (command == kKeymapCommand)
        return kKeymapFunction;
    return QvVocabularyTables::getFunctionString(command);
}

quint8 functionCommand(const QString &word)
{
    if (word == kKeymapFunction)
        return kKeymapCommand;
    return QvVocabularyTables::getFunction(word);
}

QVariantMap functionRecord(const QVariantMap &properties)
{
    QVariantMap function;
    const auto commandValue = properties.constFind(sk::command);
    if (commandValue == properties.constEnd())
        return function;
    const auto command = quint8(QvStorageValue::integerValue(commandValue.value()));
    if (const auto word = functionWord(command))
        function.insert(sk::id, *word);
    if (command == kTempDPICommand) {
        copyIfPresent(function, sk::tempDPIX, properties, sk::param1);
        copyIfPresent(function, sk::tempDPIY, properties, sk::param2);
    } else if (command == kProfileCommand) {
        copyIfPresent(function, sk::uuid, properties, sk::param1);
    } else if (command == kKeymapCommand && properties.contains(sk::param1)) {
        function.insert(sk::keymapIndex, QvStorageValue::integerValue(properties.value(sk::param1)) + 1);
    }
    return function;
}

QVariantMap engineProperties(const QVariantMap &details, const QVariantMap &function)
{
    QVariantMap properties;
    copyIfPresent(properties, sk::device, details, kDevicePID);
    const auto id = function.constFind(sk::id);
    if (id == function.constEnd())
        return properties;
    const quint8 command = functionCommand(QvStorageValue::text(id.value()));
    if (command == kNoFunction)
        return properties;
    properties.insert(sk::command, int(command));
    if (command == kTempDPICommand) {
        copyIfPresent(properties, sk::param1, function, sk::tempDPIX);
        copyIfPresent(properties, sk::param2, function, sk::tempDPIY);
    } else if (command == kProfileCommand) {
        copyIfPresent(properties, sk::param1, function, sk::uuid);
    } else if (command == kKeymapCommand && function.contains(sk::keymapIndex)) {
        const qint64 index = QvStorageValue::integerValue(function.value(sk::keymapIndex));
        properties.insert(sk::param1, index == 0 ? 0 : index - 1);
    }
    return properties;
}

} // namespace

std::optional<QVariantMap> QvInterDeviceConverter::parsedInterDeviceToCoreData(
    const std::optional<QVariantMap> &function)
{
    if (!function)
        return std::nullopt;
    QVariantMap details;
    copyIfPresent(details, sk::uuid, *function, kInterdeviceID);
    copyIfPresent(details, kInterDeviceName, *function, kInterdeviceName);
    const auto properties = function->constFind(kInterdeviceProperties);
    if (properties != function->constEnd()) {
        const QVariantMap parameters = properties.value().toMap();
        copyIfPresent(details, kDevicePID, parameters, sk::device);
        details.insert(kInterFunction, functionRecord(parameters));
    }
    return details;
}

std::optional<QVariantMap> QvInterDeviceConverter::parsedInterDeviceFromCoreData(
    const std::optional<QVariantMap> &details)
{
    if (!details)
        return std::nullopt;
    QVariantMap function;
    copyIfPresent(function, kInterdeviceID, *details, sk::uuid);
    copyIfPresent(function, kInterdeviceName, *details, kInterDeviceName);
    const auto record = details->constFind(kInterFunction);
    if (record != details->constEnd())
        function.insert(kInterdeviceProperties, engineProperties(*details, record.value().toMap()));
    return function;
}

} // namespace qv
