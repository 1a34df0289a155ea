#pragma once
// Helpers for tests over real ports: a private temporary root, waiting while
// serving, and blocking sends from another thread.

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace porttest {

using namespace std::chrono_literals;

template<typename Predicate>
bool spinUntil(Predicate done, std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

template<typename Work>
void offMainThread(Work work)
{
    std::atomic<bool> finished {false};
    std::thread worker([&] {
        work();
        finished = true;
    });
    EXPECT_TRUE(spinUntil([&] { return finished.load(); }, std::chrono::seconds(60)));
    worker.join();
}

// Points the temporary root, and so the ports folder, at a folder of the test.
class PrivateRoot
{
public:
    PrivateRoot() { qputenv("QV_TMP_DIR", m_dir.path().toUtf8()); }
    ~PrivateRoot() { qunsetenv("QV_TMP_DIR"); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace porttest
