#include "Common/QvOSVersionChecker.h"

namespace {

constexpr int kFallbackMajor = 10;
constexpr int kFallbackMinor = 8;

// Set only by tests: the outer optional says whether a test version is in
// force, the inner one whether the system answers the version query.
std::optional<std::optional<QvCoreUtility::OSVersion>> g_testVersion;

// The running system's version, or none when it cannot be asked.
std::optional<QvCoreUtility::OSVersion> queryVersion()
{
    if (g_testVersion)
        return *g_testVersion;
    return QvCoreUtility::getOSVersion();
}

bool isBelow(int major, int minor)
{
    const auto version = queryVersion();
    if (!version)
        return true;
    return version->major < major || (version->major == major && version->minor < minor);
}

} // namespace

bool QvOSVersionChecker::isOperatingSystemVersionBelow_10_10()
{
    return isBelow(10, 10);
}

bool QvOSVersionChecker::isOperatingSystemVersionBelow_10_11()
{
    return isBelow(10, 11);
}

QVariantMap QvOSVersionChecker::getOperatingSystemVersion()
{
    QVariantMap version {
        {QString::fromLatin1(QvOSVersionKey::majorVer), kFallbackMajor},
        {QString::fromLatin1(QvOSVersionKey::minorVer), kFallbackMinor},
    };
    if (const auto running = queryVersion()) {
        version[QString::fromLatin1(QvOSVersionKey::majorVer)] = running->major;
        version[QString::fromLatin1(QvOSVersionKey::minorVer)] = running->minor;
    }
    return version;
}

QvOSVersionChecker::ScopedVersionForTesting::ScopedVersionForTesting(std::optional<QvCoreUtility::OSVersion> version)
    : _previous(g_testVersion)
{
    g_testVersion = version;
}

QvOSVersionChecker::ScopedVersionForTesting::~ScopedVersionForTesting()
{
    g_testVersion = _previous;
}
