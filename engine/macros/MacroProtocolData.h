#pragma once
// A macro in the on-board form: parallel lists of event ids and 32-bit
// values, and the byte size of the packed entries.

#include <QtGlobal>

#include <vector>

struct MacroProtocolData
{
    // Event ids.
    static constexpr quint8 kKeyPress = 1;
    static constexpr quint8 kKeyRelease = 2;
    static constexpr quint8 kMouseButtons = 8;
    static constexpr quint8 kWait1 = 17; // 1 to 255 ms, 1 value byte
    static constexpr quint8 kWait2 = 18; // 256 to 63000 ms, 2 value bytes
    static constexpr quint8 kWait3 = 19; // above 63000 ms, 3 value bytes
    static constexpr quint8 kWait4 = 20; // read only, 4 value bytes

    static constexpr qint64 kWait1Max = 255;
    static constexpr qint64 kWait2Max = 63000;
    // The longest wait written; longer ones are cut to it.
    static constexpr qint64 kWaitMax = 0xFFFFFF;

    std::vector<quint8> eventIds;
    std::vector<qint32> values;
    qint32 size = 0;
};
