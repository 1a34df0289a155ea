#pragma once
// Where a keyboard's logo sits: its own position in the key matrix, and the
// position the ripple's spread gives it (a row under the bottom row of keys).
// The compositor hands it to ripple effects once, after creating them.

#include "engine/lighting/QvPrismelKeyPosition.h"

#include <array>
#include <optional>

namespace qv {

struct QvPrismelLogoLocation
{
    quint16 pid = 0;
    quint8 fwrow = 0;
    quint8 fwcolumn = 20;
    quint8 displayrow = 6;
    quint8 displaycolumn = 11;

    constexpr QvPrismelKeyPosition firmwarePosition() const { return {fwrow, fwcolumn}; }
    constexpr QvPrismelKeyPosition displayPosition() const { return {displayrow, displaycolumn}; }

    // The products whose logo the ripple places; every other product keeps
    // the defaults above.
    static constexpr std::optional<QvPrismelLogoLocation> forProduct(quint16 productId)
    {
        constexpr std::array<QvPrismelLogoLocation, 2> known{{
            {0x0203, 0, 20, 6, 11},
            {0x0209, 0, 20, 6, 9},
        }};
        for (const QvPrismelLogoLocation &location : known) {
            if (location.pid == productId)
                return location;
        }
        return std::nullopt;
    }

    friend constexpr bool operator==(const QvPrismelLogoLocation &, const QvPrismelLogoLocation &) = default;
};

} // namespace qv
