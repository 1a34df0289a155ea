// The profile writer and its fix-up.
#include "apps/updater/Documents/QvProfileDocument.h"

#include "apps/updater/Documents/QvDocumentXml.h"
#include "apps/updater/Documents/QvNumberForms.h"
#include "apps/updater/Documents/QvProfileKeys.h"

#include <QVariantList>

namespace qv::updater {

using namespace profilekeys;

namespace {

using qv::QvXmlElement;

QString text(const QVariant &value, NumberForm form = NumberForm::Decimal)
{
    return QvNumberForms::text(value, form);
}

// "ButtonList" gives "Button": a "…List" key loses every "list".
QString itemName(const QString &listKey)
{
    if (!listKey.endsWith(QLatin1String("List")))
        return listKey;
    QString name = listKey;
    name.remove(QStringLiteral("list"), Qt::CaseInsensitive);
    return name;
}

void addTextChildren(QvXmlElement &element, const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QvDocumentXml::addText(element, it.key(), text(it.value()));
}

// The "id" attribute: strings unchanged, numbers in the form; without a
// form only a string id is written.
void setItemId(QvXmlElement &item, const QVariant &id, std::optional<NumberForm> form)
{
    if (QvDocumentXml::isString(id))
        item.setAttribute(kId, id.toString());
    else if (form && id.isValid())
        item.setAttribute(kId, text(id, *form));
}

// An item of a list; its other keys go into "Assignment" when it has one,
// else (when `plainKeys`) directly under the item.
void addItem(QvXmlElement &list, const QString &name, const QVariantMap &entry, std::optional<NumberForm> idForm,
             bool plainKeys = true)
{
    QvXmlElement *item = QvDocumentXml::addElement(list, name);
    if (!item)
        return;
    QVariantMap rest = entry;
    if (rest.contains(kId))
        setItemId(*item, rest.take(kId), idForm);
    if (rest.contains(kAssignment)) {
        QvXmlElement &assignment = item->addChild(kAssignment);
        assignment.setAttribute(kId, text(rest.take(kAssignment)));
        for (auto it = rest.cbegin(); it != rest.cend(); ++it) {
            const NumberForm form = it.key() == kHID   ? NumberForm::Hid
                                    : it.key() == kMod ? NumberForm::Modifier
                                                       : NumberForm::Decimal;
            QvDocumentXml::addText(assignment, it.key(), text(it.value(), form));
        }
    } else if (plainKeys) {
        addTextChildren(*item, rest);
    }
}

void addItemList(QvXmlElement &parent, const QString &key, const QVariantList &entries)
{
    QvXmlElement *list = QvDocumentXml::addElement(parent, key);
    if (!list)
        return;
    const NumberForm idForm = key == kButtonList ? NumberForm::Button : NumberForm::Hid;
    for (const QVariant &entry : entries)
        addItem(*list, itemName(key), entry.toMap(), idForm);
}

void addPages(QvXmlElement &pages, const QVariantList &entries)
{
    for (const QVariant &entry : entries) {
        const QVariantMap page = entry.toMap();
        QvXmlElement &element = pages.addChild(kPage);
        if (page.contains(kDKMList)) {
            QvXmlElement &list = element.addChild(kDKMList);
            for (const QVariant &dkm : page.value(kDKMList).toList())
                addItem(list, kDKM, dkm.toMap(), std::nullopt);
        }
        if (page.contains(kPageIndex))
            element.addChild(kPageIndex).setText(text(page.value(kPageIndex)));
    }
}

void addEffectEntries(QvXmlElement &effect, const QString &key, const QVariantList &entries)
{
    QvXmlElement &list = effect.addChild(key);
    const QString name = key == kColors ? kColor : kKey;
    for (const QVariant &entry : entries) {
        const QVariantMap values = entry.toMap();
        QvXmlElement &element = list.addChild(name);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.key() == kId || it.key() == kRow || it.key() == kColumn || it.key() == kClear)
                element.setAttribute(it.key(), text(it.value()));
            else
                QvDocumentXml::addText(element, it.key(), text(it.value()));
        }
    }
}

void addLightingZones(QvXmlElement &parent, const QVariantList &zones)
{
    QvXmlElement &list = parent.addChild(kLEDEffectList);
    for (const QVariant &entry : zones) {
        const QVariantMap zone = entry.toMap();
        if (zone.isEmpty() || !zone.contains(kLEDEffectList))
            continue;
        QvXmlElement &element = list.addChild(kLEDID);
        if (zone.contains(kId))
            element.setAttribute(kId, text(zone.value(kId)));
        for (const QVariant &effectEntry : zone.value(kLEDEffectList).toList()) {
            const QVariantMap effect = effectEntry.toMap();
            QvXmlElement &effectElement = element.addChild(kLEDEffect);
            for (auto it = effect.cbegin(); it != effect.cend(); ++it) {
                if ((it.key() == kColors || it.key() == kKeyList) && QvDocumentXml::isList(it.value()))
                    addEffectEntries(effectElement, it.key(), it.value().toList());
                else
                    QvDocumentXml::addText(effectElement, it.key(), text(it.value()));
            }
        }
    }
}

void addKeymapItem(QvXmlElement &parent, const QString &name, const QVariantMap &item)
{
    QvXmlElement &element = parent.addChild(name);
    for (auto it = item.cbegin(); it != item.cend(); ++it) {
        const QString &key = it.key();
        if (!QvDocumentXml::isList(it.value())) {
            QvDocumentXml::addText(element, key, text(it.value()));
            continue;
        }
        QvXmlElement *list = QvDocumentXml::addElement(element, key);
        if (!list)
            continue;
        const bool dpad = key == kDpadButtonsList || key == kDpadDirectionalList;
        const QString itemElement = key == kButtonList ? kButton : key == kKeyList ? kKey : dpad ? kDpad : key;
        const NumberForm idForm = key == kButtonList ? NumberForm::Button
                                  : dpad             ? NumberForm::Decimal
                                                     : NumberForm::Hid;
        for (const QVariant &entry : it.value().toList())
            addItem(*list, itemElement, entry.toMap(), idForm, false);
    }
}

void addDictionary(QvXmlElement &root, const QString &key, const QVariantMap &values)
{
    QvXmlElement *element = QvDocumentXml::addElement(root, key);
    if (!element)
        return;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString &name = it.key();
        if (name == kKeymapItem || name == kSidePanelItem) {
            for (const QVariant &entry : it.value().toList())
                addKeymapItem(*element, name, entry.toMap());
        } else if (name == kBand) {
            for (const QVariant &entry : it.value().toList())
                addTextChildren(element->addChild(kBand), entry.toMap());
        } else if (name == kDockedChargingEffectKey) {
            QvXmlElement &docked = element->addChild(kDockedChargingEffect);
            const QVariantMap effect = it.value().toMap();
            for (auto e = effect.cbegin(); e != effect.cend(); ++e) {
                if (e.key() == kColor && QvDocumentXml::isMap(e.value()))
                    addTextChildren(docked.addChild(kColor), e.value().toMap());
                else
                    QvDocumentXml::addText(docked, e.key(), text(e.value()));
            }
        } else {
            QvDocumentXml::addText(*element, name, text(it.value()));
        }
    }
}

} // namespace

bool QvProfileDocument::isProfileLEDListCustom(const QVariantMap &profile)
{
    for (const QVariant &entry : profile.value(kLEDList).toList()) {
        if (entry.toMap().value(kEffect).toString() == kCustom)
            return true;
    }
    return false;
}

bool QvProfileDocument::isProfileAdvancedRGB(const QVariantMap &profile)
{
    for (const QVariant &zone : profile.value(kLEDEffectList).toList()) {
        for (const QVariant &entry : zone.toMap().value(kLEDEffectList).toList()) {
            const QVariantMap effect = entry.toMap();
            if (effect.value(kEffect).toString() == kCustom && effect.contains(kUUID))
                return true;
        }
    }
    return false;
}

QVariantMap QvProfileDocument::fixedProfileDictWithOriginal(const QVariantMap &profile)
{
    QVariantMap fixed = profile;
    if (!fixed.isEmpty()) {
        const bool advanced = isProfileLEDListCustom(profile) && isProfileAdvancedRGB(profile);
        fixed.insert(kLEDRGBMode, advanced ? kAdvanced : kBasic);
    }
    return fixed;
}

QByteArray QvProfileDocument::createXMLDataForProfileDict(const QVariantMap &profile)
{
    QvXmlElement root(kProfile);
    QvXmlElement stages(kDPIStages);
    QvXmlElement pages(kDKMPages);
    for (auto it = profile.cbegin(); it != profile.cend(); ++it) {
        const QString &key = it.key();
        const QVariant &value = it.value();
        if (key == kLEDRGBMode || key == kLinkZonesKey || key == kLEDPrismelFollowKey)
            continue;
        if (QvDocumentXml::isList(value)) {
            if (key == kPage) {
                addPages(pages, value.toList());
            } else if (key == kStageDPI) {
                for (const QVariant &entry : value.toList())
                    addTextChildren(stages.addChild(kStageDPI), entry.toMap());
            } else if (key == kLEDEffectList) {
                addLightingZones(root, value.toList());
            } else {
                addItemList(root, key, value.toList());
            }
            if (key == kLEDList && profile.contains(kLEDRGBMode) && !root.children().empty()
                && root.children().back()->name() == kLEDList) {
                QvXmlElement &list = *root.children().back();
                list.addChild(kLEDRGBMode).setText(text(profile.value(kLEDRGBMode)));
                if (profile.contains(kLEDPrismelFollowKey))
                    addTextChildren(list.addChild(kLEDPrismelFollow), profile.value(kLEDPrismelFollowKey).toMap());
                if (profile.contains(kLinkZonesKey))
                    list.addChild(kLinkZones).setText(text(profile.value(kLinkZonesKey), NumberForm::Flag));
            }
        } else if (QvDocumentXml::isMap(value)) {
            addDictionary(root, key, value.toMap());
        } else if (key == kStageActive || key == kStageCount) {
            stages.addChild(key).setText(text(value));
        } else if (key == kPageActive || key == kPageCount) {
            pages.addChild(key).setText(text(value));
        } else {
            QvDocumentXml::addText(root, key, text(value));
        }
    }
    root.appendChild(std::make_unique<QvXmlElement>(std::move(pages)));
    root.appendChild(std::make_unique<QvXmlElement>(std::move(stages)));
    return root.toDocument();
}

std::optional<QString> QvProfileDocument::convertProfileDictToXML(const QVariantMap &profile)
{
    return QvDocumentXml::base64(createXMLDataForProfileDict(fixedProfileDictWithOriginal(profile)));
}

} // namespace qv::updater
