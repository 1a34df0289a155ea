#include "Common/QvOSVersionChecker.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Version = std::optional<QvCoreUtility::OSVersion>;

QVariantMap dictionary(int major, int minor)
{
    return {{"MajorVer", major}, {"MinorVer", minor}};
}

TEST(QvOSVersionCheckerTest, TheSystemAnswersTheFixedModernVersion)
{
    EXPECT_EQ(QvOSVersionChecker::getOperatingSystemVersion(), dictionary(10, 15));
    EXPECT_FALSE(QvOSVersionChecker::isOperatingSystemVersionBelow_10_10());
    EXPECT_FALSE(QvOSVersionChecker::isOperatingSystemVersionBelow_10_11());
}

TEST(QvOSVersionCheckerTest, VersionsCompareInWholeVersionOrder)
{
    const struct
    {
        const char *name;
        Version version;
        bool below1010;
        bool below1011;
        QVariantMap dictionary;
    } cases[] = {
        {"10.9", QvCoreUtility::OSVersion {10, 9, 5}, true, true, dictionary(10, 9)},
        {"10.10", QvCoreUtility::OSVersion {10, 10, 0}, false, true, dictionary(10, 10)},
        {"10.11", QvCoreUtility::OSVersion {10, 11, 0}, false, false, dictionary(10, 11)},
        {"9.20", QvCoreUtility::OSVersion {9, 20, 0}, true, true, dictionary(9, 20)},
        {"11.0: a minor number below 10 is not older", QvCoreUtility::OSVersion {11, 0, 0}, false, false,
         dictionary(11, 0)},
        {"no version query", std::nullopt, true, true, dictionary(10, 8)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QvOSVersionChecker::ScopedVersionForTesting seam(c.version);
        EXPECT_EQ(QvOSVersionChecker::isOperatingSystemVersionBelow_10_10(), c.below1010);
        EXPECT_EQ(QvOSVersionChecker::isOperatingSystemVersionBelow_10_11(), c.below1011);
        EXPECT_EQ(QvOSVersionChecker::getOperatingSystemVersion(), c.dictionary);
    }
    // The seam is gone with its scope.
    EXPECT_EQ(QvOSVersionChecker::getOperatingSystemVersion(), dictionary(10, 15));
}

} // namespace
