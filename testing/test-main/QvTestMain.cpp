// Test entry point: GoogleTest inside a Qt application object, so tests can
// run event loops, timers, sockets and D-Bus on the main thread.
//
// QV_TEST_SHARD="<index>/<count>" (set by CTest) runs every count-th case
// starting at index, through GoogleTest's shards; the shard variables are
// taken out of the environment once the cases are chosen, so that programs
// the tests start (often this one again, with a filter) run whole. Such a
// run ends with 77 when a case was skipped and none failed.
#include <gtest/gtest.h>

#ifdef QV_TEST_WIDGETS
#include <QApplication>
using QvTestApplication = QApplication;
#else
#include <QCoreApplication>
using QvTestApplication = QCoreApplication;
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kSkippedExitCode = 77;

// The cases are chosen before the program's start is announced.
class ShardVariablesRemover final : public ::testing::EmptyTestEventListener
{
    void OnTestProgramStart(const ::testing::UnitTest &) override
    {
        unsetenv("GTEST_TOTAL_SHARDS");
        unsetenv("GTEST_SHARD_INDEX");
    }
};

// True when QV_TEST_SHARD held a valid "<index>/<count>", now handed to
// GoogleTest's own variables.
bool takeShard()
{
    const char *value = std::getenv("QV_TEST_SHARD");
    if (!value)
        return false;
    const std::string shard = value;
    unsetenv("QV_TEST_SHARD");
    int index = -1;
    int count = 0;
    char end = 0;
    if (std::sscanf(shard.c_str(), "%d/%d%c", &index, &count, &end) != 2 || count < 1 || index < 0 || index >= count) {
        std::fprintf(stderr, "QV_TEST_SHARD=\"%s\" is not <index>/<count>: running every case\n", shard.c_str());
        return false;
    }
    setenv("GTEST_TOTAL_SHARDS", std::to_string(count).c_str(), 1);
    setenv("GTEST_SHARD_INDEX", std::to_string(index).c_str(), 1);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const bool sharded = takeShard();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShardVariablesRemover);
    QvTestApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    if (sharded && result == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0)
        return kSkippedExitCode;
    return result;
}
