// The profile reader.
#include "apps/updater/Documents/QvProfileDocument.h"

#include "apps/updater/Documents/QvDocumentXml.h"
#include "apps/updater/Documents/QvNumberForms.h"
#include "apps/updater/Documents/QvProfileKeys.h"

#include <QVariantList>

#include <array>

namespace qv::updater {

using namespace profilekeys;

namespace {

using qv::QvXmlElement;
using Element = std::unique_ptr<QvXmlElement>;

qint32 integer(const QvXmlElement &element)
{
    return QvNumberForms::decimal32(element.text());
}

bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

QVariantMap integerChildren(const QvXmlElement &element)
{
    QVariantMap values;
    for (const Element &child : element.children())
        values.insert(child->name(), integer(*child));
    return values;
}

// An assignment's children: names of things as text, key codes hexadecimal.
void readAssignment(const QvXmlElement &assignment, QVariantMap &item)
{
    item.insert(kAssignment, assignment.attribute(kId).value_or(QString()));
    for (const Element &child : assignment.children()) {
        const QString &name = child->name();
        if (isOneOf(name, {"UUID", "Exe", "Path", "BundleID", "InterdeviceUUID", "InterdeviceFunctionID", "URL",
                           "Playback"}))
            item.insert(name, child->text());
        else if (name == kHID)
            item.insert(name, QvNumberForms::hex32(child->text()));
        else if (name == kMod)
            item.insert(name, QvNumberForms::hex64(child->text()));
        else
            item.insert(name, integer(*child));
    }
}

enum class IdRead { Hex, Text };

// An item's id and assignment; its other children are not read.
QVariantMap readItem(const QvXmlElement &element, IdRead id)
{
    QVariantMap item;
    if (const auto text = element.attribute(kId))
        item.insert(kId, id == IdRead::Hex ? QVariant(QvNumberForms::hex32(*text)) : QVariant(*text));
    if (const QvXmlElement *assignment = element.firstChild(kAssignment))
        readAssignment(*assignment, item);
    return item;
}

QVariantList readItems(const QvXmlElement &list, IdRead id)
{
    QVariantList items;
    for (const Element &child : list.children())
        items.append(readItem(*child, id));
    return items;
}

void insertUnlessEmpty(QVariantMap &into, const QString &key, const QVariantList &list)
{
    if (!list.isEmpty())
        into.insert(key, list);
}

void readLEDList(const QvXmlElement &element, QVariantMap &profile)
{
    QVariantList leds;
    for (const Element &child : element.children()) {
        const QString &name = child->name();
        if (name == kLEDRGBMode) {
            profile.insert(kLEDRGBMode, child->text());
        } else if (name == kLEDPrismelFollow) {
            profile.insert(kLEDPrismelFollowKey, integerChildren(*child));
        } else if (name == kLinkZones) {
            profile.insert(kLinkZonesKey, integer(*child));
        } else {
            QVariantMap led;
            if (const auto id = child->attribute(kId))
                led.insert(kId, *id);
            for (const Element &value : child->children()) {
                if (value->name() == kEffect || value->name() == u"ID")
                    led.insert(value->name(), value->text());
                else
                    led.insert(value->name(), integer(*value));
            }
            leds.append(led);
        }
    }
    insertUnlessEmpty(profile, kLEDList, leds);
}

void readStages(const QvXmlElement &element, QVariantMap &profile)
{
    QVariantList stages;
    for (const Element &child : element.children()) {
        if (child->name() == kStageActive || child->name() == kStageCount)
            profile.insert(child->name(), integer(*child));
        else if (child->name() == kStageDPI)
            stages.append(integerChildren(*child));
    }
    insertUnlessEmpty(profile, kStageDPI, stages);
}

void readPages(const QvXmlElement &element, QVariantMap &profile)
{
    QVariantList pages;
    for (const Element &child : element.children()) {
        if (child->name() == kPageActive || child->name() == kPageCount) {
            profile.insert(child->name(), integer(*child));
            continue;
        }
        QVariantMap page;
        for (const Element &value : child->children()) {
            if (value->name() == kPageIndex)
                page.insert(kPageIndex, integer(*value));
            else if (value->name() == kDKMList)
                page.insert(kDKMList, readItems(*value, IdRead::Text));
        }
        pages.append(page);
    }
    profile.insert(kPage, pages);
}

QVariantList readEffectEntries(const QvXmlElement &list)
{
    QVariantList entries;
    for (const Element &child : list.children()) {
        QVariantMap entry;
        if (const auto id = child->attribute(kId))
            entry.insert(kId, *id);
        for (const QString &attribute : {kRow, kColumn, kClear}) {
            if (const auto value = child->attribute(attribute))
                entry.insert(attribute, QvNumberForms::decimal32(*value));
        }
        for (const Element &value : child->children())
            entry.insert(value->name(), integer(*value));
        entries.append(entry);
    }
    return entries;
}

QVariantList readLightingZones(const QvXmlElement &element)
{
    QVariantList zones;
    for (const Element &zoneElement : element.children()) {
        QVariantMap zone;
        if (const auto id = zoneElement->attribute(kId))
            zone.insert(kId, *id);
        QVariantList effects;
        for (const Element &effectElement : zoneElement->children()) {
            QVariantMap effect;
            for (const Element &value : effectElement->children()) {
                const QString &name = value->name();
                if (name == kColors || name == kKeyList)
                    effect.insert(name, readEffectEntries(*value));
                else if (name == kEffect || name == u"LEDTemplate" || name == kUUID)
                    effect.insert(name, value->text());
                else if (name == u"uuid")
                    effect.insert(kUUID, value->text());
                else
                    effect.insert(name, integer(*value));
            }
            effects.append(effect);
        }
        zone.insert(kLEDEffectList, effects);
        zones.append(zone);
    }
    return zones;
}

struct KeymapNames
{
    const char *element;
    const char *active;
    const char *item;
    const char *index;
};

constexpr std::array kKeymaps {
    KeymapNames {"Keymap", "ActiveKeymap", "KeymapItem", "KeymapIndex"},
    KeymapNames {"SidePanel", "ActiveSidePanel", "SidePanelItem", "SidePanelIndex"},
};

QVariantMap readKeymap(const QvXmlElement &element, const KeymapNames &names)
{
    QVariantMap keymap;
    QVariantList items;
    for (const Element &child : element.children()) {
        if (child->name() == QLatin1String(names.active)) {
            keymap.insert(child->name(), integer(*child));
        } else if (child->name() == QLatin1String(names.item)) {
            QVariantMap item;
            for (const Element &value : child->children()) {
                const QString &name = value->name();
                if (name == QLatin1String(names.index) || name == kDPadType)
                    item.insert(name, integer(*value));
                else if (name == kButtonList || name == kKeyList)
                    insertUnlessEmpty(item, name, readItems(*value, IdRead::Hex));
                else if (name == kDpadButtonsList || name == kDpadDirectionalList)
                    insertUnlessEmpty(item, name, readItems(*value, IdRead::Text));
            }
            items.append(item);
        }
    }
    keymap.insert(QLatin1String(names.item), items);
    return keymap;
}

QVariantMap readPower(const QvXmlElement &element)
{
    QVariantMap power;
    for (const Element &child : element.children()) {
        if (child->name() != kDockedChargingEffect) {
            power.insert(child->name(), integer(*child));
            continue;
        }
        QVariantMap docked;
        if (const QvXmlElement *enabled = child->firstChild(kEnabled))
            docked.insert(kEnabled, integer(*enabled));
        if (const QvXmlElement *color = child->firstChild(kColor))
            docked.insert(kColor, integerChildren(*color));
        power.insert(kDockedChargingEffectKey, docked);
    }
    return power;
}

// An element of a name the reader does not know: a container of its
// children when it has any, so that a dictionary or list keeps its kind;
// an integer of its text otherwise.
QVariant readUnknown(const QvXmlElement &element)
{
    if (element.children().empty())
        return integer(element);
    bool items = true;
    for (const Element &child : element.children())
        items = items && child->attribute(kId).has_value();
    if (items) {
        QVariantList list;
        for (const Element &child : element.children()) {
            QVariantMap item = readItem(*child, IdRead::Text);
            for (const Element &value : child->children()) {
                if (value->name() != kAssignment)
                    item.insert(value->name(), readUnknown(*value));
            }
            list.append(item);
        }
        return list;
    }
    QVariantMap values;
    for (const Element &child : element.children())
        values.insert(child->name(), readUnknown(*child));
    return values;
}

QVariant readRootChild(const QvXmlElement &child)
{
    const QString &name = child.name();
    if (name == kButtonList || name == kKeyList)
        return readItems(child, IdRead::Hex);
    if (name == kLEDEffectList)
        return readLightingZones(child);
    for (const KeymapNames &names : kKeymaps) {
        if (name == QLatin1String(names.element))
            return readKeymap(child, names);
    }
    if (name == kCustomEQ) {
        QVariantList bands;
        bool holdsValue = false;
        for (const Element &band : child.children()) {
            const QVariantMap values = integerChildren(*band);
            holdsValue = holdsValue || !values.isEmpty();
            bands.append(values);
        }
        return holdsValue ? QVariant(QVariantMap {{kBand, bands}}) : QVariant();
    }
    if (name == kPower)
        return readPower(child);
    if (name == kApplication) {
        QVariantMap values;
        for (const Element &value : child.children())
            values.insert(value->name(), value->text());
        return values;
    }
    if (name == u"GameMode" || name == u"ProfileDPI")
        return integerChildren(child);
    if (name == kDevice) {
        QVariantMap values;
        for (const Element &value : child.children()) {
            if (value->name() == u"DeviceType" || value->name() == u"DeviceName")
                values.insert(value->name(), value->text());
            else
                values.insert(value->name(), integer(*value));
        }
        return values;
    }
    if (isOneOf(name, {"ActiveEQ", "QuorvikAnalogDevice", "ProfileName", "AudioOSD", "CalibrationTime"}))
        return child.text();
    return readUnknown(child);
}

} // namespace

QVariantMap QvProfileDocument::convertProfileXMLToDict(const QString &xml, const QString &newName)
{
    QVariantMap profile;
    const auto root = QvDocumentXml::parse(xml);
    if (!root || root->name() != kProfile || root->children().empty())
        return profile;
    for (const Element &child : root->children()) {
        const QString &name = child->name();
        if (name == kUUID) {
            QString uuid = child->text();
            const qsizetype extension = newName.indexOf(QLatin1String(".xml"));
            if (extension >= 0)
                uuid = QString(newName).remove(extension, 4);
            profile.insert(kUUID, uuid);
        } else if (name == kDPIStages) {
            readStages(*child, profile);
        } else if (name == kDKMPages) {
            readPages(*child, profile);
        } else if (name == kLEDList) {
            readLEDList(*child, profile);
        } else if (const QVariant value = readRootChild(*child); value.isValid()) {
            if (QvDocumentXml::isList(value) && (name == kButtonList || name == kKeyList))
                insertUnlessEmpty(profile, name, value.toList());
            else
                profile.insert(name, value);
        }
    }
    return profile;
}

} // namespace qv::updater
