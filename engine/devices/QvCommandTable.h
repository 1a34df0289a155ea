#pragma once
// The dispatcher's command vocabulary: for each platform family, which
// (command class, command code) reaches which platform method. Constant
// tables; any thread.

#include "engine/devices/QvPlatformMethod.h"

#include <QtGlobal>

#include <optional>
#include <span>
#include <string_view>

struct QvCommandEntry
{
    quint8 commandClass;
    quint16 command;
    QvPlatformMethod method;
    bool optional = false;     // a platform class may lack it
    bool withoutReply = false; // called with no reply buffer
};

struct QvCommandTable
{
    std::string_view name;
    std::span<const QvCommandEntry> entries;
    bool byCodeOnly;       // matches the command code whatever the class
    bool checksDevice;     // a missing device or platform class answers 249 first
    int unknownCodeResult; // a code the table (or class) lacks
    int lenientClass;      // a class whose unlisted codes answer 0 (-1: none)

    // The table of the platform number: 0x3000, 0x1000, 0x2000 and the
    // headset platforms have their own, every other number the generic one.
    [[nodiscard]] static const QvCommandTable &forPlatform(quint16 platform);
    [[nodiscard]] static const QvCommandTable &generic();

    // Outcome of a lookup: the entry, or the result code to answer at once.
    struct Match
    {
        const QvCommandEntry *entry = nullptr;
        int result = 0;
    };
    [[nodiscard]] Match find(quint8 commandClass, quint16 command) const;
    [[nodiscard]] bool hasClass(quint8 commandClass) const;
};
