#include "engine/macros/QvOTFProcessor.h"

#include "engine/core/EnginePortNames.h"
#include "engine/core/QvIPCMsgPort.h"
#include "engine/macros/MacroDetails.h"
#include "engine/macros/QvOTFActionDeviceAdapter.h"
#include "engine/macros/QvOTFActionExecutor.h"
#include "engine/macros/QvOTFDeviceAdapter.h"
#include "engine/macros/QvOTFProcessorDevice.h"

#include "Common/QvCoreUtility.h"

#include <QCollator>

#include <algorithm>
#include <limits>

namespace {

constexpr char kProfileName[] = "ProfileName";
constexpr char kProfileShortcut[] = "ProfileShortcut";
constexpr char kDpad[] = "Dpad";
constexpr char kDpadMode[] = "DpadMode";
constexpr char kDpadButtons[] = "DpadButtons";
constexpr char kDpadDirectional[] = "DpadDirectional";
constexpr char kMultimediaMap[] = "MultimediaMap";
constexpr char kGameLightingOn[] = "GameLightingOn";
constexpr char kMouseOrientationCurr[] = "MouseOrientationCurr";
constexpr char kName[] = "name";
constexpr char kId[] = "id";
constexpr char kMirrel[] = "Mirrel";
constexpr qint64 kLeftHanded = 2;

QString key(const char *text)
{
    return QLatin1String(text);
}

bool isList(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
}

bool isDictionary(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash;
}

// The multimedia map of a profile's "MultimediaMap" for the keyboard layout.
QVariantMap multimediaMapOf(const QVariant &value, quint8 layout)
{
    if (isDictionary(value))
        return value.toMap();
    if (!isList(value))
        return {};
    const QVariantList maps = value.toList();
    if (maps.size() >= 2)
        return maps.at(layout < 128 ? 1 : 0).toMap();
    return maps.isEmpty() ? QVariantMap() : maps.first().toMap();
}

// The order of names as people read them: digit runs by their value, text
// by the collation of the locale, case aside.
int compareNames(const QCollator &collator, const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = a.at(i).isDigit();
        const bool digitB = b.at(j).isDigit();
        qsizetype endA = i;
        while (endA < a.size() && a.at(endA).isDigit() == digitA)
            ++endA;
        qsizetype endB = j;
        while (endB < b.size() && b.at(endB).isDigit() == digitB)
            ++endB;
        const QStringView runA = QStringView(a).mid(i, endA - i);
        const QStringView runB = QStringView(b).mid(j, endB - j);
        int order = 0;
        if (digitA && digitB) {
            const auto significant = [](QStringView run) {
                qsizetype k = 0;
                while (k + 1 < run.size() && run.at(k) == u'0')
                    ++k;
                return run.mid(k);
            };
            const QStringView valueA = significant(runA);
            const QStringView valueB = significant(runB);
            order = valueA.size() != valueB.size() ? (valueA.size() < valueB.size() ? -1 : 1)
                                                   : valueA.compare(valueB);
        } else {
            order = collator.compare(runA, runB);
        }
        if (order != 0)
            return order;
        i = endA;
        j = endB;
    }
    return i < a.size() ? 1 : j < b.size() ? -1 : 0;
}

void takeEntry(QVariantMap &out, const char *to, const QVariantMap &from, const char *source)
{
    const auto it = from.constFind(key(source));
    if (it != from.constEnd())
        out.insert(key(to), it.value());
}

} // namespace

std::unique_ptr<QvOTFProcessor> QvOTFProcessor::initWithPid(quint16 pid, QvDevice *device)
{
    auto adapter = std::make_unique<QvOTFDeviceAdapter>(device);
    auto processor = std::make_unique<QvOTFProcessor>(pid, adapter.get());
    processor->_ownedDevice = std::move(adapter);
    processor->_actionExecutor->setActionDevice(std::make_unique<QvOTFActionDeviceAdapter>(device));
    return processor;
}

QvOTFProcessor::QvOTFProcessor(quint16 pid, QvOTFProcessorDevice *device) : _pid(pid), _device(device)
{
    _engineSender = [](qint32 messageId, const QVariantMap &request) {
        QvIPCMsgPort::sendToPortNamed(QLatin1String(EnginePortNames::kEngine),
                                      QvCoreUtility::convertDictionaryToData(request), messageId);
    };
    _actionExecutor = std::make_unique<QvOTFActionExecutor>(*this);
}

QvOTFProcessor::~QvOTFProcessor() = default;

void QvOTFProcessor::setEngineSender(EngineSender sender)
{
    std::lock_guard guard(_lock);
    _engineSender = std::move(sender);
}

void QvOTFProcessor::setFlushToDriver(bool flush)
{
    std::lock_guard guard(_lock);
    _flushToDriver = flush;
}

void QvOTFProcessor::setMacros(const QVariantList &macros)
{
    std::lock_guard guard(_lock);
    _macros.reset();
    (void)clearDriverMacros();
    _macrolistUUIDs.clear();
    QVariantList kept;
    for (const QVariant &value : macros) {
        const QVariantMap macro = value.toMap();
        const auto id = macro.constFind(key(MacroDetails::kMacroID));
        if (id == macro.constEnd())
            continue;
        _macrolistUUIDs.insert(id.value().toString(), int(kept.size()));
        kept.append(macro);
    }
    if (!kept.isEmpty())
        _macros = std::move(kept);
    updateMapping();
}

void QvOTFProcessor::setProfiles(const QVariantList &profiles)
{
    std::lock_guard guard(_lock);
    _profiles.clear();
    _profilelistUUIDs.clear();
    _profileSortedArray.clear();

    QHash<int, QString> holders; // slot -> "ProfileID"
    QVariantList names;
    int counter = 0;
    const auto place = [&](int slot, const QString &id, const QVariantMap &profile) {
        holders.insert(slot, id);
        _profilelistUUIDs.insert(id, slot);
        _profiles.insert(slot, profile);
    };
    for (const QVariant &value : profiles) {
        const QVariantMap profile = value.toMap();
        const QVariant idValue = profile.value(key(kProfileID));
        if (!idValue.isValid())
            continue;
        const QString id = idValue.toString();
        if (profile.contains(key(kProfileName)))
            names.append(QVariantMap {{key(kName), profile.value(key(kProfileName))}, {key(kId), idValue}});
        const qint64 shortcut = profile.value(key(kProfileShortcut)).toLongLong();
        if (shortcut >= 1 && shortcut <= std::numeric_limits<int>::max()) {
            const int wanted = int(shortcut - 1);
            if (holders.contains(wanted)) {
                const QString displaced = holders.value(wanted);
                int slot = counter;
                while (holders.contains(slot) || slot == wanted)
                    ++slot;
                place(slot, displaced, _profiles.value(wanted));
                counter = slot;
            }
            place(wanted, id, profile);
        } else {
            int slot = counter;
            while (holders.contains(slot))
                ++slot;
            place(slot, id, profile);
            counter = slot;
        }
    }

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), [&](const QVariant &a, const QVariant &b) {
        return compareNames(collator, a.toMap().value(key(kName)).toString(), b.toMap().value(key(kName)).toString())
               < 0;
    });
    _profileSortedArray = names;

    if (_deviceSettings)
        applySettings(*_deviceSettings);
}

void QvOTFProcessor::setSettings(const QVariantMap &settings)
{
    std::lock_guard guard(_lock);
    // The device object passes no settings as an empty dictionary.
    if (settings.isEmpty())
        return;
    applySettings(settings);
}

void QvOTFProcessor::applySettings(const QVariantMap &settings)
{
    const QVariant active = settings.value(key(kActiveProfile));
    const bool changed = !_deviceSettings || _deviceSettings->value(key(kActiveProfile)) != active;
    _deviceSettings = settings;
    if (!active.isValid() || _profilelistUUIDs.isEmpty())
        return;
    const auto slot = _profilelistUUIDs.constFind(active.toString());
    if (slot == _profilelistUUIDs.constEnd())
        return;
    const QVariantMap profile = _profiles.value(slot.value());
    if (_device) {
        _device->setCurrentProfile(profile);
        if (changed)
            _device->showProfile();
    }
    if (profile.contains(key(kGameLightingOn)))
        (void)setWOWLightingToDriver(profile.value(key(kGameLightingOn)).toBool());
    if (profile.contains(key(kButtons)))
        _activeButtonMappings = profile.value(key(kButtons)).toMap();
    if (profile.contains(key(kKeys))) {
        QVariantMap keys = profile.value(key(kKeys)).toMap();
        const QVariantMap dpad = profile.value(key(kDpad)).toMap();
        if (dpad.contains(key(kDpadMode))) {
            const qint64 mode = dpad.value(key(kDpadMode)).toLongLong();
            const char *chosen = mode == 1 ? kDpadButtons : mode == 0 ? kDpadDirectional : nullptr;
            if (chosen) {
                const QVariantMap extra = dpad.value(key(chosen)).toMap();
                for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
                    keys.insert(it.key(), it.value());
            }
        }
        _activeKeyMappings = keys;
    }
    if (profile.contains(key(kQvKeys)))
        _activeQvKeyMappings = profile.value(key(kQvKeys)).toMap();
    if (profile.contains(key(kMultimediaMap)))
        _keyMultimediaMappings = multimediaMapOf(profile.value(key(kMultimediaMap)), _device ? _device->layout() : 0);
    if (_device && _device->supportsMouseOrientation())
        updateMappingBasedOnOrientation();
    updateMapping();
    _activeProfileUUID = active.toString();
}

bool QvOTFProcessor::updateProfileListWithProfile(const QVariantMap &profile)
{
    std::lock_guard guard(_lock);
    const QVariant id = profile.value(key(kProfileID));
    if (!id.isValid())
        return false;
    const auto slot = _profilelistUUIDs.constFind(id.toString());
    if (slot == _profilelistUUIDs.constEnd())
        return false;
    _profiles.insert(slot.value(), profile);
    return true;
}

void QvOTFProcessor::handleMapping(QByteArrayView message)
{
    _actionExecutor->handleMapping(message);
}

void QvOTFProcessor::updateMappingBasedOnOrientation()
{
    std::lock_guard guard(_lock);
    if (!_device)
        return;
    const QVariantMap updated = _device->getUpdatedProfile();
    if (updated.isEmpty())
        return;
    const qint64 orientation = updated.value(key(kMouseOrientationCurr)).toLongLong();
    const QString name = _device->productName();
    QVariantMap buttons;
    QVariantMap qvKeys;
    updateButtonMappings(buttons, _activeButtonMappings, _activeQvKeyMappings, orientation, name);
    updateQvKeyMappings(qvKeys, _activeButtonMappings, _activeQvKeyMappings, orientation, name);
    if (!buttons.isEmpty() && !qvKeys.isEmpty()) {
        _activeButtonMappings = buttons;
        _activeQvKeyMappings = qvKeys;
    }
}

void QvOTFProcessor::updateButtonMappings(QVariantMap &out, const QVariantMap &buttons, const QVariantMap &qvKeys,
                                          qint64 orientation, const QString &productName)
{
    if (orientation != kLeftHanded)
        return;
    takeEntry(out, "02", buttons, "01");
    takeEntry(out, "01", buttons, "02");
    for (const char *same : {"03", "06", "07"})
        takeEntry(out, same, buttons, same);
    if (productName == QLatin1String(kMirrel)) {
        takeEntry(out, "04", buttons, "04");
        takeEntry(out, "05", buttons, "05");
    } else {
        takeEntry(out, "04", qvKeys, "34");
        takeEntry(out, "05", qvKeys, "35");
    }
}

void QvOTFProcessor::updateQvKeyMappings(QVariantMap &out, const QVariantMap &buttons, const QVariantMap &qvKeys,
                                         qint64 orientation, const QString &productName)
{
    if (orientation != kLeftHanded)
        return;
    takeEntry(out, "32", qvKeys, "32");
    takeEntry(out, "33", qvKeys, "33");
    if (productName == QLatin1String(kMirrel)) {
        takeEntry(out, "34", qvKeys, "34");
        takeEntry(out, "35", qvKeys, "35");
    } else {
        takeEntry(out, "34", buttons, "04");
        takeEntry(out, "35", buttons, "05");
    }
}

bool QvOTFProcessor::recording() const
{
    std::lock_guard guard(_lock);
    return _recording;
}

void QvOTFProcessor::setRecording(bool recording)
{
    std::lock_guard guard(_lock);
    _recording = recording;
}

void QvOTFProcessor::setListenToAppBecomeActiveNotification(bool listen)
{
    std::lock_guard guard(_lock);
    _listenToAppBecomeActiveNotification = listen;
}

QHash<QString, int> QvOTFProcessor::profilelistUUIDs() const
{
    std::lock_guard guard(_lock);
    return _profilelistUUIDs;
}

QVariantList QvOTFProcessor::profileSortedArray() const
{
    std::lock_guard guard(_lock);
    return _profileSortedArray;
}

std::optional<QVariantList> QvOTFProcessor::applicationList() const
{
    std::lock_guard guard(_lock);
    return _applicationList;
}

QMap<int, QVariant> QvOTFProcessor::interdeviceDict() const
{
    std::lock_guard guard(_lock);
    return _interdeviceDict;
}

QVariantMap QvOTFProcessor::activeButtonMappings() const
{
    std::lock_guard guard(_lock);
    return _activeButtonMappings;
}

QVariantMap QvOTFProcessor::activeKeyMappings() const
{
    std::lock_guard guard(_lock);
    return _activeKeyMappings;
}

QVariantMap QvOTFProcessor::activeQvKeyMappings() const
{
    std::lock_guard guard(_lock);
    return _activeQvKeyMappings;
}

QVariantMap QvOTFProcessor::keyMultimediaMappings() const
{
    std::lock_guard guard(_lock);
    return _keyMultimediaMappings;
}

bool QvOTFProcessor::otfPressed() const
{
    std::lock_guard guard(_lock);
    return _otfPressed;
}
