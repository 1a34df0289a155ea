#pragma once
// The adjacency the ripple spreads over. For every key matrix position of
// rows 0 to 6 it names the neighbours to the left and right and the runs of
// keys that touch it above and below on the physical keyboard; row 6 is an
// extra row under the bottom row that exists only for the logo. Four
// keyboards: ANSI, ISO, JIS and a 23-column one. Key codes are row x 100 +
// column; 0 stands for none, so key 0 is never named as a neighbour.
//
// The tables are constant; a layout built from them is a plain value.

#include <QtGlobal>

#include <optional>
#include <span>
#include <vector>

namespace qv {

class QvPrismelRippleLayout
{
public:
    enum class Table { Ansi, Iso, Jis, Wide };

    struct Entry
    {
        quint16 key = 0;
        quint16 left = 0;
        quint16 right = 0;
        quint16 top1 = 0; // top1 .. top2 the run above; top2 0: top1 alone
        quint16 top2 = 0;
        quint16 below1 = 0; // the same for the row below
        quint16 below2 = 0;
        friend constexpr bool operator==(const Entry &, const Entry &) = default;
    };

    static constexpr qint64 tableRows = 7;
    static constexpr qint64 logoRow = 6;
    static constexpr qint64 narrowColumns = 22;
    static constexpr qint64 wideColumns = 23;
    static constexpr qint64 maximumEntries = tableRows * wideColumns;

    // ISO for layout codes 2, 3, 4, 6, 7, 10, 15, 16, 17 and 18; JIS for 9
    // and 12; otherwise the 23-column table on matrices of 23 or more
    // columns, else ANSI.
    static Table tableFor(quint8 layout, qint64 matrixColumns);
    // A table's entries, one per position in row-major order.
    static std::span<const Entry> entries(Table table);
    static qint64 columnsOf(Table table);

    // An empty layout: no key has neighbours.
    QvPrismelRippleLayout() = default;
    // The entries of a matrix of the given size: the positions of its rows
    // and of the logo row under them (rows 0 to matrixRows), in its columns;
    // never more than the table holds.
    static QvPrismelRippleLayout forMatrix(quint8 layout, qint64 matrixRows, qint64 matrixColumns);

    // The entry of a key code, or nullptr.
    const Entry *find(qint64 key) const;
    bool contains(qint64 key) const { return find(key) != nullptr; }
    qsizetype size() const { return _count; }
    Table table() const { return _table; }

private:
    std::vector<std::optional<Entry>> _byKey; // indexed by key code
    qsizetype _count = 0;
    Table _table = Table::Ansi;
};

} // namespace qv
