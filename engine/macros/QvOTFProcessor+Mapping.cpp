// The mapping tables and macro uploads of one update.

#include "engine/macros/MacroDetails.h"
#include "engine/macros/QvOTFLookups.h"
#include "engine/macros/QvOTFProcessor.h"
#include "engine/macros/QvOTFProcessorDevice.h"

#include <algorithm>
#include <limits>

namespace records = QvDriverRecords;
namespace lookups = QvOTFLookups;
namespace item = MacroSequenceItem;

namespace {

constexpr qint32 kButtonPage = 9;
constexpr qint32 kKeyPage = 7;
constexpr qint32 kSpecialKeyPage = 12;

QString key(const char *text)
{
    return QLatin1String(text);
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isDictionary(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash;
}

qint32 stageAction(qint64 command)
{
    switch (command) {
    case 11: return 1; // stage up
    case 12: return 2; // stage down
    case 52: return 4; // next stage, wrapping
    case 53: return 5; // previous stage, wrapping
    default: return 0;
    }
}

} // namespace

// What runs across the tables of one update.
struct QvOTFProcessor::Update
{
    QVariantList launchList;
    quint8 interdevice = 0;
    std::vector<bool> uploaded;
};

void QvOTFProcessor::setTablesByReference(bool byReference)
{
    std::lock_guard guard(_lock);
    _tablesByReference = byReference;
}

void QvOTFProcessor::updateMapping()
{
    std::lock_guard guard(_lock);
    if (!_device)
        return;
    Update update;
    (void)setOSVersion();
    if (_activeButtonMappings.isEmpty() && _activeKeyMappings.isEmpty() && _activeQvKeyMappings.isEmpty()
        && _keyMultimediaMappings.isEmpty())
        return;
    if (_macros)
        update.uploaded.assign(std::size_t(_macros->size()), false);
    (void)clearDriverMacros();

    struct Table
    {
        qint32 code;
        qint32 page;
        const QVariantMap &map;
        bool wanted;
    };
    const Table tables[] = {
        {records::kButtonTable, kButtonPage, _activeButtonMappings, true},
        {records::kKeyTable, kKeyPage, _activeKeyMappings, !_activeKeyMappings.isEmpty() && shouldProcessMapping()},
        {records::kSpecialKeyTable, kSpecialKeyPage, _activeQvKeyMappings, true},
        {records::kMultimediaTable, kKeyPage, _keyMultimediaMappings, true},
    };
    for (const Table &table : tables) {
        if (table.map.isEmpty() || !table.wanted)
            continue;
        // Macros that the records use go out while the records are built.
        const std::vector<records::Mapping> built = tableRecords(update, table.code, table.page, table.map);
        std::vector<quint8> blob = records::mappingTable(table.code, built);
        if (!_flushToDriver)
            continue;
        if (sendTableBlob(blob) == 0)
            _applicationList = update.launchList.isEmpty() ? std::nullopt : std::optional(update.launchList);
    }
}

std::vector<records::Mapping> QvOTFProcessor::tableRecords(Update &update, qint32 table, qint32 page,
                                                           const QVariantMap &map)
{
    std::vector<records::Mapping> built;
    built.reserve(std::size_t(map.size()));
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        bool ok = false;
        const qint64 source = it.key().toLongLong(&ok, 10);
        if (!ok || source < 0 || source > std::numeric_limits<qint32>::max())
            continue; // not a source number
        records::Mapping record;
        record.sourceUsagePage = page;
        record.sourceUsage = qint32(source);
        record.sourceMacCode = table == records::kButtonTable       ? lookups::mouseUsageToMac(source)
                               : table == records::kSpecialKeyTable ? 0
                                                                    : lookups::hid2Mac(source);
        if (table == records::kMultimediaTable) {
            record.type = lookups::kTypeFunction;
            record.value = it.value().toInt();
        } else {
            buildRecord(update, it.value().toMap(), record);
        }
        built.push_back(record);
    }
    return built;
}

void QvOTFProcessor::buildRecord(Update &update, const QVariantMap &assignment, records::Mapping &record)
{
    const qint64 command = assignment.value(key(kCommand)).toLongLong() & 0xFF;
    const QVariant param1 = assignment.value(key(kParam1));
    const QVariant param2 = assignment.value(key(kParam2));
    qint32 type = lookups::getDriverMappingType(command);
    if (type == lookups::kTypeNone && isNumber(param1) && param1.toLongLong() >= 1)
        type = lookups::kTypeKey;
    record.type = type;
    switch (type) {
    case lookups::kTypeMouse:
        record.value = lookups::mapDriverMouseButtonAction(command);
        break;
    case lookups::kTypeMacro: {
        // A macro that is not in the list plays nothing: the record carries
        // no assignment and the update goes on.
        const auto index = _macrolistUUIDs.constFind(param1.toString());
        if (!_macros || index == _macrolistUUIDs.constEnd() || index.value() < 0
            || index.value() >= _macros->size()) {
            record.type = lookups::kTypeNone;
            break;
        }
        record.value = index.value();
        record.playMode = param2.toInt();
        if (!update.uploaded[std::size_t(index.value())]) {
            updateMacroWithID(index.value());
            update.uploaded[std::size_t(index.value())] = true;
        }
        break;
    }
    case lookups::kTypeProfile: {
        // A profile that has no slot is no switch (not one to slot 0).
        const auto slot = _profilelistUUIDs.constFind(param1.toString());
        if (slot == _profilelistUUIDs.constEnd()) {
            record.type = lookups::kTypeNone;
            break;
        }
        record.value = 3; // switch to the slot in the argument
        record.argument = slot.value();
        break;
    }
    case lookups::kTypeStage:
        record.value = stageAction(command);
        break;
    case lookups::kTypeKey:
        record.value = 7;
        record.argument = param1.toInt();
        record.targetMacCode = lookups::hid2Mac(param1.toLongLong());
        record.modifiers = param2.toInt();
        break;
    case lookups::kTypeLaunch:
        record.setValue64(quint64(update.launchList.size()));
        update.launchList.append(QVariantMap {
            {key(kParam1), param1},
            {key(kParam2), isNumber(param2) && param2.toLongLong() == 1 ? 1 : 0},
        });
        break;
    case lookups::kTypeKeymap:
        record.value = param1.toInt();
        record.argument = param2.toBool() ? 1 : 0;
        break;
    case lookups::kTypeInterdevice:
        if (isDictionary(param1)) {
            _interdeviceDict.insert(update.interdevice, param1);
            record.value = update.interdevice;
            ++update.interdevice;
        }
        break;
    case lookups::kTypeFunction:
    case lookups::kTypeShortcut:
        record.value = param1.toInt();
        break;
    default:
        break;
    }
}

int QvOTFProcessor::sendTableBlob(std::vector<quint8> &blob)
{
    if (!_tablesByReference)
        return send(blob, true);
    std::vector<quint8> request = records::QvCmdVMappings(blob);
    return send(request, true);
}

int QvOTFProcessor::setMultimediaMapToDriver(const QVariantMap &map)
{
    std::lock_guard guard(_lock);
    if (!_device || map.isEmpty())
        return kResultFailed;
    Update update;
    std::vector<quint8> blob =
        records::mappingTable(records::kMultimediaTable,
                              tableRecords(update, records::kMultimediaTable, kKeyPage, map));
    if (!_flushToDriver)
        return kResultFailed;
    return sendTableBlob(blob);
}

void QvOTFProcessor::updateMacroWithID(int macroIndex)
{
    std::lock_guard guard(_lock);
    if (!_macros || macroIndex < 0 || macroIndex >= _macros->size() || !_device)
        return;
    const QVariantList sequence = _macros->at(macroIndex).toMap().value(key(MacroDetails::kSequence)).toList();
    if (sequence.isEmpty()) {
        const std::vector<quint8> blob = records::macroData(macroIndex, {}, 1);
        std::vector<quint8> request = records::QvCmdMacro(blob);
        (void)send(request, false);
        return;
    }

    std::vector<records::MacroDataItem> items;
    std::optional<records::MacroDataItem> pending;
    quint64 waits = 0;
    const auto delay = [&] { return quint32(std::min<quint64>(waits, 0xFFFFFFFF)); };
    for (const QVariant &value : sequence) {
        const QVariantMap entry = value.toMap();
        const std::optional<qint64> page = item::integer(entry, item::kPage);
        const qint64 argument = item::integer(entry, item::kArgument).value_or(0);
        if (page == item::kWaitPage) {
            waits += quint64(std::max<qint64>(argument, 0));
            continue;
        }
        if (!item::isEvent(page))
            continue;
        records::MacroDataItem event;
        const bool isKey = page == item::kKeyboardPage;
        event.kind = isKey ? records::MacroDataItem::kKeyKind : records::MacroDataItem::kButtonKind;
        event.usagePage = qint32(*page);
        event.usage = qint32(argument);
        event.state = qint32(item::integer(entry, item::kCommand).value_or(0));
        event.macCode = isKey ? lookups::hid2Mac(argument) : lookups::mouseUsageToMac(argument);
        if (pending) {
            pending->delay = delay();
            items.push_back(*pending);
        } else {
            // A leading key item that posts nothing carries the first wait.
            records::MacroDataItem leading;
            leading.usagePage = qint32(item::kKeyboardPage);
            leading.macCode = lookups::kNoMacKey;
            leading.delay = delay();
            items.push_back(leading);
        }
        waits = 0;
        pending = event;
    }
    if (pending) {
        pending->delay = delay();
        items.push_back(*pending);
    }
    const std::vector<quint8> blob = records::macroData(macroIndex, items, std::size_t(sequence.size()) + 1);
    std::vector<quint8> request = records::QvCmdMacro(blob);
    (void)send(request, true);
}

bool QvOTFProcessor::shouldProcessMapping() const
{
    std::lock_guard guard(_lock);
    if (!_device || _device->deviceType() != QLatin1String("Mouse") || _device->protocolVersion() != 0x4052
        || !_device->supportsMultipleSidePanels())
        return true;
    const qint64 panel = _device->connectedSidePanel();
    // A profile without a panel id counts as id 0.
    const qint64 id = _device->getActiveProfileSettings().value(QStringLiteral("SidePanelId")).toLongLong();
    return (panel == 2 && id == 0) || (panel == 3 && id == 1);
}
