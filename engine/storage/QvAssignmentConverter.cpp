#include "engine/storage/QvAssignmentConverter.h"

#include "engine/storage/QvStorageKeys.h"
#include "engine/storage/QvStorageValue.h"
#include "engine/storage/QvVocabularyTables.h"

#include <QStringList>

#include <optional>

namespace qv {

namespace sk = storagekey;

namespace {

// Stored keyboard key codes carry usage page 7 in their upper 16 bits.
constexpr qint64 kKeyboardUsagePage = 0x70000;

enum Command : quint8 {
    Macro = 10,
    SingleKey = 16,
    Profile = 17,
    Disable = 20,
    Application = 46,
    TempDPI = 49,
    Keymap = 50,
    InterDevice = 51,
    Multimedia = 57,
    Shortcut = 60,
};

// Key-map targets that cycle through the key maps instead of naming one.
constexpr qint64 kCycleForward = 255;
constexpr qint64 kCycleBackward = 254;

// Macro play modes of "param2" and their stored "Playback" words.
constexpr qint64 kPlayWhileHeld = 255;
constexpr qint64 kPlayToggle = 254;
constexpr qint64 kPlayOnce = 1;

// Engine button number and its stored "id". Five buttons trade places; the
// rows form one cycle, so every stored id leads back to one engine button.
struct ButtonRow
{
    qint64 engine;
    qint64 stored;
};
constexpr ButtonRow kButtonNumbers[] = {{6, 9}, {7, 10}, {8, 6}, {9, 7}, {10, 8}};

const QString kAssignment = QStringLiteral("Assignment");
const QString kRepeat = QStringLiteral("Repeat");
const QString kPlayback = QStringLiteral("Playback");
const QString kHID = QStringLiteral("HID");
const QString kModifiers = QStringLiteral("Modifiers");
const QString kBundleID = QStringLiteral("BundleID");
const QString kExe = QStringLiteral("Exe");
const QString kPath = QStringLiteral("Path");
const QString kURL = QStringLiteral("URL");
const QString kKeymapCycle = QStringLiteral("KeymapCycle");
const QString kCycleDirection = QStringLiteral("CycleDirection");
const QString kTemporarySwitch = QStringLiteral("TemporarySwitch");
const QString kInterdevicePID = QStringLiteral("InterdevicePID");
const QString kInterdeviceFunctionID = QStringLiteral("InterdeviceFunctionID");
const QString kInterdeviceTempDPIX = QStringLiteral("InterdeviceTempDPIX");
const QString kInterdeviceTempDPIY = QStringLiteral("InterdeviceTempDPIY");
const QString kInterdeviceUUID = QStringLiteral("InterdeviceUUID");

void copyIfPresent(QVariantMap &to, const QString &toKey, const QVariantMap &from, const QString &fromKey)
{
    const auto it = from.constFind(fromKey);
    if (it != from.constEnd())
        to.insert(toKey, it.value());
}

quint8 low8(const QVariant &value)
{
    return quint8(QvStorageValue::integerValue(value));
}

// The key-map index counted from 1 in the store, from 0 in the engine.
qint64 engineKeymapIndex(const QVariant &stored)
{
    const qint64 index = QvStorageValue::integerValue(stored);
    return index == 0 ? 0 : index - 1;
}

// Last component of a program path, as the store's "Exe"; none for a path
// without components.
std::optional<QString> lastPathComponent(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("/");
    return parts.last();
}

void storeApplication(QVariantMap &record, const QVariantMap &data)
{
    record.insert(kBundleID, QString(""));
    record.insert(kExe, QString(""));
    record.insert(kPath, QString(""));
    record.insert(kURL, QString(""));
    const QVariant target = data.value(sk::param1);
    const QVariant isWebAddress = data.value(sk::param2);
    if (QvStorageValue::isNumber(isWebAddress) && isWebAddress.toDouble() == 1.0) {
        if (target.isValid())
            record.insert(kURL, target);
    } else if (QvStorageValue::isText(target)) {
        const QString path = target.toString();
        record.insert(kPath, path);
        if (const auto exe = lastPathComponent(path))
            record.insert(kExe, *exe);
    }
}

void storeKeymap(QVariantMap &record, const QVariantMap &data)
{
    const auto target = data.constFind(sk::param1);
    const qint64 index = target == data.constEnd() ? 0 : QvStorageValue::integerValue(target.value());
    if (target != data.constEnd() && (index == kCycleForward || index == kCycleBackward)) {
        record.insert(kCycleDirection, index == kCycleForward ? 1 : 2);
        record.insert(kKeymapCycle, true);
    } else if (target != data.constEnd()) {
        record.insert(sk::keymapIndex, index + 1);
    }
    copyIfPresent(record, kTemporarySwitch, data, sk::param2);
}

void storeMacro(QVariantMap &record, const QVariantMap &data)
{
    if (const auto id = data.constFind(sk::param1); id != data.constEnd())
        record.insert(sk::uuid, QvStorageValue::storedMacroId(id.value()));
    const auto mode = data.constFind(sk::param2);
    if (mode == data.constEnd())
        return;
    record.insert(kRepeat, mode.value());
    const qint64 plays = QvStorageValue::integerValue(mode.value());
    QString playback = QStringLiteral("MULTIPLE");
    if (plays == kPlayWhileHeld)
        playback = QStringLiteral("HOLD");
    else if (plays == kPlayOnce)
        playback = QStringLiteral("ONCE");
    else if (plays == kPlayToggle)
        playback = QStringLiteral("TOGGLE");
    record.insert(kPlayback, playback);
}

// The engine control number of a stored record's "id"; none when the
// record does not tell its control.
std::optional<qint64> controlNumber(const QVariant &id, quint8 type)
{
    std::optional<qint64> number;
    if (QvStorageValue::isText(id)) {
        const QString word = id.toString();
        if (type == QvAssignmentConverter::Dpad)
            number = QvVocabularyTables::getDpadHID(word);
        else if (type == QvAssignmentConverter::PagedKey)
            number = QvVocabularyTables::getQvKeyHID(word);
        else if (const auto spelled = QvStorageValue::decimalText(id))
            number = quint8(*spelled);
        // An unknown word names no control (0 is in neither word table).
        if (number == 0 && (type == QvAssignmentConverter::Dpad || type == QvAssignmentConverter::PagedKey))
            return std::nullopt;
    } else if (QvStorageValue::isNumber(id)) {
        number = quint8(QvStorageValue::integerValue(id));
    }
    if (!number)
        return std::nullopt;
    if (type == QvAssignmentConverter::Button)
        return QvAssignmentConverter::engineButtonNumber(*number);
    return number;
}

} // namespace

qint64 QvAssignmentConverter::storedButtonNumber(qint64 engineNumber)
{
    for (const ButtonRow &row : kButtonNumbers) {
        if (row.engine == engineNumber)
            return row.stored;
    }
    return engineNumber;
}

qint64 QvAssignmentConverter::engineButtonNumber(qint64 storedNumber)
{
    for (const ButtonRow &row : kButtonNumbers) {
        if (row.stored == storedNumber)
            return row.engine;
    }
    return storedNumber;
}

void QvAssignmentConverter::populateCoreButtonKeyList(QVariantList &list, const QVariantMap &data,
                                                      const QVariant &key, quint8 type)
{
    QVariantMap record;
    const qint64 control = QvStorageValue::integerValue(key);
    switch (type) {
    case Key:
        record.insert(sk::id, control + kKeyboardUsagePage);
        break;
    case Button:
        record.insert(sk::id, storedButtonNumber(control));
        break;
    case PagedKey:
        record.insert(sk::id, QvVocabularyTables::getQvKeyString(quint8(control)));
        break;
    case Dpad:
        record.insert(sk::id, QvVocabularyTables::getDpadString(quint8(control)));
        break;
    default:
        break;
    }

    const auto commandValue = data.constFind(sk::command);
    if (commandValue != data.constEnd()) {
        const quint8 command = low8(commandValue.value());
        record.insert(kAssignment, QvVocabularyTables::getCommandString(command));
        switch (command) {
        case Macro:
            storeMacro(record, data);
            break;
        case SingleKey:
            if (data.contains(sk::param1))
                record.insert(kHID, QvStorageValue::integerValue(data.value(sk::param1)) + kKeyboardUsagePage);
            copyIfPresent(record, kModifiers, data, sk::param2);
            break;
        case Profile:
            copyIfPresent(record, sk::uuid, data, sk::param1);
            break;
        case Application:
            storeApplication(record, data);
            break;
        case TempDPI:
            copyIfPresent(record, sk::tempDPIX, data, sk::param1);
            copyIfPresent(record, sk::tempDPIY, data, sk::param2);
            break;
        case Keymap:
            storeKeymap(record, data);
            break;
        case InterDevice:
            record.insert(parsedInterDeviceToCoreData2(data.value(sk::param1).toMap()));
            break;
        case Multimedia:
            if (const auto word = QvVocabularyTables::getMultimediaString(
                    qint32(QvStorageValue::integerValue(data.value(sk::param1)))))
                record.insert(kAssignment, *word);
            break;
        case Shortcut:
            if (const auto word = QvVocabularyTables::getShortcutString(
                    quint16(QvStorageValue::integerValue(data.value(sk::param1)))))
                record.insert(kAssignment, *word);
            break;
        default:
            break;
        }
    }
    list.append(record);
}

void QvAssignmentConverter::populateButtonKeyList(QVariantMap &dict, const QVariantMap &record, quint8 type)
{
    if (!record.contains(kAssignment) || !record.contains(sk::id))
        return;
    const std::optional<qint64> control = controlNumber(record.value(sk::id), type);
    if (!control)
        return;

    const QString word = QvStorageValue::text(record.value(kAssignment));
    const qint32 multimedia = QvVocabularyTables::getMultimediaValue(word);
    const quint16 shortcut = QvVocabularyTables::getShortcutValue(word);
    quint8 command = 0;
    if (multimedia != 0)
        command = Multimedia;
    else if (shortcut != 255)
        command = Shortcut;
    else
        command = QvVocabularyTables::getCommand(word);

    QVariantMap assignment{{sk::command, int(command)}, {sk::param1, 0}, {sk::param2, 0}};
    switch (command) {
    case Macro: {
        if (const auto id = record.constFind(sk::uuid); id != record.constEnd())
            assignment.insert(sk::param1, QvStorageValue::engineMacroId(id.value()));
        copyIfPresent(assignment, sk::param2, record, kRepeat);
        const auto playback = record.constFind(kPlayback);
        if (playback != record.constEnd()) {
            const QString mode = QvStorageValue::text(playback.value());
            if (mode == QLatin1StringView("HOLD"))
                assignment.insert(sk::param2, int(kPlayWhileHeld));
            else if (mode == QLatin1StringView("TOGGLE"))
                assignment.insert(sk::param2, int(kPlayToggle));
            else if (mode == QLatin1StringView("ONCE"))
                assignment.insert(sk::param2, int(kPlayOnce));
        }
        break;
    }
    case SingleKey:
        if (record.contains(kHID))
            assignment.insert(sk::param1, int(low8(record.value(kHID))));
        copyIfPresent(assignment, sk::param2, record, kModifiers);
        break;
    case Profile:
        copyIfPresent(assignment, sk::param1, record, sk::uuid);
        break;
    case Application: {
        const QVariant url = record.value(kURL);
        if (QvStorageValue::isText(url) && url.toString().size() >= 2) {
            assignment.insert(sk::param1, url);
            assignment.insert(sk::param2, 1);
        } else {
            copyIfPresent(assignment, sk::param1, record, kPath);
            assignment.insert(sk::param2, 0);
        }
        break;
    }
    case TempDPI:
        copyIfPresent(assignment, sk::param1, record, sk::tempDPIX);
        copyIfPresent(assignment, sk::param2, record, sk::tempDPIY);
        break;
    case Keymap:
        if (record.contains(sk::keymapIndex))
            assignment.insert(sk::param1, engineKeymapIndex(record.value(sk::keymapIndex)));
        copyIfPresent(assignment, sk::param2, record, kTemporarySwitch);
        if (QvStorageValue::boolValue(record.value(kKeymapCycle))) {
            const bool backward = QvStorageValue::integerValue(record.value(kCycleDirection)) == 2;
            assignment.insert(sk::param1, int(backward ? kCycleBackward : kCycleForward));
        }
        break;
    case InterDevice:
        assignment.insert(sk::param1, parsedInterDeviceFromCoreData2(record));
        break;
    case Multimedia:
        assignment.insert(sk::param1, multimedia);
        break;
    case Shortcut:
        assignment.insert(sk::param1, int(shortcut));
        break;
    default:
        break;
    }
    dict.insert(QvStorageValue::controlName(*control), assignment);
}

QVariantMap QvAssignmentConverter::parsedInterDeviceToCoreData2(const QVariantMap &parameters)
{
    QVariantMap attributes;
    copyIfPresent(attributes, kInterdevicePID, parameters, sk::device);
    const auto commandValue = parameters.constFind(sk::command);
    if (commandValue == parameters.constEnd())
        return attributes;
    const quint8 command = low8(commandValue.value());
    attributes.insert(kInterdeviceFunctionID, QvVocabularyTables::getCommandString(command));
    switch (command) {
    case Keymap:
        if (parameters.contains(sk::param1))
            attributes.insert(sk::keymapIndex, QvStorageValue::integerValue(parameters.value(sk::param1)) + 1);
        break;
    case TempDPI:
        copyIfPresent(attributes, kInterdeviceTempDPIX, parameters, sk::param1);
        copyIfPresent(attributes, kInterdeviceTempDPIY, parameters, sk::param2);
        break;
    case Profile:
        copyIfPresent(attributes, kInterdeviceUUID, parameters, sk::param1);
        break;
    default:
        break;
    }
    return attributes;
}

QVariantMap QvAssignmentConverter::parsedInterDeviceFromCoreData2(const QVariantMap &record)
{
    QVariantMap parameters;
    const auto function = record.constFind(kInterdeviceFunctionID);
    if (function != record.constEnd()) {
        const quint8 command = QvVocabularyTables::getCommand(QvStorageValue::text(function.value()));
        parameters.insert(sk::command, int(command));
        switch (command) {
        case Keymap:
            if (record.contains(sk::keymapIndex))
                parameters.insert(sk::param1, engineKeymapIndex(record.value(sk::keymapIndex)));
            break;
        case TempDPI:
            copyIfPresent(parameters, sk::param1, record, kInterdeviceTempDPIX);
            copyIfPresent(parameters, sk::param2, record, kInterdeviceTempDPIY);
            break;
        case Profile:
            copyIfPresent(parameters, sk::param1, record, kInterdeviceUUID);
            break;
        default:
            break;
        }
    }
    copyIfPresent(parameters, sk::device, record, kInterdevicePID);
    return parameters;
}

} // namespace qv
