#include "engine/storage/QvProfileLightingConverter.h"

#include "engine/storage/QvStorageKeys.h"
#include "engine/storage/QvStorageValue.h"
#include "engine/storage/QvVocabularyTables.h"

#include <QUuid>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>

namespace qv {

namespace sk = storagekey;

namespace {

// Effect names of the engine's effect dictionaries and the stored effect
// words. The engine has no effect of its own for "BLINK" and "SWCONTROL";
// those records, written by other writers of the store, are kept under the
// stored word so that they survive being read and written back.
struct EffectName
{
    std::string_view engineName;
    std::string_view storedWord;
};
constexpr EffectName kEffectNames[] = {
    {"Static", "STATIC"},
    {"Breathing", "BREATHING"},
    {"Afterglow", "REACTIVE"},
    {"Spectrum Cycling", "SPECTRUM"},
    {"Starlight", "STARLIGHT"},
    {"Wave", "WAVE"},
    {"Ripple", "RIPPLE"},
    {"Fire", "FIRE"},
    {"Custom", "CUSTOM"},
    {"BLINK", "BLINK"},
    {"SWCONTROL", "SWCONTROL"},
};

// The effects that the single-colour keys of older devices can name.
constexpr qint64 kLastSingleColourEffect = 4;

// Effect numbers of a custom and of a layered custom effect.
constexpr qint64 kCustomEffect = 7;
constexpr qint64 kLayeredEffect = 12;

// Random colours, as the stored "EffectType".
constexpr qint64 kRandomColours = 2;

// Position of a key colour, as the key of the engine's "KeyList".
constexpr qint64 kKeyPositionRowFactor = 100;

const QString kLEDID = QStringLiteral("LEDID");
const QString kBrightness = QStringLiteral("Brightness");
const QString kEnabled = QStringLiteral("Enabled");
const QString kEffect = QStringLiteral("Effect");
const QString kLEDBrightness = QStringLiteral("LEDBrightness");
const QString kEnableLED = QStringLiteral("EnableLED");
const QString kLEDColors = QStringLiteral("LEDColors");
const QString kLEDEffects = QStringLiteral("LEDEffects");
const QString kBrightnessNormal = QStringLiteral("BrightnessNormal");
const QString kLogoLED = QStringLiteral("LogoLED");
const QString kScrollLED = QStringLiteral("ScrollLED");
const QString kAdvanceRGB = QStringLiteral("AdvanceRGB");
const QString kAdvanceRGBLayers = QStringLiteral("AdvanceRGBLayers");
const QString kCustom = QStringLiteral("Custom");
const QString kCustomWord = QStringLiteral("CUSTOM");
const QString kDuration = QStringLiteral("Duration");
const QString kDirection = QStringLiteral("Direction");
const QString kCustomPreset = QStringLiteral("CustomPreset");
const QString kIsRandomColor = QStringLiteral("IsRandomColor");
const QString kColors = QStringLiteral("Colors");
const QString kLEDDelay = QStringLiteral("LEDDelay");
const QString kLEDDirection = QStringLiteral("LEDDirection");
const QString kLEDTemplate = QStringLiteral("LEDTemplate");
const QString kEffectType = QStringLiteral("EffectType");
const QString kClear = QStringLiteral("clear");
const QString kRow = QStringLiteral("row");
const QString kColumn = QStringLiteral("column");
const QString kColourIdPrefix = QStringLiteral("Color");
const QString kBaseColour = QStringLiteral("Base");
const QString kTierListUUID = QStringLiteral("uuid");
const QString kTiers = QStringLiteral("tiers");
const QString kLevel = QStringLiteral("level");

// The single-colour keys of older devices and the LED each one stands for.
struct SingleColourLED
{
    const QString &engineKey;
    std::string_view ledWord;
};
const QString kRightStripeLED = QStringLiteral("RightStripeLED");
const QString kLeftStripeLED = QStringLiteral("LeftStripeLED");
const SingleColourLED kWrittenSingleColourLEDs[] = {{kLogoLED, "LOGLED"}, {kScrollLED, "SWLED"}};
const SingleColourLED kReadSingleColourLEDs[] = {
    {kLogoLED, "LOGLED"}, {kScrollLED, "SWLED"}, {kRightStripeLED, "RIGHTLED"}, {kLeftStripeLED, "LEFTLED"}};

const QString *const kColourComponents[] = {&sk::red, &sk::green, &sk::blue};

QString toQString(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

void copyIfPresent(QVariantMap &to, const QString &toKey, const QVariantMap &from, const QString &fromKey)
{
    const auto it = from.constFind(fromKey);
    if (it != from.constEnd())
        to.insert(toKey, it.value());
}

std::optional<QString> storedEffectWord(const QString &engineName)
{
    for (const EffectName &row : kEffectNames) {
        if (engineName == toQString(row.engineName))
            return toQString(row.storedWord);
    }
    return std::nullopt;
}

std::optional<QString> engineEffectName(const QString &storedWord)
{
    for (const EffectName &row : kEffectNames) {
        if (storedWord == toQString(row.storedWord))
            return toQString(row.engineName);
    }
    return std::nullopt;
}

std::optional<QString> ledWord(const QVariant &ledNumber)
{
    return QvVocabularyTables::getLEDString(qint32(QvStorageValue::integerValue(ledNumber)));
}

// Adds each present component of the engine colour as a stored integer;
// answers whether every one written rounds to 0.
bool addStoredComponents(QVariantMap &record, const QVariantMap &colour)
{
    bool clear = true;
    for (const QString *component : kColourComponents) {
        const auto it = colour.constFind(*component);
        if (it == colour.constEnd())
            continue;
        const qint64 value = QvProfileLightingConverter::storedColorComponent(it.value());
        record.insert(*component, value);
        clear = clear && value == 0;
    }
    return clear;
}

void addEngineComponents(QVariantMap &colour, const QVariantMap &record)
{
    for (const QString *component : kColourComponents) {
        const auto it = record.constFind(*component);
        if (it != record.constEnd())
            colour.insert(*component, QvProfileLightingConverter::engineColorComponent(it.value()));
    }
}

// The profile's stored tier lists, read at most once per conversion.
class TierLists
{
public:
    TierLists(const QvTierListLookup &lookup, const QString &deviceName, const QString &profileUUID)
        : _lookup(lookup), _deviceName(deviceName), _profileUUID(profileUUID)
    {
    }

    const std::optional<QVariantList> &lists()
    {
        if (!_fetched) {
            _fetched = true;
            if (_lookup)
                _lists = _lookup(_deviceName, _profileUUID);
        }
        return _lists;
    }

    // The uuid for the n-th layered LED of the profile: the n-th stored
    // list's, so that every LED keeps a tier list of its own; a new one
    // when the profile has fewer lists.
    QString uuidForLayeredLED(qsizetype n)
    {
        qsizetype seen = 0;
        if (const auto &stored = lists()) {
            for (const QVariant &list : *stored) {
                const QVariantMap tierList = list.toMap();
                const auto uuid = tierList.constFind(kTierListUUID);
                if (uuid == tierList.constEnd())
                    continue;
                if (seen++ == n)
                    return uuid.value().toString();
            }
        }
        return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    }

    // The stored list that a layered effect record names.
    std::optional<QVariantMap> listNamed(const QString &uuid)
    {
        if (const auto &stored = lists()) {
            for (const QVariant &list : *stored) {
                const QVariantMap tierList = list.toMap();
                const auto own = tierList.constFind(kTierListUUID);
                if (own != tierList.constEnd() && own.value().toString() == uuid)
                    return tierList;
            }
        }
        return std::nullopt;
    }

private:
    const QvTierListLookup &_lookup;
    QString _deviceName;
    QString _profileUUID;
    bool _fetched = false;
    std::optional<QVariantList> _lists;
};

// "EffectType" of an effect without random colours, by its colour count.
std::optional<qint64> effectTypeOfColourCount(qsizetype count)
{
    switch (count) {
    case 0:
        return std::nullopt;
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 3;
    default:
        return 1;
    }
}

QVariantMap storedEffect(const QVariantMap &parameters)
{
    QVariantMap record;
    copyIfPresent(record, kLEDDelay, parameters, kDuration);
    copyIfPresent(record, kLEDDirection, parameters, kDirection);
    copyIfPresent(record, kLEDTemplate, parameters, kCustomPreset);

    const QVariantList colours = parameters.value(kColors).toList();
    const auto random = parameters.constFind(kIsRandomColor);
    if (random != parameters.constEnd()) {
        const auto type = QvStorageValue::boolValue(random.value()) ? std::optional<qint64>(kRandomColours)
                                                                    : effectTypeOfColourCount(colours.size());
        if (type)
            record.insert(kEffectType, *type);
    }

    if (!colours.isEmpty()) {
        QVariantList records;
        for (qsizetype i = 0; i < colours.size(); ++i) {
            QVariantMap colour;
            const bool clear = addStoredComponents(colour, colours.at(i).toMap());
            colour.insert(sk::id, kColourIdPrefix + QString::number(i + 1));
            colour.insert(kClear, qint64(clear ? 1 : 0));
            records.append(colour);
        }
        record.insert(kColors, records);
    }

    const QVariantMap keyColours = parameters.value(sk::keyList).toMap();
    if (!keyColours.isEmpty()) {
        QVariantList records;
        for (const QVariant &value : keyColours) {
            const QVariantMap keyColour = value.toMap();
            QVariantMap stored;
            addStoredComponents(stored, keyColour);
            copyIfPresent(stored, kRow, keyColour, kRow);
            copyIfPresent(stored, kColumn, keyColour, kColumn);
            records.append(stored);
        }
        record.insert(sk::keyList, records);
    }
    return record;
}

// The engine's colour list of a stored effect: numbered colours ("Color1",
// "Color2", ...) in number order, then the base colour. Gaps in the
// numbering close up, so no colour is lost; ids without a number from 1 up
// are skipped, and a repeated id keeps its last colour.
QVariantList engineColours(const QVariantList &records)
{
    std::map<qint64, QVariantMap> numbered;
    std::optional<QVariantMap> base;
    for (const QVariant &value : records) {
        const QVariantMap record = value.toMap();
        const auto id = record.constFind(sk::id);
        if (id == record.constEnd())
            continue;
        QVariantMap colour;
        addEngineComponents(colour, record);
        const QString name = id.value().toString();
        if (name == kBaseColour) {
            base = colour;
            continue;
        }
        const qint64 position = QvStorageValue::integerValue(QString(name).remove(kColourIdPrefix));
        if (position >= 1)
            numbered[position] = colour;
    }
    QVariantList colours;
    for (const auto &[position, colour] : numbered)
        colours.append(colour);
    if (base)
        colours.append(*base);
    return colours;
}

QVariantMap engineEffect(const QVariantMap &record, const QString &word)
{
    QVariantMap parameters{{kEffect, QvVocabularyTables::getLEDEffectID(word)}};
    copyIfPresent(parameters, kDuration, record, kLEDDelay);
    copyIfPresent(parameters, kDirection, record, kLEDDirection);
    copyIfPresent(parameters, kCustomPreset, record, kLEDTemplate);
    const auto type = record.constFind(kEffectType);
    if (type != record.constEnd())
        parameters.insert(kIsRandomColor, QvStorageValue::integerValue(type.value()) == kRandomColours);

    const auto colours = record.constFind(kColors);
    if (colours != record.constEnd())
        parameters.insert(kColors, engineColours(colours.value().toList()));

    const auto keyColours = record.constFind(sk::keyList);
    if (keyColours != record.constEnd()) {
        QVariantMap keys;
        for (const QVariant &value : keyColours.value().toList()) {
            const QVariantMap stored = value.toMap();
            QVariantMap keyColour;
            copyIfPresent(keyColour, kRow, stored, kRow);
            copyIfPresent(keyColour, kColumn, stored, kColumn);
            addEngineComponents(keyColour, stored);
            const qint64 position = QvStorageValue::integerValue(stored.value(kRow)) * kKeyPositionRowFactor
                + QvStorageValue::integerValue(stored.value(kColumn));
            keys.insert(QString::number(position), keyColour);
        }
        if (!keys.isEmpty())
            parameters.insert(sk::keyList, keys);
    }
    return parameters;
}

// Layer uuids of a tier list, in level order.
QVariantList layersOf(const QVariantMap &tierList)
{
    QVariantList tiers = tierList.value(kTiers).toList();
    std::stable_sort(tiers.begin(), tiers.end(), [](const QVariant &a, const QVariant &b) {
        return QvStorageValue::integerValue(a.toMap().value(kLevel))
            < QvStorageValue::integerValue(b.toMap().value(kLevel));
    });
    QVariantList layers;
    for (const QVariant &tier : tiers) {
        const QVariantMap entry = tier.toMap();
        const auto uuid = entry.constFind(sk::uuid);
        if (uuid != entry.constEnd())
            layers.append(uuid.value());
    }
    return layers;
}

// The first "Lighting" entry of the LED, turned from custom to layered.
void markLayered(QVariantMap &profile, qint64 ledNumber)
{
    const auto lighting = profile.find(sk::lighting);
    if (lighting == profile.end())
        return;
    QVariantList entries = lighting.value().toList();
    for (QVariant &value : entries) {
        QVariantMap entry = value.toMap();
        if (QvStorageValue::integerValue(entry.value(kLEDID)) != ledNumber)
            continue;
        if (QvStorageValue::integerValue(entry.value(kEffect)) == kCustomEffect) {
            entry.insert(kEffect, kLayeredEffect);
            value = entry;
            lighting.value() = entries;
        }
        return;
    }
}

} // namespace

QVariantMap QvProfileLightingConverter::convertDockedChargingEffect(
    const QVariantMap &effect, const QString &colourKey, const QString &convertedColourKey,
    const std::function<QVariant(const QVariant &)> &convert)
{
    QVariantMap converted;
    const auto enabled = effect.constFind(sk::enabled);
    if (enabled != effect.constEnd())
        converted.insert(sk::enabled, enabled.value());
    const auto colour = effect.constFind(colourKey);
    if (colour != effect.constEnd()) {
        const QVariantMap components = colour.value().toMap();
        QVariantMap convertedComponents;
        for (const QString *component : {&sk::red, &sk::green, &sk::blue}) {
            const auto it = components.constFind(*component);
            if (it != components.constEnd())
                convertedComponents.insert(*component, convert(it.value()));
        }
        converted.insert(convertedColourKey, convertedComponents);
    }
    return converted;
}

qint64 QvProfileLightingConverter::storedColorComponent(const QVariant &fraction)
{
    const double value = std::round(fraction.toDouble() * 255.0);
    if (std::isnan(value))
        return 0;
    if (value >= 9.2233720368547758e18)
        return std::numeric_limits<qint64>::max();
    if (value <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

float QvProfileLightingConverter::engineColorComponent(const QVariant &stored)
{
    return float(QvStorageValue::integerValue(stored)) / 255.0f;
}

QVariantList QvProfileLightingConverter::ledListToCoreData(const QVariantMap &profile)
{
    QVariantList records;
    for (const QVariant &value : profile.value(sk::lighting).toList()) {
        const QVariantMap entry = value.toMap();
        const auto ledID = entry.constFind(kLEDID);
        if (ledID == entry.constEnd())
            continue;
        const auto word = ledWord(ledID.value());
        if (!word)
            continue;
        QVariantMap record{{sk::id, *word}};
        copyIfPresent(record, kLEDBrightness, entry, kBrightness);
        copyIfPresent(record, kEnableLED, entry, kEnabled);
        for (const QString *component : kColourComponents)
            copyIfPresent(record, *component, entry, *component);
        const qint32 effect = qint32(QvStorageValue::integerValue(entry.value(kEffect)));
        if (const auto effectWord = QvVocabularyTables::getLEDEffectString(effect))
            record.insert(kEffect, *effectWord);
        records.append(record);
    }

    if (!profile.contains(kLogoLED) && !profile.contains(kScrollLED))
        return records;

    QVariantMap singleColour;
    const QVariantList colours = profile.value(kLEDColors).toList();
    if (!colours.isEmpty())
        addStoredComponents(singleColour, colours.first().toMap());
    const qint64 effect = QvStorageValue::integerValue(profile.value(kLEDEffects));
    if (effect >= 0 && effect <= kLastSingleColourEffect) {
        if (const auto word = QvVocabularyTables::getLEDEffectString(qint32(effect)))
            singleColour.insert(kEffect, *word);
    }
    copyIfPresent(singleColour, kLEDBrightness, profile, kBrightnessNormal);

    for (const SingleColourLED &led : kWrittenSingleColourLEDs) {
        const auto on = profile.constFind(led.engineKey);
        if (on == profile.constEnd())
            continue;
        const QString word = toQString(led.ledWord);
        const bool named = std::any_of(records.cbegin(), records.cend(),
                                       [&](const QVariant &record) { return record.toMap().value(sk::id) == word; });
        if (named)
            continue;
        QVariantMap record = singleColour;
        record.insert(kEnableLED, on.value());
        record.insert(sk::id, word);
        records.append(record);
    }
    return records;
}

std::optional<QVariantList> QvProfileLightingConverter::ledEffectListToCoreData(const QVariantMap &profile,
                                                                                const QString &deviceName,
                                                                                const QvTierListLookup &tierLists,
                                                                                QVariantMap &tierListUUIDs)
{
    const auto effectList = profile.constFind(sk::ledEffectList);
    if (effectList == profile.constEnd())
        return std::nullopt;

    TierLists stored(tierLists, deviceName, profile.value(sk::profileID).toString());
    qsizetype layeredLEDs = 0;
    QVariantList groups;
    const QVariantMap leds = effectList.value().toMap();
    for (auto led = leds.constBegin(); led != leds.constEnd(); ++led) {
        const QVariantMap effects = led.value().toMap();
        // A layered effect takes the place of the LED's custom one.
        const bool layered = effects.contains(kAdvanceRGB);
        QVariantList records;
        for (auto effect = effects.constBegin(); effect != effects.constEnd(); ++effect) {
            if (layered && effect.key() == kCustom)
                continue;
            QVariantMap record = storedEffect(effect.value().toMap());
            if (effect.key() == kAdvanceRGB) {
                const QString uuid = stored.uuidForLayeredLED(layeredLEDs++);
                record.insert(sk::uuid, uuid);
                record.insert(kEffect, kCustomWord);
                tierListUUIDs.insert(led.key(), uuid);
            } else if (const auto word = storedEffectWord(effect.key())) {
                record.insert(kEffect, *word);
            }
            records.append(record);
        }
        if (records.isEmpty())
            continue;
        if (const auto word = ledWord(led.key()))
            groups.append(QVariantMap{{sk::id, *word}, {sk::ledEffectList, records}});
    }
    return groups;
}

void QvProfileLightingConverter::ledListFromCoreData(QVariantMap &profile, const QVariantMap &details)
{
    const QVariantList records = details.value(sk::ledList).toList();
    QVariantList lighting;
    for (const QVariant &value : records) {
        const QVariantMap record = value.toMap();
        const auto id = record.constFind(sk::id);
        if (id == record.constEnd())
            continue;
        const qint32 ledNumber = QvVocabularyTables::getLEDID(QvStorageValue::text(id.value()));
        if (ledNumber == 0)
            continue;
        QVariantMap entry{{kLEDID, ledNumber}};
        copyIfPresent(entry, kBrightness, record, kLEDBrightness);
        const auto effect = record.constFind(kEffect);
        if (effect != record.constEnd())
            entry.insert(kEffect, QvVocabularyTables::getLEDEffectID(QvStorageValue::text(effect.value())));
        copyIfPresent(entry, kEnabled, record, kEnableLED);
        for (const QString *component : kColourComponents)
            copyIfPresent(entry, *component, record, *component);
        lighting.append(entry);
    }
    if (!lighting.isEmpty())
        profile.insert(sk::lighting, lighting);

    // The single-colour keys come from every record; the last one decides
    // the colour, brightness and effect.
    for (const QVariant &value : records) {
        const QVariantMap record = value.toMap();
        const qint32 effectNumber = QvVocabularyTables::getLEDEffectID(QvStorageValue::text(record.value(kEffect)));
        const qint64 effect = effectNumber <= kLastSingleColourEffect ? effectNumber : 0;
        // Brightness is a byte; values outside are held at its ends.
        const qint64 brightness =
            std::clamp<qint64>(QvStorageValue::integerValue(record.value(kLEDBrightness)), 0, 255);
        const bool on = QvStorageValue::boolValue(record.value(kEnableLED));
        QVariantMap colour;
        for (const QString *component : kColourComponents)
            colour.insert(*component, engineColorComponent(record.value(*component)));
        profile.insert(kLEDColors, QVariantList{colour});
        profile.insert(kBrightnessNormal, brightness);
        profile.insert(kLEDEffects, effect);

        const QString id = QvStorageValue::text(record.value(sk::id));
        for (const SingleColourLED &led : kReadSingleColourLEDs) {
            if (id == toQString(led.ledWord))
                profile.insert(led.engineKey, qint64(on ? 1 : 0));
        }
    }
}

void QvProfileLightingConverter::ledEffectListFromCoreData(QVariantMap &profile, const QVariantMap &details,
                                                           const QString &deviceName,
                                                           const QvTierListLookup &tierLists)
{
    const QVariantList groups = details.value(sk::ledEffectList).toList();
    if (groups.isEmpty())
        return;

    TierLists stored(tierLists, deviceName, QvStorageValue::text(details.value(sk::uuid)));
    QVariantMap effectList;
    for (const QVariant &value : groups) {
        const QVariantMap group = value.toMap();
        const qint32 ledNumber = QvVocabularyTables::getLEDID(QvStorageValue::text(group.value(sk::id)));
        QVariantMap effects;
        bool named = false;
        for (const QVariant &recordValue : group.value(sk::ledEffectList).toList()) {
            const QVariantMap record = recordValue.toMap();
            const QString word = QvStorageValue::text(record.value(kEffect));
            const auto name = engineEffectName(word);
            if (!name)
                continue;
            named = true;
            const QVariantMap parameters = engineEffect(record, word);

            std::optional<QVariantMap> tierList;
            const auto uuid = record.constFind(sk::uuid);
            if (word == kCustomWord && uuid != record.constEnd())
                tierList = stored.listNamed(uuid.value().toString());
            if (!tierList) {
                effects.insert(*name, parameters);
                continue;
            }
            const QVariantList layers = layersOf(*tierList);
            effects.insert(kAdvanceRGB, layers.isEmpty() ? parameters : QVariantMap{{kAdvanceRGBLayers, layers}});
            markLayered(profile, ledNumber);
        }
        if (effects.contains(kAdvanceRGB))
            effects.remove(kCustom);
        if (named)
            effectList.insert(QString::number(ledNumber), effects);
    }
    profile.insert(sk::ledEffectList, effectList);
}

} // namespace qv
