// The input monitor over a laid-out sysfs tree whose event nodes are pipes:
// only the product's nodes are read, and only mouse-button key events come
// out, as button-page values.
#include "platform/hid/EvdevInputMonitor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Tree
{
    QTemporaryDir dir;
    QList<int> writers;

    ~Tree()
    {
        for (const int fd : writers)
            ::close(fd);
    }
    QString sys() const { return dir.filePath(QStringLiteral("sys")); }
    QString dev() const { return dir.filePath(QStringLiteral("dev")); }

    // An event node (a pipe) of a device.
    void addNode(const QString &event, const char *vendor, const char *product)
    {
        const QString id = sys() + QStringLiteral("/class/input/") + event + QStringLiteral("/device/id");
        QDir().mkpath(id);
        for (const auto &[name, value] : {std::pair {"vendor", vendor}, std::pair {"product", product}}) {
            QFile file(id + QLatin1Char('/') + QLatin1String(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(value) + '\n');
        }
        QDir().mkpath(dev() + QStringLiteral("/input"));
        const QByteArray node = QFile::encodeName(dev() + QStringLiteral("/input/") + event);
        EXPECT_EQ(::mkfifo(node.constData(), 0600), 0);
    }
    // The writing end of a node; only opens while the monitor reads it.
    int openWriter(const QString &event)
    {
        const QByteArray node = QFile::encodeName(dev() + QStringLiteral("/input/") + event);
        const int fd = ::open(node.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            writers.append(fd);
        return fd;
    }
};

void send(int fd, quint16 type, quint16 code, qint32 value)
{
    input_event event {};
    event.type = type;
    event.code = code;
    event.value = value;
    ASSERT_EQ(::write(fd, &event, sizeof event), ssize_t(sizeof event));
}

} // namespace

TEST(EvdevInputMonitorTests, ButtonsOfTheProductArriveAsButtonPageValues)
{
    Tree tree;
    tree.addNode(QStringLiteral("event3"), "1b1c", "0a21");
    tree.addNode(QStringLiteral("event4"), "1b1c", "0b00"); // another product
    QStringList values;
    qv::hid::EvdevInputMonitor monitor(tree.sys(), tree.dev());
    ASSERT_TRUE(monitor.open(0x1B1C, 0x0A21, [&values](quint32 page, quint32 usage, qint64 value) {
        values.append(QStringLiteral("%1/%2=%3").arg(page).arg(usage).arg(value));
    }));
    const int mine = tree.openWriter(QStringLiteral("event3"));
    ASSERT_GE(mine, 0);
    EXPECT_LT(tree.openWriter(QStringLiteral("event4")), 0); // not opened by the monitor

    send(mine, EV_KEY, BTN_LEFT, 1);
    send(mine, EV_SYN, SYN_REPORT, 0);
    send(mine, EV_KEY, KEY_A, 1);
    send(mine, EV_REL, REL_X, 5);
    send(mine, EV_KEY, BTN_RIGHT, 1);
    send(mine, EV_KEY, BTN_LEFT, 0);
    const QStringList expected {QStringLiteral("9/1=1"), QStringLiteral("9/2=1"), QStringLiteral("9/1=0")};
    QDeadlineTimer deadline(5000);
    while (values.size() < expected.size() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(values, expected);

    // Closing lets go of the node: a write finds no reader.
    monitor.close();
    const auto previous = ::signal(SIGPIPE, SIG_IGN);
    input_event event {};
    EXPECT_EQ(::write(mine, &event, sizeof event), -1);
    ::signal(SIGPIPE, previous);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(values, expected);
}

TEST(EvdevInputMonitorTests, NoMatchingDeviceMeansTheMonitorDoesNotOpen)
{
    Tree tree;
    tree.addNode(QStringLiteral("event1"), "1b1c", "0a21");
    qv::hid::EvdevInputMonitor monitor(tree.sys(), tree.dev());
    EXPECT_FALSE(monitor.open(0x1B1C, 0x0A22, [](quint32, quint32, qint64) {}));
    qv::hid::EvdevInputMonitor missing(tree.dir.filePath(QStringLiteral("none")), tree.dev());
    EXPECT_FALSE(missing.open(0x1B1C, 0x0A21, [](quint32, quint32, qint64) {}));
}
