#include "engine/lighting/QvPrismelKeyPositionTable.h"

#include <array>

namespace qv {

namespace {

constexpr int kRows = 6;
constexpr int kColumns = 22;
// A usage on the vendor page rather than the keyboard page.
constexpr quint16 V = 0x100;

using Matrix = std::array<std::array<quint16, kColumns>, kRows>;

// Keyboard-page usages by position; 0 is no key.
constexpr Matrix kANSI{{
    {0x00, 0x29, 0x00, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41,
     0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x00, 0x00, 0x00, 0x00},
    {V | 0x20, 0x35, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26,
     0x27, 0x2D, 0x2E, 0x2A, 0x49, 0x4A, 0x4B, 0x53, 0x54, 0x55, 0x56},
    {V | 0x21, 0x2B, 0x14, 0x1A, 0x08, 0x15, 0x17, 0x1C, 0x18, 0x0C, 0x12,
     0x13, 0x2F, 0x30, 0x31, 0x4C, 0x4D, 0x4E, 0x5F, 0x60, 0x61, 0x57},
    {V | 0x22, 0x39, 0x04, 0x16, 0x07, 0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F,
     0x33, 0x34, 0x00, 0x28, 0x00, 0x00, 0x00, 0x5C, 0x5D, 0x5E, 0x00},
    {V | 0x23, 0xE1, 0x00, 0x1D, 0x1B, 0x06, 0x19, 0x05, 0x11, 0x10, 0x36,
     0x37, 0x38, 0x00, 0xE5, 0x00, 0x52, 0x00, 0x59, 0x5A, 0x5B, 0x58},
    {V | 0x24, 0xE0, 0xE3, 0xE2, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00,
     0xE6, V | 0x01, 0x65, 0xE4, 0x50, 0x51, 0x4F, 0x00, 0x62, 0x63, 0x00},
}};

struct Change
{
    int row;
    int column;
    quint16 usage;
};

constexpr std::array<Change, 2> kISOChanges{{{3, 13, 0x32}, {4, 2, 0x64}}};
constexpr std::array<Change, 6> kJISChanges{{
    {0, 21, 0x89}, {3, 13, 0x32}, {4, 13, 0x87}, {5, 4, 0x8B}, {5, 9, 0x8A}, {5, 10, 0x88},
}};

// The extra entry of every layout: button 3 at row 3, column 4.
constexpr quint16 kButtonUsage = 3;
constexpr QvPrismelKeyPosition kButtonPosition{3, 4};

template<std::size_t N>
constexpr Matrix changed(const std::array<Change, N> &changes)
{
    Matrix m = kANSI;
    for (const Change &c : changes)
        m[c.row][c.column] = c.usage;
    return m;
}

constexpr Matrix kISO = changed(kISOChanges);
constexpr Matrix kJIS = changed(kJISChanges);

constexpr std::array<quint8, 10> kISOCodes{2, 3, 4, 6, 7, 10, 15, 16, 17, 18};
constexpr std::array<quint8, 2> kJISCodes{9, 12};

} // namespace

QvPrismelKeyboardLayout QvPrismelKeyPositionTable::layoutForCode(quint8 layoutCode)
{
    for (quint8 code : kISOCodes) {
        if (code == layoutCode)
            return QvPrismelKeyboardLayout::ISO;
    }
    for (quint8 code : kJISCodes) {
        if (code == layoutCode)
            return QvPrismelKeyboardLayout::JIS;
    }
    return QvPrismelKeyboardLayout::ANSI;
}

std::shared_ptr<const QvPrismelKeyPositionTable> QvPrismelKeyPositionTable::forLayout(QvPrismelKeyboardLayout layout)
{
    const Matrix &matrix = layout == QvPrismelKeyboardLayout::ISO   ? kISO
                           : layout == QvPrismelKeyboardLayout::JIS ? kJIS
                                                                    : kANSI;
    auto table = std::make_shared<QvPrismelKeyPositionTable>();
    table->_positions.reserve(kRows * kColumns + 1);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const quint16 cell = matrix[row][column];
            const quint32 usage = cell & 0xFF;
            if (usage == 0)
                continue;
            const quint32 page = (cell & V) ? vendorPage : keyboardPage;
            table->_positions.insert(keyText(usage, page), QvPrismelKeyPosition{row, column});
        }
    }
    table->_positions.insert(keyText(kButtonUsage, buttonPage), kButtonPosition);
    return table;
}

QString QvPrismelKeyPositionTable::keyText(quint32 usage, quint32 page)
{
    return QStringLiteral("%1_%2").arg(qint32(usage)).arg(qint32(page));
}

std::optional<QvPrismelKeyPosition> QvPrismelKeyPositionTable::position(quint32 usage, quint32 page) const
{
    const auto it = _positions.constFind(keyText(usage, page));
    if (it == _positions.cend())
        return std::nullopt;
    return *it;
}

} // namespace qv
