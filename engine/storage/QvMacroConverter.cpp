#include "engine/storage/QvMacroConverter.h"

#include "engine/storage/QvStorageKeys.h"
#include "engine/storage/QvStorageValue.h"

#include <QVariantList>

namespace qv {

namespace sk = storagekey;

namespace {

constexpr qint64 kKeyboardUsagePage = 0x70000;

// "page" of an engine macro item.
constexpr qint64 kKeyboardPage = 7;
constexpr qint64 kMousePage = 9;
constexpr qint64 kDelayPage = 255;

const QString kMacroID = QStringLiteral("macroID");
const QString kMacroName = QStringLiteral("MacroName");
const QString kSequenceItems = QStringLiteral("sequence");
const QString kPage = QStringLiteral("page");
const QString kArgument = QStringLiteral("argument");
const QString kEvent = QStringLiteral("event");
const QString kEventID = QStringLiteral("EventID");
const QString kHID = QStringLiteral("HID");
const QString kMod = QStringLiteral("Mod");
const QString kState = QStringLiteral("State");
const QString kButton = QStringLiteral("Button");
const QString kDelay = QStringLiteral("Delay");

void copyIfPresent(QVariantMap &to, const QString &toKey, const QVariantMap &from, const QString &fromKey)
{
    const auto it = from.constFind(fromKey);
    if (it != from.constEnd())
        to.insert(toKey, it.value());
}

// The stored event of one engine item; none for an item of another page.
std::optional<QVariantMap> storedEvent(const QVariantMap &item)
{
    const auto page = item.constFind(kPage);
    if (page == item.constEnd())
        return std::nullopt;
    // "State" is true for a release.
    const bool released = QvStorageValue::integerValue(item.value(sk::command)) == 0;
    QVariantMap event;
    switch (QvStorageValue::integerValue(page.value())) {
    case kKeyboardPage:
        event.insert(kEventID, QStringLiteral("KEYBOARD"));
        event.insert(kMod, 0);
        event.insert(kState, released);
        if (item.contains(kArgument))
            event.insert(kHID, QvStorageValue::integerValue(item.value(kArgument)) + kKeyboardUsagePage);
        return event;
    case kMousePage:
        event.insert(kEventID, QStringLiteral("MOUSE"));
        event.insert(kState, released);
        copyIfPresent(event, kButton, item, kArgument);
        return event;
    case kDelayPage:
        event.insert(kEventID, QStringLiteral("DELAY"));
        copyIfPresent(event, kDelay, item, kArgument);
        return event;
    default:
        return std::nullopt;
    }
}

// The engine item of one stored event; none for an unknown event kind. An
// event without "EventID" is a keyboard event.
std::optional<QVariantMap> engineItem(const QVariantMap &event)
{
    const auto eventID = event.constFind(kEventID);
    const QString kind = eventID == event.constEnd() ? QStringLiteral("KEYBOARD")
                                                     : QvStorageValue::text(eventID.value());
    const int command = QvStorageValue::boolValue(event.value(kState)) ? 0 : 1;
    QVariantMap item;
    if (kind.compare(QLatin1StringView("KEYBOARD"), Qt::CaseInsensitive) == 0) {
        item.insert(sk::command, command);
        item.insert(kArgument, int(quint8(QvStorageValue::integerValue(event.value(kHID)))));
        item.insert(kPage, int(kKeyboardPage));
    } else if (kind.compare(QLatin1StringView("MOUSE"), Qt::CaseInsensitive) == 0) {
        item.insert(sk::command, command);
        copyIfPresent(item, kArgument, event, kButton);
        item.insert(kPage, int(kMousePage));
    } else if (kind.compare(QLatin1StringView("DELAY"), Qt::CaseInsensitive) == 0) {
        item.insert(sk::command, 0);
        copyIfPresent(item, kArgument, event, kDelay);
        item.insert(kPage, int(kDelayPage));
    } else {
        return std::nullopt;
    }
    return item;
}

} // namespace

std::optional<QVariantMap> QvMacroConverter::parsedMacroToCoreData(const std::optional<QVariantMap> &macro)
{
    if (!macro)
        return std::nullopt;
    QVariantMap details;
    ++_macroSequence;
    details.insert(sk::sequence, qint32(quint32(_macroSequence)));
    copyIfPresent(details, kMacroName, *macro, kMacroName);
    if (const auto id = macro->constFind(kMacroID); id != macro->constEnd())
        details.insert(sk::uuid, QvStorageValue::storedMacroId(id.value()));
    const auto items = macro->constFind(kSequenceItems);
    if (items != macro->constEnd()) {
        QVariantList events;
        for (const QVariant &item : items.value().toList()) {
            if (auto event = storedEvent(item.toMap()))
                events.append(*event);
        }
        details.insert(kEvent, events);
    }
    return details;
}

std::optional<QVariantMap> QvMacroConverter::parsedMacroFromCoreData(const std::optional<QVariantMap> &details)
{
    if (!details)
        return std::nullopt;
    QVariantMap macro;
    macro.insert(kMacroName, details->value(kMacroName, QStringLiteral("Macro")));
    const auto sequence = details->constFind(sk::sequence);
    if (sequence != details->constEnd()) {
        const auto stored = quint64(QvStorageValue::integerValue(sequence.value()));
        if (stored > _macroSequence)
            _macroSequence = stored;
    }
    if (const auto id = details->constFind(sk::uuid); id != details->constEnd())
        macro.insert(kMacroID, QvStorageValue::engineMacroId(id.value()));
    const auto events = details->constFind(kEvent);
    if (events != details->constEnd()) {
        QVariantList items;
        for (const QVariant &event : events.value().toList()) {
            if (auto item = engineItem(event.toMap()))
                items.append(*item);
        }
        macro.insert(kSequenceItems, items);
    }
    return macro;
}

} // namespace qv
