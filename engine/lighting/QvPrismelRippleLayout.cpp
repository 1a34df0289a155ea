#include "engine/lighting/QvPrismelRippleLayout.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qv {

namespace {
using Entry = QvPrismelRippleLayout::Entry;

constexpr int narrow = int(QvPrismelRippleLayout::narrowColumns);
constexpr int wide = int(QvPrismelRippleLayout::wideColumns);
constexpr int rows = int(QvPrismelRippleLayout::tableRows);

// Called only when a table below is malformed: it is not constexpr, so the
// table fails to compile.
void malformedTable() {}

// A run of columns; first -1 for none.
struct Run
{
    int first = -1;
    int last = -1;
};
using RowRuns = std::array<Run, narrow>;

constexpr int parseNumber(std::string_view text)
{
    if (text.empty())
        malformedTable();
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            malformedTable();
        value = value * 10 + (c - '0');
    }
    return value;
}

// "-" none, "a" a run of one column, "a..b" columns a to b.
constexpr Run parseRun(std::string_view token)
{
    if (token == "-")
        return {};
    const size_t dots = token.find("..");
    if (dots == std::string_view::npos) {
        const int column = parseNumber(token);
        return {column, column};
    }
    const Run run{parseNumber(token.substr(0, dots)), parseNumber(token.substr(dots + 2))};
    if (run.last <= run.first)
        malformedTable();
    return run;
}

// One run per column 0 to 21, separated by spaces.
constexpr RowRuns parseRow(std::string_view text)
{
    RowRuns runs{};
    size_t count = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] != ' ')
            ++end;
        if (count >= runs.size())
            malformedTable();
        runs[count++] = parseRun(text.substr(i, end - i));
        i = end;
    }
    if (count != runs.size())
        malformedTable();
    return runs;
}

// The ANSI keyboard: the columns of the keys above and below each position.
constexpr std::array<std::string_view, rows> ansiAbove{
    "- - - - - - - - - - - - - - - - - - - - - -",
    "- 1 2 3 3..4 4..5 5..6 6..7 7..8 8..9 9 10 11 12 13..14 14..15 16 17 18 19 20 21",
    "0 1..2 2..3 3..4 4..5 5..6 6..7 7..8 8..9 9..10 10..11 11..12 12..13 13..14 14 15 16 17 18 19 20 21",
    "0 1..2 2..3 3..4 4..5 5..6 6..7 7..8 8..9 9..10 10..11 11..12 12..13 13..14 13..14 15 16 17 18 19 20 21",
    "0 1..2 1..2 2..3 3..4 4..5 5..6 6..7 7..8 8..9 9..10 10..11 11..12 12..14 12..14 15 16 17 18 19 20 21",
    "0 1 1..3 3..4 5 6 7 7..8 9 10 10 10..12 12 14 14 15 16 17 18 18..19 20..21 21",
    "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21",
};
constexpr std::array<std::string_view, rows> ansiBelow{
    "0 1 2..3 3..4 4..5 5..6 6..7 7..8 8..9 10 11 12 13 14 14 15 16 17 18 19 20 21",
    "0 1 1..2 2..3 3..4 4..5 5..6 6..7 7..8 8..9 9..10 10..11 11..12 12..13 13..14 14..15 16 17 18 19 20 21",
    "0 1 1..2 2..3 3..4 4..5 5..6 6..7 7..8 8..9 9..10 10..11 11..12 12..14 14 15 16 17 18 19 20 21",
    "0 1 1..3 3..4 4..5 5..6 6..7 7..8 8..9 9..10 10..11 11..12 12..14 14 14 15 16 17 18 19 20 21",
    "0 1..2 1..2 2..3 3 4 5 7 8 9 11 11 11..12 13..14 13..14 15 16 17 19 19 20 20",
    "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21",
    "- - - - - - - - - - - - - - - - - - - - - -",
};

// Horizontal neighbours that are not key - 1 and key + 1.
struct Link
{
    quint16 key;
    bool right; // else left
    quint16 neighbour;
};
constexpr std::array<Link, 10> ansiLinks{{
    {312, true, 314},
    {314, false, 312},
    {320, true, 221},
    {401, true, 403},
    {403, false, 401},
    {412, true, 414},
    {414, false, 412},
    {517, true, 519},
    {519, false, 517},
    {607, false, 603},
}};

constexpr std::array<Entry, 8> isoEntries{{
    {301, 300, 302, 201, 202, 401, 402},
    {302, 301, 303, 202, 203, 402, 403},
    {312, 311, 313, 212, 213, 412, 414},
    {314, 313, 315, 213, 214, 414, 0},
    {401, 400, 402, 301, 0, 501, 0},
    {403, 402, 404, 302, 303, 502, 503},
    {501, 500, 502, 401, 402, 601, 0},
    {502, 501, 503, 402, 403, 602, 0},
}};

// Key 21 sits between 113 and 114.
constexpr std::array<Entry, 19> jisEntries{{
    {20, 19, 0, 0, 0, 120, 0},
    {21, 113, 114, 13, 0, 213, 214},
    {113, 112, 21, 12, 0, 212, 213},
    {114, 21, 115, 14, 0, 214, 0},
    {121, 120, 0, 20, 0, 221, 0},
    {213, 212, 214, 21, 0, 312, 314},
    {312, 311, 313, 212, 213, 412, 413},
    {313, 312, 314, 213, 214, 413, 414},
    {314, 313, 315, 213, 214, 414, 0},
    {408, 407, 409, 307, 308, 508, 509},
    {409, 408, 410, 308, 309, 509, 510},
    {410, 409, 411, 309, 310, 510, 511},
    {412, 411, 413, 311, 312, 511, 512},
    {413, 412, 414, 312, 313, 512, 513},
    {414, 413, 415, 313, 314, 513, 514},
    {504, 503, 505, 404, 405, 604, 0},
    {507, 506, 508, 406, 407, 607, 0},
    {509, 508, 510, 408, 409, 609, 0},
    {510, 509, 511, 409, 410, 610, 0},
}};

// Column 22 of every row, and the column 21 keys that reach it (221 does not).
constexpr std::array<Entry, 13> wideEntries{{
    {21, 20, 22, 0, 0, 121, 0},
    {22, 21, 0, 0, 0, 122, 0},
    {121, 120, 122, 21, 0, 221, 0},
    {122, 121, 0, 22, 0, 222, 0},
    {222, 221, 0, 122, 0, 322, 0},
    {321, 320, 222, 221, 0, 421, 0},
    {322, 321, 0, 222, 0, 422, 0},
    {421, 420, 422, 321, 0, 520, 0},
    {422, 421, 0, 322, 0, 521, 0},
    {521, 520, 522, 421, 422, 621, 0},
    {522, 521, 0, 422, 0, 622, 0},
    {621, 620, 622, 521, 0, 0, 0},
    {622, 621, 0, 522, 0, 0, 0},
}};

constexpr quint16 keyCode(int row, int column)
{
    return quint16(row * 100 + column);
}

// top1/top2 (or below1/below2) of a run in the given row.
constexpr std::pair<quint16, quint16> runCodes(int row, Run run)
{
    if (run.first < 0)
        return {0, 0};
    return {keyCode(row, run.first), run.last == run.first ? quint16(0) : keyCode(row, run.last)};
}

template<size_t N>
constexpr void replaceEntries(std::array<Entry, size_t(rows) * N> &table, std::span<const Entry> replacements)
{
    for (const Entry &replacement : replacements) {
        const int row = replacement.key / 100;
        const int column = replacement.key % 100;
        if (row >= rows || column >= int(N))
            malformedTable();
        table[size_t(row) * N + size_t(column)] = replacement;
    }
}

constexpr std::array<Entry, size_t(rows) * narrow> buildAnsi()
{
    std::array<Entry, size_t(rows) * narrow> table{};
    for (int row = 0; row < rows; ++row) {
        const RowRuns above = parseRow(ansiAbove[size_t(row)]);
        const RowRuns below = parseRow(ansiBelow[size_t(row)]);
        for (int column = 0; column < narrow; ++column) {
            Entry &entry = table[size_t(row * narrow + column)];
            entry.key = keyCode(row, column);
            entry.left = column > 0 ? keyCode(row, column - 1) : 0;
            entry.right = column < narrow - 1 ? keyCode(row, column + 1) : 0;
            if (row == 0 && above[size_t(column)].first >= 0)
                malformedTable();
            if (row == rows - 1 && below[size_t(column)].first >= 0)
                malformedTable();
            std::tie(entry.top1, entry.top2) = runCodes(row - 1, above[size_t(column)]);
            std::tie(entry.below1, entry.below2) = runCodes(row + 1, below[size_t(column)]);
        }
    }
    for (const Link &link : ansiLinks) {
        Entry &entry = table[size_t(link.key / 100 * narrow + link.key % 100)];
        (link.right ? entry.right : entry.left) = link.neighbour;
    }
    return table;
}

constexpr auto ansiTable = buildAnsi();

constexpr std::array<Entry, size_t(rows) * narrow> buildVariant(std::span<const Entry> replacements)
{
    std::array<Entry, size_t(rows) * narrow> table = ansiTable;
    replaceEntries<narrow>(table, replacements);
    return table;
}

constexpr std::array<Entry, size_t(rows) * wide> buildWide()
{
    std::array<Entry, size_t(rows) * wide> table{};
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < narrow; ++column)
            table[size_t(row * wide + column)] = ansiTable[size_t(row * narrow + column)];
        table[size_t(row * wide + narrow)].key = keyCode(row, narrow);
    }
    replaceEntries<wide>(table, wideEntries);
    return table;
}

constexpr auto isoTable = buildVariant(isoEntries);
constexpr auto jisTable = buildVariant(jisEntries);
constexpr auto wideTable = buildWide();

constexpr std::array<quint8, 10> isoLayouts{2, 3, 4, 6, 7, 10, 15, 16, 17, 18};
constexpr std::array<quint8, 2> jisLayouts{9, 12};

// The highest key code a table names, for the lookup by key code.
constexpr qint64 keySlots = (QvPrismelRippleLayout::tableRows - 1) * 100 + QvPrismelRippleLayout::wideColumns;
} // namespace

QvPrismelRippleLayout::Table QvPrismelRippleLayout::tableFor(quint8 layout, qint64 matrixColumns)
{
    if (std::find(isoLayouts.begin(), isoLayouts.end(), layout) != isoLayouts.end())
        return Table::Iso;
    if (std::find(jisLayouts.begin(), jisLayouts.end(), layout) != jisLayouts.end())
        return Table::Jis;
    return matrixColumns >= wideColumns ? Table::Wide : Table::Ansi;
}

std::span<const QvPrismelRippleLayout::Entry> QvPrismelRippleLayout::entries(Table table)
{
    switch (table) {
    case Table::Iso:
        return isoTable;
    case Table::Jis:
        return jisTable;
    case Table::Wide:
        return wideTable;
    case Table::Ansi:
        break;
    }
    return ansiTable;
}

qint64 QvPrismelRippleLayout::columnsOf(Table table)
{
    return table == Table::Wide ? wideColumns : narrowColumns;
}

QvPrismelRippleLayout QvPrismelRippleLayout::forMatrix(quint8 layout, qint64 matrixRows, qint64 matrixColumns)
{
    QvPrismelRippleLayout result;
    result._table = tableFor(layout, matrixColumns);
    if (matrixRows < 0 || matrixColumns < 1)
        return result;
    result._byKey.resize(size_t(keySlots));
    const qint64 columns = columnsOf(result._table);
    for (const Entry &entry : entries(result._table)) {
        const qint64 index = &entry - entries(result._table).data();
        if (index / columns > matrixRows || index % columns >= matrixColumns)
            continue;
        result._byKey[entry.key] = entry;
        ++result._count;
    }
    return result;
}

const QvPrismelRippleLayout::Entry *QvPrismelRippleLayout::find(qint64 key) const
{
    if (key < 0 || key >= qint64(_byKey.size()) || !_byKey[size_t(key)])
        return nullptr;
    return &*_byKey[size_t(key)];
}

} // namespace qv
