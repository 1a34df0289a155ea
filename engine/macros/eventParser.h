#pragma once
// The text lines that show a macro's events ("Key Press A", "0.250 seconds
// delay", "Left Button down") and the conversion back from edited lines.
// Names come from a key-name table built once when the engine starts and
// freed when it ends; only reads happen in between, so every operation may be
// called from any thread.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class eventParser
{
public:
    static void initializeHIDCodeLUT();
    static void destroyHIDCodeLUT(); // afterwards no name is found
    [[nodiscard]] static bool hasHIDCodeLUT();

    // The display line of one item (none for items without a line).
    [[nodiscard]] static QStringList parseSequence(const QVariantMap &item);
    // The lines of all items; a leading wait of 0 shows no line.
    [[nodiscard]] static QStringList getMessagesArray(const QVariantList &sequence);
    // The modifier names of the low byte of modifier, joined by " + ", then
    // the key's name; empty when neither has one.
    [[nodiscard]] static QString getStringWithHID(quint32 usage, quint32 modifier);
    // 'A' to 'Z' for usages 4 to 29, '1' to '9' for 30 to 38, '0' for 39,
    // else 0.
    [[nodiscard]] static char returnASCII(quint8 usage);
    // Appends usage 224 + b for every bit b set, in bit order.
    static void getModifierHID(quint32 modifier, QVariantList &retVal);
    // The item a line stands for; an empty map for a line of no known form,
    // an unknown key or button name, or a wait that is no valid count of
    // milliseconds.
    [[nodiscard]] static QVariantMap getEventWithMessageString(const QString &line);

    // The number of a key name (keyboard usage) or a button name; 0 when the
    // name is unknown.
    [[nodiscard]] static quint32 keyUsageOfName(QStringView name);
    [[nodiscard]] static quint32 buttonOfName(QStringView name);
};
