#pragma once
// The "Macro" document of a recorded macro: writer, readers and the small
// event conversions kept beside them. Pure conversions; any thread.
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace qv::updater {

class QvMacroDocument
{
public:
    QvMacroDocument() = delete;

    // Whether a reading without "EventList" still gives an empty "event".
    enum class Events { WhenRead, Always };

    // {"UUID", "MacroName", "event"} -> document (declaration, indented).
    [[nodiscard]] static QByteArray createXMLDataForMacro(const QVariantMap &macro);
    // Empty for text that is not well formed or another root.
    [[nodiscard]] static QVariantMap parseXMLDataToMacroDict(const QString &xml, Events events = Events::WhenRead);

    // The "Event" elements of the events, every value in decimal, without
    // the enclosing list's tags.
    [[nodiscard]] static QString convertEventsArrayToXML(const QVariantList &events);
    // Each event's "EventID" joined by a blank with its "HID", the type's
    // value key taken out.
    [[nodiscard]] static QVariantList convertEventsToXMLready(const QVariantList &events);
    [[nodiscard]] static QVariantList convertXMLToCoreDataReady(const QVariantList &events);
};

} // namespace qv::updater
