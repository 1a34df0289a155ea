// Test entry point: GoogleTest inside a Qt application object, so tests can
// run event loops, timers, sockets and D-Bus on the main thread.
#include <gtest/gtest.h>

#ifdef QV_TEST_WIDGETS
#include <QApplication>
using QvTestApplication = QApplication;
#else
#include <QCoreApplication>
using QvTestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QvTestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
