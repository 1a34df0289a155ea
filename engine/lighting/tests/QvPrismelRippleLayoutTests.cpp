// The ripple's adjacency tables: which table a keyboard gets, the entries
// that differ between the keyboards, the part of a table a matrix reads,
// and that a ripple from any key of any table comes to an end.
#include "engine/lighting/QvPrismelRippleLayout.h"
#include "engine/lighting/QvPrismelRippleSpread.h"

#include <gtest/gtest.h>

#include <set>

namespace qv {
namespace QvPrismelRippleLayoutTests {

using Table = QvPrismelRippleLayout::Table;
using Entry = QvPrismelRippleLayout::Entry;

const char *nameOf(Table table)
{
    switch (table) {
    case Table::Ansi:
        return "ANSI";
    case Table::Iso:
        return "ISO";
    case Table::Jis:
        return "JIS";
    case Table::Wide:
        return "wide";
    }
    return "?";
}

TEST(RippleLayout, LayoutCodeAndMatrixWidthPickTheTable)
{
    const std::tuple<int, qint64, Table> cases[] = {
        {1, 22, Table::Ansi}, {0, 22, Table::Ansi},  {5, 22, Table::Ansi},  {1, 23, Table::Wide},
        {8, 23, Table::Wide}, {2, 22, Table::Iso},   {18, 23, Table::Iso},  {10, 22, Table::Iso},
        {9, 22, Table::Jis},  {12, 23, Table::Jis},  {11, 22, Table::Ansi}, {19, 21, Table::Ansi},
    };
    for (const auto &[layout, columns, table] : cases)
        EXPECT_EQ(QvPrismelRippleLayout::tableFor(quint8(layout), columns), table) << layout << " / " << columns;
}

TEST(RippleLayout, EntriesOfEachKeyboard)
{
    const std::tuple<Table, Entry> cases[] = {
        // ANSI: neighbours along the row, runs above and below.
        {Table::Ansi, {0, 0, 1, 0, 0, 100, 0}},
        {Table::Ansi, {1, 0, 2, 0, 0, 101, 0}},
        {Table::Ansi, {2, 1, 3, 0, 0, 102, 103}},
        {Table::Ansi, {21, 20, 0, 0, 0, 121, 0}},
        {Table::Ansi, {100, 0, 101, 0, 0, 200, 0}},
        {Table::Ansi, {104, 103, 105, 3, 4, 203, 204}},
        {Table::Ansi, {213, 212, 214, 113, 114, 312, 314}},
        {Table::Ansi, {312, 311, 314, 212, 213, 412, 414}},
        {Table::Ansi, {320, 319, 221, 220, 0, 420, 0}},
        {Table::Ansi, {401, 400, 403, 301, 302, 501, 502}},
        {Table::Ansi, {507, 506, 508, 407, 408, 607, 0}},
        {Table::Ansi, {517, 516, 519, 417, 0, 617, 0}},
        {Table::Ansi, {520, 519, 521, 420, 421, 620, 0}},
        {Table::Ansi, {607, 603, 608, 507, 0, 0, 0}},
        {Table::Ansi, {621, 620, 0, 521, 0, 0, 0}},
        // ISO and JIS change single keys; the rest is ANSI.
        {Table::Iso, {401, 400, 402, 301, 0, 501, 0}},
        {Table::Iso, {312, 311, 313, 212, 213, 412, 414}},
        {Table::Iso, {320, 319, 221, 220, 0, 420, 0}},
        {Table::Jis, {21, 113, 114, 13, 0, 213, 214}},
        {Table::Jis, {113, 112, 21, 12, 0, 212, 213}},
        {Table::Jis, {20, 19, 0, 0, 0, 120, 0}},
        {Table::Jis, {401, 400, 403, 301, 302, 501, 502}},
        // The wide keyboard adds column 22.
        {Table::Wide, {21, 20, 22, 0, 0, 121, 0}},
        {Table::Wide, {221, 220, 0, 121, 0, 321, 0}},
        {Table::Wide, {321, 320, 222, 221, 0, 421, 0}},
        {Table::Wide, {622, 621, 0, 522, 0, 0, 0}},
        {Table::Wide, {320, 319, 221, 220, 0, 420, 0}},
    };
    for (const auto &[table, expected] : cases) {
        const auto entries = QvPrismelRippleLayout::entries(table);
        const qint64 columns = QvPrismelRippleLayout::columnsOf(table);
        const Entry &entry = entries[size_t(expected.key / 100 * columns + expected.key % 100)];
        EXPECT_EQ(entry, expected) << nameOf(table) << " " << expected.key;
    }
    EXPECT_EQ(QvPrismelRippleLayout::entries(Table::Ansi).size(), 154u);
    EXPECT_EQ(QvPrismelRippleLayout::entries(Table::Iso).size(), 154u);
    EXPECT_EQ(QvPrismelRippleLayout::entries(Table::Jis).size(), 154u);
    EXPECT_EQ(QvPrismelRippleLayout::entries(Table::Wide).size(), 161u);
}

TEST(RippleLayout, AMatrixReadsItsOwnPositionsAndTheLogoRow)
{
    const struct
    {
        const char *name;
        quint8 layout;
        qint64 rows;
        qint64 columns;
        qsizetype size;
        std::vector<qint64> present;
        std::vector<qint64> absent;
    } cases[] = {
        {"Keyboard", 1, 6, 22, 154, {0, 21, 521, 600, 621}, {22, 622}},
        {"WideKeyboard", 1, 6, 23, 161, {22, 622}, {}},
        {"SevenRows", 1, 7, 23, 161, {622}, {}},
        {"FiveRows", 1, 5, 22, 132, {521}, {600}},
        // A narrow matrix reads its own columns of every row.
        {"Keypad", 1, 4, 6, 30, {0, 5, 105, 405}, {6, 21, 505}},
        {"NotSized", 1, 0, 0, 0, {}, {0}},
    };
    for (const auto &c : cases) {
        const QvPrismelRippleLayout layout = QvPrismelRippleLayout::forMatrix(c.layout, c.rows, c.columns);
        EXPECT_EQ(layout.size(), c.size) << c.name;
        for (qint64 key : c.present)
            EXPECT_TRUE(layout.contains(key)) << c.name << " " << key;
        for (qint64 key : c.absent)
            EXPECT_FALSE(layout.contains(key)) << c.name << " " << key;
    }
    EXPECT_EQ(QvPrismelRippleLayout::forMatrix(9, 6, 22).find(21)->left, 113);
    EXPECT_FALSE(QvPrismelRippleLayout().contains(0));
}

TEST(RippleLayout, ARippleFromAnyKeyOfAnyTableEnds)
{
    for (Table table : {Table::Ansi, Table::Iso, Table::Jis, Table::Wide}) {
        const qint64 columns = QvPrismelRippleLayout::columnsOf(table);
        const quint8 code = table == Table::Iso ? 2 : table == Table::Jis ? 9 : 1;
        const QvPrismelRippleLayout layout = QvPrismelRippleLayout::forMatrix(code, 6, columns);
        ASSERT_EQ(layout.table(), table);
        std::set<qint64> keys;
        for (qint64 row = 0; row <= 6; ++row) {
            for (qint64 column = 0; column < columns; ++column)
                keys.insert(row * 100 + column);
        }
        for (qint64 start : keys) {
            std::deque<QvPrismelFrame> frames;
            const QvPrismelRippleSpread::Ripple ripple{
                layout, keys, {0, 6, 0, qint32(columns - 1)}, 6, {}, {}, 1, start};
            const std::optional<qint64> last = QvPrismelRippleSpread::spread(ripple, frames);
            ASSERT_TRUE(last.has_value());
            EXPECT_LE(*last, 40) << nameOf(table) << " from " << start;
        }
    }
}

} // namespace QvPrismelRippleLayoutTests
} // namespace qv
