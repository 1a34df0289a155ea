#pragma once
// The flat profile keys of the engine and the store's record keys they
// become, with the conversion of each value; the conversion to the store
// reads the rows one way and the conversion back reads them the other way.
// Pure; any thread.

#include <QVariantMap>

#include <span>
#include <string_view>

namespace qv {

class QvProfileFieldTable
{
public:
    enum class Conversion : unsigned char {
        Copy,
        // A truth value, stored as 1 or 0; read back true when not 0.
        Flag,
        // As Flag, but read back true only when above 0.
        PositiveFlag,
        // A truth value, negated both ways.
        Negated,
        // A position counted from 0 in the engine and from 1 in the store;
        // a stored 0 reads back as 0.
        Position,
    };

    struct Row
    {
        std::string_view engineKey;
        std::string_view storedKey;
        Conversion conversion = Conversion::Copy;
    };

    // Plain keys of the profile record.
    [[nodiscard]] static std::span<const Row> profileKeys();
    // Sensitivity record "ProfileDPI", from top-level keys.
    [[nodiscard]] static std::span<const Row> sensitivityKeys();
    // One stage record of "StageDPI", from one entry of "Stages".
    [[nodiscard]] static std::span<const Row> stageKeys();
    // Application record, from "AppInfo".
    [[nodiscard]] static std::span<const Row> applicationKeys();
    // Game mode record, from top-level keys.
    [[nodiscard]] static std::span<const Row> gameModeKeys();
    // Power record, from top-level keys (its docked charging effect apart).
    [[nodiscard]] static std::span<const Row> powerKeys();
    // Lighting follow record, from "LEDPrismelFollow".
    [[nodiscard]] static std::span<const Row> lightingFollowKeys();

    // Writes into `details` the stored form of each row's engine key that
    // `source` has; answers whether it wrote anything.
    static bool toStore(QVariantMap &details, const QVariantMap &source, std::span<const Row> rows);
    // Writes into `profile` the engine form of each row's stored key that
    // `details` has.
    static void fromStore(QVariantMap &profile, const QVariantMap &details, std::span<const Row> rows);
};

} // namespace qv
