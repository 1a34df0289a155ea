#pragma once
// The operating-system version test that picks between older and newer
// looks. The version comes from QvCoreUtility::getOSVersion (a fixed modern
// version here), so the newest branches are taken. No state; any thread.

#include "Common/QvCoreUtility.h"

#include <QVariantMap>

#include <optional>

namespace QvOSVersionKey {
inline constexpr char majorVer[] = "MajorVer";
inline constexpr char minorVer[] = "MinorVer";
} // namespace QvOSVersionKey

class QvOSVersionChecker
{
public:
    [[nodiscard]] static bool isOperatingSystemVersionBelow_10_10();
    [[nodiscard]] static bool isOperatingSystemVersionBelow_10_11();
    // {"MajorVer", "MinorVer"}; {10, 8} when the system cannot be asked.
    [[nodiscard]] static QVariantMap getOperatingSystemVersion();

    // Tests: while alive, the checker sees this version instead, or no
    // version query at all (std::nullopt). Scopes nest; main thread.
    class ScopedVersionForTesting
    {
    public:
        explicit ScopedVersionForTesting(std::optional<QvCoreUtility::OSVersion> version);
        ~ScopedVersionForTesting();
        ScopedVersionForTesting(const ScopedVersionForTesting &) = delete;
        ScopedVersionForTesting &operator=(const ScopedVersionForTesting &) = delete;

    private:
        std::optional<std::optional<QvCoreUtility::OSVersion>> _previous;
    };
};
