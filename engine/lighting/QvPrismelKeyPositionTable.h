#pragma once
// Where a reported key sits in the 6 x 22 key matrix: HID usage and usage
// page -> row and column, for the ANSI, ISO and JIS physical layouts. The
// device's keyboard layout code picks the layout. A built table is constant
// and shared; the compositor swaps whole tables, so readers on the key-press
// thread never see a half-built one.

#include "engine/lighting/QvPrismelKeyPosition.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace qv {

enum class QvPrismelKeyboardLayout { ANSI, ISO, JIS };

class QvPrismelKeyPositionTable
{
public:
    static constexpr quint32 keyboardPage = 7;
    static constexpr quint32 buttonPage = 9;
    static constexpr quint32 vendorPage = 0xFF01;

    // ISO for 2, 3, 4, 6, 7, 10, 15 to 18; JIS for 9 and 12; ANSI otherwise.
    static QvPrismelKeyboardLayout layoutForCode(quint8 layoutCode);
    static std::shared_ptr<const QvPrismelKeyPositionTable> forLayout(QvPrismelKeyboardLayout layout);
    static std::shared_ptr<const QvPrismelKeyPositionTable> forLayoutCode(quint8 layoutCode)
    {
        return forLayout(layoutForCode(layoutCode));
    }

    // "usage_page", both decimal: 4_7, 32_65281.
    static QString keyText(quint32 usage, quint32 page);

    std::optional<QvPrismelKeyPosition> position(quint32 usage, quint32 page) const;
    qsizetype size() const { return _positions.size(); }

private:
    QHash<QString, QvPrismelKeyPosition> _positions;
};

} // namespace qv
