#include "engine/manager/QvDeviceButton.h"

#include "engine/devices/QvDevice.h"
#include "engine/macros/QvProfileMacroStorage.h"
#include "engine/manager/QvSettingArguments.h"

#include <cmath>

namespace {

constexpr char kCommand[] = "command";
constexpr char kParam1[] = "param1";
constexpr char kParam2[] = "param2";
constexpr char kMacros[] = "Macros";
constexpr char kMacroID[] = "macroID";
constexpr char kProfiles[] = "Profiles";
constexpr char kProfileID[] = "ProfileID";
constexpr qint64 kUnassigned = 20;

// "command" values sent as a one-byte action of type 1.
struct SingleAction
{
    qint64 command;
    quint8 data;
};
constexpr SingleAction kSingleActions[] = {
    {1, 1}, {2, 2}, {3, 3}, {6, 6}, {7, 7}, {8, 8}, {4, 4}, {14, 4}, {5, 5}, {13, 5},
    {18, 9}, {19, 10}, {61, 11}, {62, 12},
};
// Type 1 data bytes read back.
constexpr SingleAction kSingleDecoded[] = {
    {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {18, 9}, {19, 10}, {61, 11}, {62, 12},
};
// "command" values sent as type 6 with one data byte.
constexpr SingleAction kType6Actions[] = {{11, 1}, {12, 2}, {15, 4}};

constexpr double kAccelerations[] = {0.0, 0.125, 0.3125, 0.5, 0.6875, 0.875, 1.0, 1.5, 2.0, 3.0};

quint16 highFirst(std::span<const quint8> bytes, std::size_t at)
{
    return quint16((bytes[at] << 8) | bytes[at + 1]);
}

quint16 lowFirst(std::span<const quint8> bytes, std::size_t at)
{
    return quint16(bytes[at] | (bytes[at + 1] << 8));
}

void putLowFirst(QByteArray &bytes, qsizetype at, qint64 value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}

// The id an index of the legacy list stands for; the index itself otherwise.
qint64 idOfIndex(const QVariantMap &legacy, const char *list, const char *idKey, qint64 index)
{
    const QVariantList entries = legacy.value(QLatin1String(list)).toList();
    if (index >= 0 && index < entries.size()) {
        const QVariantMap entry = entries.at(index).toMap();
        if (entry.contains(QLatin1String(idKey)))
            return entry.value(QLatin1String(idKey)).toLongLong();
    }
    return index;
}

// The index of the first legacy entry with the id; the id itself otherwise.
qint64 indexOfID(const QVariantMap &legacy, const char *list, const char *idKey, qint64 id)
{
    const QVariantList entries = legacy.value(QLatin1String(list)).toList();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QVariantMap entry = entries.at(i).toMap();
        if (entry.contains(QLatin1String(idKey)) && entry.value(QLatin1String(idKey)).toLongLong() == id)
            return i;
    }
    return id;
}

QVariantList argumentList(const QVariant &argument)
{
    return argument.typeId() == QMetaType::QVariantList ? argument.toList() : QVariantList();
}

} // namespace

const QvFeatureController::Operation<QvDeviceButton> QvDeviceButton::kOperations[] = {
    {"AccelerationOn:", &QvDeviceButton::AccelerationOn},
    {"Acceleration:", &QvDeviceButton::Acceleration},
    {"PollingRate:", &QvDeviceButton::PollingRate},
    {"StageValue:", &QvDeviceButton::StageValue},
    {"DPIX:", &QvDeviceButton::DPIX},
    {"DPIY:", &QvDeviceButton::DPIY},
    {"Buttons:", &QvDeviceButton::Buttons},
    {"Stages:", &QvDeviceButton::Stages},
    {"CalibrationHeight:", &QvDeviceButton::CalibrationHeight},
    {"EnableDisableCalibration:", &QvDeviceButton::EnableDisableCalibration},
    {"SQUALValue:", &QvDeviceButton::SQUALValue},
    {"setMasterAccel:toDevice:", &QvDeviceButton::masterAccelOperation},
    {"setProductName:", &QvDeviceButton::productNameOperation},
};

QvDeviceButton::QvDeviceButton(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue)
    : QvFeatureController(pid, QString::fromLatin1(kReplyName), 0, std::move(commandQueue))
    , _accelerationSink([](QvDeviceInterface *device, double acceleration) {
        if (auto *qvDevice = dynamic_cast<QvDevice *>(device))
            qvDevice->setAcceleration(acceleration);
    })
{
}

bool QvDeviceButton::respondsToOperation(const QString &operation) const
{
    return findOperation(kOperations, operation) != nullptr;
}

bool QvDeviceButton::performOperation(const QString &operation, const QVariant &argument)
{
    const Operation<QvDeviceButton> *found = findOperation(kOperations, operation);
    if (!found)
        return false;
    (this->*found->method)(argument);
    return true;
}

QString QvDeviceButton::productName() const
{
    std::lock_guard guard(_lock);
    return _productName;
}

void QvDeviceButton::setProductName(const QString &name)
{
    std::lock_guard guard(_lock);
    _productName = name;
}

void QvDeviceButton::setAccelerationSink(AccelerationSink sink)
{
    _accelerationSink = std::move(sink);
}

void QvDeviceButton::masterAccelOperation(const QVariant &argument)
{
    const QVariantList items = argumentList(argument);
    if (items.isEmpty())
        return;
    setMasterAccel(items.at(0).toDouble(), QvSettingArguments::deviceFrom(items.value(1)));
}

void QvDeviceButton::productNameOperation(const QVariant &argument)
{
    setProductName(argument.toString());
}

QVariantMap QvDeviceButton::legacyProductDictionary() const
{
    const QString name = productName();
    return name.isEmpty() ? QVariantMap() : QvProfileMacroStorage::getProductDictionary(name);
}

// Setting keys.

void QvDeviceButton::AccelerationOn(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (call && !call->read)
        setMasterAccelOn(call->value.toLongLong(), call->device);
}

void QvDeviceButton::Acceleration(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (call && !call->read)
        setMasterAccel(call->value.toDouble(), call->device);
}

void QvDeviceButton::PollingRate(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call)
        return;
    const quint16 platform = getPlatform(call->commandDirections);
    if (call->read) {
        queue(call->device, buildCommand(platform, 0, kPollingRateRead));
        return;
    }
    if (getDirectionOf(QStringLiteral("PollingRate"), call->commandDirections) != 0)
        return;
    const char code = char(pollingRateCode(call->value.toLongLong()));
    queue(call->device, buildCommand(platform, 0, kPollingRateWrite, QByteArrayView(&code, 1)));
}

void QvDeviceButton::StageValue(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call)
        return;
    const quint16 platform = getPlatform(call->commandDirections);
    if (call->read) {
        queue(call->device, buildCommand(platform, 4, kActiveStageRead));
        return;
    }
    if (getDirectionOf(QStringLiteral("StageValue"), call->commandDirections) != 0)
        return;
    const char stage = char(call->value.toLongLong() + 1);
    queue(call->device, buildCommand(platform, 4, kActiveStageWrite, QByteArrayView(&stage, 1)));
}

void QvDeviceButton::DPIX(const QVariant &argument)
{
    writeDPI(argument, "DPIX");
}

void QvDeviceButton::DPIY(const QVariant &argument)
{
    writeDPI(argument, "DPIY");
}

void QvDeviceButton::readProfileDPI(QvDeviceInterface *device, int classID, quint16 platform)
{
    QByteArray parameters(8, '\0');
    parameters[0] = char(classID);
    CommandRecord record = buildCommand(platform, 4, kProfileDPIRead, parameters);
    record.setParameterLength(0);
    queue(device, record);
}

void QvDeviceButton::writeDPI(const QVariant &argument, const char *directionKey)
{
    const QVariantList items = argumentList(argument);
    if (items.size() < 4)
        return;
    if (items.at(2).toLongLong() != 0) {
        const std::optional<SettingCall> call = settingCall(argument);
        readProfileDPI(call->device, call->classID, getPlatform(call->commandDirections));
        return;
    }
    // Set form [DPIX, DPIY, 0, device, command directions, class id].
    if (items.size() < 5)
        return;
    const QVariant directions = items.at(4);
    if (getDirectionOf(QLatin1String(directionKey), directions) != 0)
        return;
    QvDeviceInterface *device = QvSettingArguments::deviceFrom(items.at(3));
    const qint64 x = items.at(0).toLongLong();
    const qint64 y = items.at(1).toLongLong();
    const int classID = items.value(5).toInt();
    const quint16 platform = getPlatform(directions);

    const auto activeStageDPI = [&] {
        const char parameters[] = {char((x - 100) / 25), char((y - 100) / 25), 0x00};
        queue(device, buildCommand(kDPIPlatform, 4, kActiveStageDPIWrite, QByteArrayView(parameters, 3)));
    };
    const auto profileDPI = [&](quint16 command, quint8 first) {
        QByteArray parameters(8, '\0');
        parameters[0] = char(first);
        putLowFirst(parameters, 2, x);
        putLowFirst(parameters, 4, y);
        queue(device, buildCommand(platform, 4, command, parameters));
    };
    switch (platform) {
    case 0x2500:
        activeStageDPI();
        break;
    case 0x2560:
    case 0x2561:
    case 0x4050:
    case 0x4051:
    case 0x4052:
        if (pid() == kActiveStageDPIProduct)
            activeStageDPI();
        else
            profileDPI(kProfileDPIWrite, quint8(classID));
        break;
    case 0x3000:
        profileDPI(kProfileDPISettingWrite, 0x01);
        break;
    default:
        break;
    }
}

void QvDeviceButton::Buttons(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call)
        return;
    const quint16 platform = getPlatform(call->commandDirections);
    if (call->read) {
        for (int button = 1; button <= kButtonCount; ++button) {
            const char parameters[] = {char(call->classID), char(button)};
            queue(call->device, buildCommand(platform, 2, kButtonRead, QByteArrayView(parameters, 2)));
        }
        return;
    }
    if (getDirectionOf(QStringLiteral("Buttons"), call->commandDirections) != 0)
        return;
    setButtons(argument.toList(), call->device, platform);
}

void QvDeviceButton::Stages(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call)
        return;
    const quint16 platform = getPlatform(call->commandDirections);
    if (call->read) {
        QByteArray parameters(34, '\0');
        parameters[0] = char(call->classID);
        CommandRecord record = buildCommand(platform, 4, kStageTableRead, parameters);
        record.setParameterLength(0);
        queue(call->device, record);
        return;
    }
    // The stage table follows the buttons' direction.
    if (getDirectionOf(QStringLiteral("Buttons"), call->commandDirections) != 0)
        return;
    // Set form [stage list, device, 0, command directions, active stage, class id].
    const QVariantList items = argument.toList();
    const QByteArray table = stageTable(call->value.toList(), items.value(4).toLongLong(), items.value(5).toInt());
    queue(call->device, buildCommand(platform, 4, kStageTableWrite, table));
}

void QvDeviceButton::CalibrationHeight(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call)
        return;
    const quint16 platform = getPlatform(call->commandDirections);
    if (call->read) {
        const char parameters[] = {0x01, 0x00, 0x00, 0x00};
        queue(call->device, buildCommand(platform, 4, kCalibrationRead, QByteArrayView(parameters, 4)));
        return;
    }
    if (getDirectionOf(QStringLiteral("CalibrationHeight"), call->commandDirections) != 0)
        return;
    const QVariantList values = call->value.toList();
    if (values.size() < 3)
        return;
    const char parameters[] = {0x01, char(values.at(2).toBool() ? 1 : 0), char(values.at(0).toLongLong()),
                               char(values.at(1).toLongLong())};
    queue(call->device, buildCommand(platform, 4, kCalibrationWrite, QByteArrayView(parameters, 4)));
}

void QvDeviceButton::EnableDisableCalibration(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call || call->read)
        return;
    const char parameters[] = {0x00, 0x04, char(call->value.toBool() ? 1 : 0)};
    CommandRecord record = buildCommand(getPlatform(call->commandDirections), 0x0B, kProximityStateWrite,
                                        QByteArrayView(parameters, 3));
    record.setReplyName(kPlainReplyName);
    queue(call->device, record);
}

void QvDeviceButton::SQUALValue(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call || call->read)
        return;
    const quint16 threshold = quint16(call->value.toLongLong());
    QByteArray parameters(6, '\0');
    parameters[1] = 0x04;
    putLowFirst(parameters, 2, threshold);
    putLowFirst(parameters, 4, threshold);
    CommandRecord record =
        buildCommand(getPlatform(call->commandDirections), 0x0B, kProximityThresholdsWrite, parameters);
    record.setReplyName(kPlainReplyName);
    queue(call->device, record);
}

// Acceleration.

double QvDeviceButton::accelerationFor(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    const double n = std::trunc(value);
    if (n < 1 || n > 10)
        return 0.0;
    return kAccelerations[int(n) - 1];
}

void QvDeviceButton::setMasterAccelOn(qint64 on, QvDeviceInterface *device)
{
    if (on == 0 && _accelerationSink)
        _accelerationSink(device, kDefaultAcceleration);
}

void QvDeviceButton::setMasterAccel(double value, QvDeviceInterface *device)
{
    if (_accelerationSink)
        _accelerationSink(device, accelerationFor(value));
}

// Encodings.

quint8 QvDeviceButton::pollingRateCode(qint64 rate)
{
    if (rate == 1000)
        return 1;
    if (rate == 500)
        return 2;
    return 8;
}

int QvDeviceButton::pollingRateOf(quint8 code)
{
    if (code == 1)
        return 1000;
    if (code == 2)
        return 500;
    return 125;
}

std::array<quint8, 7> QvDeviceButton::encodeAssignment(const QVariantMap &assignment, const QVariantMap &legacy)
{
    std::array<quint8, 7> out {};
    const qint64 command = assignment.value(QLatin1String(kCommand)).toLongLong();
    const qint64 param1 = assignment.value(QLatin1String(kParam1)).toLongLong();
    const qint64 param2 = assignment.value(QLatin1String(kParam2)).toLongLong();
    const auto set = [&out](quint8 type, std::initializer_list<quint8> data) {
        out[0] = type;
        out[1] = quint8(data.size());
        std::size_t i = 2;
        for (const quint8 byte : data)
            out[i++] = byte;
    };
    for (const SingleAction &action : kSingleActions) {
        if (action.command == command) {
            set(1, {action.data});
            return out;
        }
    }
    for (const SingleAction &action : kType6Actions) {
        if (action.command == command) {
            set(6, {action.data});
            return out;
        }
    }
    switch (command) {
    case 9:
        set(11, {1});
        break;
    case 16:
        set(2, {quint8(param2), quint8(param1)});
        break;
    case 17:
        set(7, {3, quint8(idOfIndex(legacy, kProfiles, kProfileID, param1))});
        break;
    case 49:
        set(6, {5, quint8(param1 >> 8), quint8(param1), quint8(param2 >> 8), quint8(param2)});
        break;
    case 10: {
        const quint16 macroID = quint16(idOfIndex(legacy, kMacros, kMacroID, param1));
        if (param2 == 255)
            set(4, {quint8(macroID >> 8), quint8(macroID)});
        else if (param2 == 254)
            set(5, {quint8(macroID >> 8), quint8(macroID)});
        else
            set(3, {quint8(macroID >> 8), quint8(macroID), quint8(param2)});
        break;
    }
    default:
        // 20, 47, 48 and values without an encoding: no action.
        break;
    }
    return out;
}

QVariantMap QvDeviceButton::decodeAssignment(std::span<const quint8> record, const QVariantMap &legacy)
{
    QVariantMap result {{QLatin1String(kCommand), kUnassigned}, {QLatin1String(kParam1), 0},
                        {QLatin1String(kParam2), 0}};
    if (record.size() < kButtonRecordSize)
        return result;
    const auto set = [&result](qint64 command, qint64 param1, qint64 param2) {
        result.insert(QLatin1String(kCommand), command);
        result.insert(QLatin1String(kParam1), param1);
        result.insert(QLatin1String(kParam2), param2);
    };
    const quint8 data = record[4];
    const auto macroIndex = [&] { return indexOfID(legacy, kMacros, kMacroID, highFirst(record, 4)); };
    switch (record[2]) {
    case 1:
        for (const SingleAction &action : kSingleDecoded) {
            if (action.data == data)
                set(action.command, 0, 0);
        }
        break;
    case 2:
        set(16, record[5], record[4]);
        break;
    case 3:
        set(10, macroIndex(), record[6]);
        break;
    case 4:
        set(10, macroIndex(), 255);
        break;
    case 5:
        set(10, macroIndex(), 254);
        break;
    case 6:
        for (const SingleAction &action : kType6Actions) {
            if (action.data == data)
                set(action.command, 0, 0);
        }
        if (data == 5)
            set(49, highFirst(record, 5), highFirst(record, 7));
        break;
    case 7:
        if (data == 3)
            set(17, indexOfID(legacy, kProfiles, kProfileID, record[5]), 0);
        break;
    case 11:
        set(9, 0, 0);
        break;
    default:
        break;
    }
    return result;
}

QByteArray QvDeviceButton::stageTable(const QVariantList &stages, qint64 activeStage, int classID)
{
    QByteArray table(qsizetype(kStageTableSize), '\0');
    const qsizetype count = std::min<qsizetype>(stages.size(), kStageSlots);
    table[0] = char(classID);
    table[1] = char(activeStage + 1);
    table[2] = char(count);
    for (qsizetype i = 0; i < count; ++i) {
        const QVariantMap stage = stages.at(i).toMap();
        putLowFirst(table, 4 + 6 * i, stage.value(QStringLiteral("dpix")).toLongLong());
        putLowFirst(table, 6 + 6 * i, stage.value(QStringLiteral("dpiy")).toLongLong());
    }
    return table;
}

void QvDeviceButton::setButtons(const QVariantList &arguments, QvDeviceInterface *device, quint16 platform)
{
    const QVariantMap buttons = arguments.value(0).toMap();
    if (buttons.isEmpty())
        return;
    const QVariantMap legacy = legacyProductDictionary();
    const int classID = arguments.value(QvSettingArguments::kClassID).toInt();
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
        QByteArray record(qsizetype(kButtonRecordSize), '\0');
        record[0] = char(classID);
        record[1] = char(it.key().toInt());
        const std::array<quint8, 7> action = encodeAssignment(it.value().toMap(), legacy);
        for (std::size_t i = 0; i < action.size(); ++i)
            record[qsizetype(2 + i)] = char(action[i]);
        queue(device, buildCommand(platform, 2, kButtonWrite, record));
    }
}

// Answers.

QVariant QvDeviceButton::decode(const CommandRecord &reply, QVariant &profileID) const
{
    const std::span<const quint8> bytes = reply.parameters();
    switch (reply.command()) {
    case kPollingRateRead:
        return QVariantMap {{QStringLiteral("PollingRate"), pollingRateOf(bytes[0])}};
    case kActiveStageRead:
        return QVariantMap {{QStringLiteral("StageValue"), int(bytes[0]) - 1}};
    case kProfileDPIRead: {
        const int x = lowFirst(bytes, 2);
        const int y = lowFirst(bytes, 4);
        profileID = int(bytes[0]);
        return QVariantMap {{QStringLiteral("DPIX"), x}, {QStringLiteral("DPIY"), y},
                            {QStringLiteral("IndependentXYOn"), x != y}};
    }
    case kStageTableRead: {
        // The table has five slots; a larger count reads only those.
        const int count = std::min<int>(bytes[2], kStageSlots);
        QVariantList stages;
        for (int i = 0; i < count; ++i) {
            const int x = lowFirst(bytes, std::size_t(4 + 6 * i));
            const int y = lowFirst(bytes, std::size_t(6 + 6 * i));
            stages.append(QVariantMap {{QStringLiteral("dpix"), x}, {QStringLiteral("dpiy"), y},
                                       {QStringLiteral("independentxy"), x != y}});
        }
        profileID = int(bytes[0]);
        return stages;
    }
    case kCalibrationRead:
        return QVariantMap {{QStringLiteral("CalibrationHeight"), int(bytes[2])},
                            {QStringLiteral("CalibrationMargin"), int(bytes[3])},
                            {QStringLiteral("LiftDetection"), bytes[1] == 1},
                            {QStringLiteral("LiftOffCalibrationRange"), bytes[2] != 20},
                            {QStringLiteral("AutoCalibration"), bytes[1] == 1}};
    case kButtonRead: {
        if (bytes[1] > kButtonCount)
            return {};
        profileID = int(bytes[0]);
        return QVariantMap {{QString::asprintf("%.2d", int(bytes[1])),
                             decodeAssignment(bytes.first(kButtonRecordSize), legacyProductDictionary())}};
    }
    default:
        return {};
    }
}

void QvDeviceButton::commandReplyReceived(const qv::Notification &notification)
{
    const std::optional<CommandRecord> reply = decodableReply(notification);
    if (!reply)
        return;
    QVariant profileID;
    const QVariant decoded = decode(*reply, profileID);
    if (decoded.isValid())
        postDecodedReply(decoded, pid(), reply->command(), profileID);
}
