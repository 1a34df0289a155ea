#pragma once
// Building blocks of the lighting tests: layer keys, colour dictionaries and
// the colour bytes a frame would send.

#include "engine/lighting/QvPrismelFrame.h"

#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <initializer_list>
#include <map>
#include <utility>

namespace qv::prismeltest {

using Rgb = std::array<int, 3>;
using Sent = std::map<qint64, Rgb>; // key number -> colour bytes

// Layer keys of group 0 at the given row and column pairs.
inline QVariantList keysOf(std::initializer_list<std::pair<int, int>> positions)
{
    QVariantList keys;
    for (const auto &[row, column] : positions)
        keys.append(QVariantMap{{"row", row}, {"column", column}, {"groupid", 0}});
    return keys;
}

inline QVariantMap colour(QVariant r, QVariant g, QVariant b)
{
    return {{"red", r}, {"green", g}, {"blue", b}};
}

inline Sent sent(const QvPrismelFrame &frame)
{
    Sent result;
    for (const QvPrismelFrame::Item &item : frame) {
        result[item.key] = {QvPrismelFrameEntry::channelByte(item.entry.red),
                            QvPrismelFrameEntry::channelByte(item.entry.green),
                            QvPrismelFrameEntry::channelByte(item.entry.blue)};
    }
    return result;
}

} // namespace qv::prismeltest
