#include "apps/updater/Documents/QvMacroDocument.h"

#include "apps/updater/Documents/QvDocumentXml.h"
#include "apps/updater/Documents/QvNumberForms.h"

#include <array>

namespace qv::updater {
namespace {

const QString kMacro = QStringLiteral("Macro");
const QString kUUID = QStringLiteral("UUID");
const QString kMacroName = QStringLiteral("MacroName");
const QString kEvent = QStringLiteral("event");
const QString kEventList = QStringLiteral("EventList");
const QString kEventElement = QStringLiteral("Event");
const QString kEventID = QStringLiteral("EventID");
const QString kSequence = QStringLiteral("Sequence");
const QString kId = QStringLiteral("id");

struct EventChild
{
    const char *key;
    NumberForm form;
};

struct EventType
{
    const char *type;
    const char *valueKey; // the key the type's value sits under
    std::array<EventChild, 3> children;
};

// The children of an event in the order they are written; a null key ends.
constexpr std::array kEventTypes {
    EventType {"KEYBOARD", "HID",
               {EventChild {"HID", NumberForm::Hid}, {"Mod", NumberForm::Decimal}, {"State", NumberForm::Decimal}}},
    EventType {"MOUSE", "Button",
               {EventChild {"Button", NumberForm::Button}, {"State", NumberForm::Decimal}, {nullptr, {}}}},
    EventType {"DELAY", "Delay", {EventChild {"Delay", NumberForm::Decimal}, {nullptr, {}}, {nullptr, {}}}},
};

const EventType *eventType(const QString &id)
{
    for (const EventType &type : kEventTypes) {
        if (id == QLatin1String(type.type))
            return &type;
    }
    return nullptr;
}

QVariant eventValue(const QString &name, const QString &text)
{
    if (name == u"HID" || name == u"Button")
        return QvNumberForms::hex32(text);
    if (name == u"Mod")
        return QvNumberForms::decimal64(text);
    return QvNumberForms::decimal32(text);
}

QVariantList joinedEvents(const QVariantList &events)
{
    QVariantList result;
    for (const QVariant &entry : events) {
        QVariantMap event = entry.toMap();
        const QString type = event.value(kEventID).toString();
        event.insert(kEventID, type + u' ' + QvNumberForms::text(event.value(QStringLiteral("HID"))));
        if (const EventType *known = eventType(type))
            event.remove(QLatin1String(known->valueKey));
        result.append(event);
    }
    return result;
}

} // namespace

QByteArray QvMacroDocument::createXMLDataForMacro(const QVariantMap &macro)
{
    qv::QvXmlElement root(kMacro);
    root.addChild(kUUID).setText(macro.value(kUUID).toString());
    root.addChild(kMacroName).setText(macro.value(kMacroName).toString());
    const QVariantList events = macro.value(kEvent).toList();
    if (!events.isEmpty()) {
        qv::QvXmlElement &list = root.addChild(kEventList);
        for (const QVariant &entry : events) {
            const QVariantMap event = entry.toMap();
            qv::QvXmlElement &element = list.addChild(kEventElement);
            const QString id = event.value(kEventID).toString();
            element.setAttribute(kId, id);
            const EventType *type = eventType(id);
            if (!type)
                continue;
            for (const EventChild &child : type->children) {
                if (!child.key || !event.contains(QLatin1String(child.key)))
                    continue;
                element.addChild(QLatin1String(child.key))
                    .setText(QvNumberForms::text(event.value(QLatin1String(child.key)), child.form));
            }
        }
    }
    return root.toDocument();
}

QVariantMap QvMacroDocument::parseXMLDataToMacroDict(const QString &xml, Events events)
{
    const auto root = QvDocumentXml::parse(xml);
    if (!root || root->name() != kMacro)
        return {};
    QVariantMap macro;
    QVariantList read;
    bool listRead = false;
    for (const auto &child : root->children()) {
        if (child->name() == kUUID || child->name() == kMacroName) {
            macro.insert(child->name(), child->text());
        } else if (child->name() == kEventList) {
            listRead = true;
            int sequence = 0;
            for (const auto &element : child->children()) {
                QVariantMap event;
                if (const auto id = element->attribute(kId))
                    event.insert(kEventID, *id);
                for (const auto &value : element->children())
                    event.insert(value->name(), eventValue(value->name(), value->text()));
                event.insert(kSequence, sequence++);
                read.append(event);
            }
        }
    }
    if (listRead || events == Events::Always)
        macro.insert(kEvent, read);
    return macro;
}

QString QvMacroDocument::convertEventsArrayToXML(const QVariantList &events)
{
    qv::QvXmlElement list(kEventList);
    for (const QVariant &entry : events) {
        const QVariantMap event = entry.toMap();
        qv::QvXmlElement &element = list.addChild(kEventElement);
        for (auto it = event.cbegin(); it != event.cend(); ++it) {
            if (it.key() == kEventID)
                element.setAttribute(kId, it.value().toString());
            else
                QvDocumentXml::addText(element, it.key(), QvNumberForms::text(it.value()));
        }
    }
    QString text = QString::fromUtf8(list.toDocument());
    text.remove(0, text.indexOf(u'\n') + 1); // the declaration
    for (const char *tag : {"<EventList>", "</EventList>", "<EventList/>"})
        text.remove(QLatin1String(tag));
    return text;
}

QVariantList QvMacroDocument::convertEventsToXMLready(const QVariantList &events)
{
    return joinedEvents(events);
}

QVariantList QvMacroDocument::convertXMLToCoreDataReady(const QVariantList &events)
{
    return joinedEvents(events);
}

} // namespace qv::updater
