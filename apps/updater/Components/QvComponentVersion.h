#pragma once
// The version rule the updater compares installed and offered software with,
// and the short "major.minor" form a group shows. Pure functions.
#include <QString>

namespace qv::updater {

class QvComponentVersion
{
public:
    // Whether the offered version is newer than the installed one. Only the
    // parts the installed version has count: 1.2.3 is not newer than 1.2,
    // 1.10 is newer than 1.9, 2 is newer than 1.9.9.
    [[nodiscard]] static bool serverShouldBeDeployed(const QString &offered, const QString &installed);
    // "%@.%@" of the first two parts; empty when the version has fewer.
    [[nodiscard]] static QString firstTwoParts(const QString &version);
    // The leading, optionally signed, decimal number of a part; 0 without one.
    [[nodiscard]] static qint32 partValue(const QString &part);
};

} // namespace qv::updater
