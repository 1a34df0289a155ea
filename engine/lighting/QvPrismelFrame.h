#pragma once
// One lighting frame: a colour per key of the key matrix, keyed by key
// number. Effects answer frames; keys a frame leaves out show the layers
// below (or black). Colours are on the scale 0 to 255 and may carry a
// fraction; the frame output sends the low 8 bits of their integer value.
// A plain value: copies are independent.

#include "engine/lighting/QvPrismelKeyPosition.h"

#include <QVariantMap>

#include <vector>

namespace qv {

struct QvPrismelFrameEntry
{
    qint32 row = 0;
    qint32 column = 0;
    double red = 0;
    double green = 0;
    double blue = 0;

    QvPrismelKeyPosition position() const { return {row, column}; }

    // The byte the frame output sends for a colour value: the low 8 bits of
    // its integer value (127.5 gives 127, 300 gives 44).
    static quint8 channelByte(double value);

    friend bool operator==(const QvPrismelFrameEntry &, const QvPrismelFrameEntry &) = default;
};

class QvPrismelFrame
{
public:
    struct Item
    {
        qint64 key = 0;
        QvPrismelFrameEntry entry;
        friend bool operator==(const Item &, const Item &) = default;
    };
    using const_iterator = std::vector<Item>::const_iterator;

    // Sets the entry of a key number, replacing what it had.
    void insert(qint64 key, const QvPrismelFrameEntry &entry);
    // Sets the entry under the key number of its own row and column.
    void insert(const QvPrismelFrameEntry &entry) { insert(entry.position().keyNumber(), entry); }

    const QvPrismelFrameEntry *find(qint64 key) const;
    bool contains(qint64 key) const { return find(key) != nullptr; }

    qsizetype size() const { return qsizetype(_items.size()); }
    bool isEmpty() const { return _items.empty(); }
    void reserve(qsizetype n) { _items.reserve(size_t(n)); }
    // Items in rising key-number order.
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

    // The same keys, every colour 0.
    QvPrismelFrame cleared() const { return filled(0, 0, 0); }
    // The same keys, all in one colour.
    QvPrismelFrame filled(double red, double green, double blue) const;

    // The dictionary form: key number text -> {"row", "column", "red",
    // "green", "blue"}. fromVariantMap skips keys that are not key numbers
    // and entries without "row" or "column"; a missing colour reads as 0.
    QVariantMap toVariantMap() const;
    static QvPrismelFrame fromVariantMap(const QVariantMap &frame);

    friend bool operator==(const QvPrismelFrame &, const QvPrismelFrame &) = default;

private:
    std::vector<Item> _items;
};

} // namespace qv
