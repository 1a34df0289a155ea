// Key position tables: usage and page to matrix position per layout.
#include "engine/lighting/QvPrismelKeyPositionTable.h"

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace QvPrismelKeyPositionTableTests {

using Table = QvPrismelKeyPositionTable;
using Layout = QvPrismelKeyboardLayout;

TEST(KeyPositionTable, LayoutCodesPickTheirTable)
{
    for (int code = 0; code <= 255; ++code) {
        const bool iso = code == 2 || code == 3 || code == 4 || code == 6 || code == 7 || code == 10
                         || (code >= 15 && code <= 18);
        const bool jis = code == 9 || code == 12;
        const Layout expected = iso ? Layout::ISO : jis ? Layout::JIS : Layout::ANSI;
        EXPECT_EQ(Table::layoutForCode(quint8(code)), expected) << "code " << code;
    }
}

struct PositionCase
{
    const char *name;
    Layout layout;
    quint32 usage;
    quint32 page;
    std::optional<QvPrismelKeyPosition> position;
};

TEST(KeyPositionTable, MapsUsagesToPositions)
{
    constexpr quint32 K = Table::keyboardPage;
    constexpr quint32 V = Table::vendorPage;
    const PositionCase cases[] = {
        {"A", Layout::ANSI, 0x04, K, QvPrismelKeyPosition{3, 2}},
        {"Escape", Layout::ANSI, 0x29, K, QvPrismelKeyPosition{0, 1}},
        {"VendorMacro1", Layout::ANSI, 0x20, V, QvPrismelKeyPosition{1, 0}},
        {"VendorFn", Layout::ANSI, 0x01, V, QvPrismelKeyPosition{5, 12}},
        {"VendorUsageOnKeyboardPage", Layout::ANSI, 0x01, K, std::nullopt},
        {"LastColumn", Layout::ANSI, 0x58, K, QvPrismelKeyPosition{4, 21}},
        {"RightGui", Layout::ANSI, 0xE6, K, QvPrismelKeyPosition{5, 11}},
        {"AnsiHasNoIsoKey", Layout::ANSI, 0x64, K, std::nullopt},
        {"IsoBackslash", Layout::ISO, 0x64, K, QvPrismelKeyPosition{4, 2}},
        {"IsoHash", Layout::ISO, 0x32, K, QvPrismelKeyPosition{3, 13}},
        {"IsoKeepsTheRest", Layout::ISO, 0x04, K, QvPrismelKeyPosition{3, 2}},
        {"JisRo", Layout::JIS, 0x87, K, QvPrismelKeyPosition{4, 13}},
        {"JisYen", Layout::JIS, 0x89, K, QvPrismelKeyPosition{0, 21}},
        {"JisMuhenkan", Layout::JIS, 0x8B, K, QvPrismelKeyPosition{5, 4}},
        {"JisHenkan", Layout::JIS, 0x8A, K, QvPrismelKeyPosition{5, 9}},
        {"JisKana", Layout::JIS, 0x88, K, QvPrismelKeyPosition{5, 10}},
        {"JisHasNoIsoBackslash", Layout::JIS, 0x64, K, std::nullopt},
        {"AnsiHasNoRo", Layout::ANSI, 0x87, K, std::nullopt},
        {"ButtonAnsi", Layout::ANSI, 3, Table::buttonPage, QvPrismelKeyPosition{3, 4}},
        {"ButtonIso", Layout::ISO, 3, Table::buttonPage, QvPrismelKeyPosition{3, 4}},
        {"ButtonJis", Layout::JIS, 3, Table::buttonPage, QvPrismelKeyPosition{3, 4}},
        {"NoKeyUsageZero", Layout::ANSI, 0, K, std::nullopt},
        {"UnknownPage", Layout::ANSI, 0x04, 12, std::nullopt},
    };
    for (const PositionCase &c : cases)
        EXPECT_EQ(Table::forLayout(c.layout)->position(c.usage, c.page), c.position) << c.name;
}

TEST(KeyPositionTable, KeyTextsAndSizes)
{
    EXPECT_EQ(Table::keyText(4, 7), QStringLiteral("4_7"));
    EXPECT_EQ(Table::keyText(32, 65281), QStringLiteral("32_65281"));
    // Keys of the matrix (usage 0 is no key) plus the button.
    EXPECT_EQ(Table::forLayout(Layout::ANSI)->size(), 109 + 1);
    EXPECT_EQ(Table::forLayout(Layout::ISO)->size(), 111 + 1);
    EXPECT_EQ(Table::forLayout(Layout::JIS)->size(), 115 + 1);
}

} // namespace QvPrismelKeyPositionTableTests
} // namespace qv
