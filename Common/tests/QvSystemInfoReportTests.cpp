// The Linux system report: fixture roots standing in for /sys, /proc and
// /etc, read into the report's property-list shape.
#include "Common/QvSystemInfoReport.h"
#include "Common/QvSystemInfoUtility.h"

#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString fixture(const char *name)
{
    return qEnvironmentVariable("QV_TEST_SOURCE_DIR") + QStringLiteral("/fixtures/sysinfo/") + QString::fromLatin1(name);
}

void writeFile(const QString &root, const QString &relative, const QByteArray &bytes)
{
    const QString path = root + QLatin1Char('/') + relative;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A writable copy of a fixture tree.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        writeFile(to, QDir(from).relativeFilePath(path), file.readAll());
    }
}

// The data types of a decoded report by name, and one item field.
QVariantMap itemOf(const QVariantList &report, const QString &dataType)
{
    for (const QVariant &entry : report) {
        const QVariantMap map = entry.toMap();
        if (map.value(QStringLiteral("_dataType")) == dataType) {
            const QVariantList items = map.value(QStringLiteral("_items")).toList();
            return items.isEmpty() ? QVariantMap() : items.first().toMap();
        }
    }
    return {};
}

QVariant field(const QVariantList &report, const char *key)
{
    for (const char *type : {"SPSoftwareDataType", "SPHardwareDataType"}) {
        const QVariantMap item = itemOf(report, QString::fromLatin1(type));
        if (item.contains(QString::fromLatin1(key)))
            return item.value(QString::fromLatin1(key));
    }
    return {};
}

QVariantList decodedReport(const QString &root)
{
    const QByteArray xml = QvSystemInfoReport(root).reportXml();
    QString error;
    const QVariant tree = qv::PropertyList::decode(xml, &error);
    EXPECT_TRUE(tree.isValid()) << error.toStdString();
    return tree.toList();
}

TEST(QvSystemInfoReport, FixtureMachineInTheProfilerShape)
{
    const QVariantList report = decodedReport(fixture("macbook"));
    ASSERT_EQ(report.size(), 3);
    EXPECT_EQ(report[0].toMap().value("_dataType"), "SPSoftwareDataType");
    EXPECT_EQ(report[1].toMap().value("_dataType"), "SPHardwareDataType");
    EXPECT_EQ(report[2].toMap().value("_dataType"), "SPDisplaysDataType");
    EXPECT_EQ(report[2].toMap().value("_items").toList(), QVariantList());

    const QVariantMap software = itemOf(report, "SPSoftwareDataType");
    EXPECT_EQ(software.value("os_version"), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(software.value("boot_volume"), "/dev/sda2");  // the last mount on "/"
    EXPECT_EQ(software.value("local_host_name"), "velmora-test");
    EXPECT_TRUE(software.contains("user_name"));

    const QVariantMap hardware = itemOf(report, "SPHardwareDataType");
    const QVariantMap expected {
        {"_name", "hardware_overview"},
        {"machine_name", "MacBook Pro"},
        {"machine_model", "MacBookPro11,1"},
        {"cpu_type", "Intel(R) Core(TM) i7-4850HQ CPU @ 2.30GHz"},
        {"current_processor_speed", "2.3 GHz"},
        {"number_processors", qint64(2)},
        {"physical_memory", "16 GB"},
        {"serial_number", "C02N1234FD56"},
        {"platform_UUID", "0B1C2D3E-4F50-6172-8394-A5B6C7D8E9F0"},
    };
    EXPECT_EQ(hardware, expected);

    // The integer travels as an XML <integer>, as the profiler writes it.
    EXPECT_TRUE(QvSystemInfoReport(fixture("macbook")).reportXml().contains("<integer>2</integer>"));
}

TEST(QvSystemInfoReport, MissingSourcesGiveEmptyFieldsAndFallbacks)
{
    const QVariantList report = decodedReport(fixture("minimal"));
    const struct
    {
        const char *key;
        QVariant expected;
    } rows[] = {
        {"machine_name", ""},
        {"machine_model", ""},
        {"serial_number", ""},
        {"platform_UUID", ""},
        {"cpu_type", ""},
        {"current_processor_speed", ""},
        {"number_processors", qint64(2)},  // no core ids: logical processors
        {"physical_memory", "512 MB"},
        {"os_version", "Tiny Linux 3.1"},  // usr/lib/os-release, NAME and VERSION
        {"boot_volume", ""},
        {"local_host_name", ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(field(report, row.key), row.expected) << row.key;

    // An empty root folder still gives the whole shape.
    QTemporaryDir empty;
    const QVariantList bare = decodedReport(empty.path());
    EXPECT_EQ(field(bare, "number_processors"), "");
    EXPECT_EQ(field(bare, "os_version"), "");
    EXPECT_EQ(itemOf(bare, "SPHardwareDataType").size(), 9);
}

TEST(QvSystemInfoReport, FieldsFromSingleFiles)
{
    const QByteArray cores = "processor : 0\nphysical id : 0\ncore id : 0\n\n"
                             "processor : 1\nphysical id : 1\ncore id : 0\n\n"
                             "processor : 2\nphysical id : 0\ncore id : 0\n";
    const QByteArray oneWithoutCoreId = "processor : 0\nphysical id : 0\ncore id : 0\n\n"
                                        "processor : 1\nphysical id : 0\n\n"
                                        "processor : 2\nphysical id : 0\ncore id : 0\n";
    const struct
    {
        const char *name;
        QList<QPair<QString, QByteArray>> files;
        const char *key;
        QVariant expected;
    } rows[] = {
        {"memory rounds up to GB", {{"proc/meminfo", "MemTotal:  16318412 kB\n"}}, "physical_memory", "16 GB"},
        {"memory of exactly 1 GB", {{"proc/meminfo", "MemTotal: 1048576 kB\n"}}, "physical_memory", "1 GB"},
        {"memory just above 1 GB", {{"proc/meminfo", "MemTotal: 1048577 kB\n"}}, "physical_memory", "2 GB"},
        {"memory below 1 GB in MB", {{"proc/meminfo", "MemTotal: 1000 kB\n"}}, "physical_memory", "1 MB"},
        {"memory not a number", {{"proc/meminfo", "MemTotal: lots kB\n"}}, "physical_memory", ""},
        {"memory zero", {{"proc/meminfo", "MemTotal: 0 kB\n"}}, "physical_memory", ""},
        {"memory line missing", {{"proc/meminfo", "MemFree: 100 kB\n"}}, "physical_memory", ""},
        {"memory out of range", {{"proc/meminfo", "MemTotal: 99999999999999999999999 kB\n"}}, "physical_memory", ""},
        {"base frequency first",
         {{"sys/devices/system/cpu/cpu0/cpufreq/base_frequency", "2300000\n"},
          {"sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "4000000\n"},
          {"proc/cpuinfo", "cpu MHz : 800.0\n"}},
         "current_processor_speed", "2.3 GHz"},
        {"then the highest frequency",
         {{"sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3593248\n"}, {"proc/cpuinfo", "cpu MHz : 800.0\n"}},
         "current_processor_speed", "3.59 GHz"},
        {"then cpuinfo", {{"proc/cpuinfo", "processor : 0\ncpu MHz : 4000.000\n"}}, "current_processor_speed", "4 GHz"},
        {"slow processor in MHz", {{"proc/cpuinfo", "cpu MHz : 799.6\n"}}, "current_processor_speed", "800 MHz"},
        {"speed not a number", {{"proc/cpuinfo", "cpu MHz : nan\n"}}, "current_processor_speed", ""},
        {"negative speed", {{"proc/cpuinfo", "cpu MHz : -5\n"}}, "current_processor_speed", ""},
        {"garbage frequency file falls through",
         {{"sys/devices/system/cpu/cpu0/cpufreq/base_frequency", "fast\n"}, {"proc/cpuinfo", "cpu MHz : 1500\n"}},
         "current_processor_speed", "1.5 GHz"},
        {"physical cores", {{"proc/cpuinfo", cores}}, "number_processors", qint64(2)},
        {"logical processors without core ids", {{"proc/cpuinfo", oneWithoutCoreId}}, "number_processors", qint64(3)},
        {"no processors", {{"proc/cpuinfo", "model name : X\n"}}, "number_processors", ""},
        {"first model name", {{"proc/cpuinfo", "model name : A  \nmodel name : B\n"}}, "cpu_type", "A"},
        {"pretty name with escapes", {{"etc/os-release", "PRETTY_NAME=\"Say \\\"hi\\\" \\\\o/\"\n"}}, "os_version", "Say \"hi\" \\o/"},
        {"single quotes", {{"etc/os-release", "PRETTY_NAME='Alpine Linux v3.19'\n"}}, "os_version", "Alpine Linux v3.19"},
        {"unquoted", {{"etc/os-release", "PRETTY_NAME=Arch\n"}}, "os_version", "Arch"},
        {"comment is no entry", {{"etc/os-release", "#PRETTY_NAME=No\nNAME=Yes\n"}}, "os_version", "Yes"},
        {"etc before usr/lib",
         {{"etc/os-release", "PRETTY_NAME=etc\n"}, {"usr/lib/os-release", "PRETTY_NAME=usr\n"}}, "os_version", "etc"},
        {"escaped mount device", {{"proc/mounts", "/dev/my\\040disk / ext4 rw 0 0\n"}}, "boot_volume", "/dev/my disk"},
        {"escaped mount point is not the root", {{"proc/mounts", "/dev/a /\\040x ext4 rw 0 0\n"}}, "boot_volume", ""},
        {"short escape kept", {{"proc/mounts", "dev\\04 / ext4 rw 0 0\n"}}, "boot_volume", "dev\\04"},
        {"model name without family", {{"sys/class/dmi/id/product_name", "Latitude 7420\n"}}, "machine_name", "Latitude 7420"},
        {"blank family", {{"sys/class/dmi/id/product_name", "X1\n"}, {"sys/class/dmi/id/product_family", " \n"}},
         "machine_name", "X1"},
        {"host name trimmed", {{"proc/sys/kernel/hostname", "  box \n"}}, "local_host_name", "box"},
    };
    for (const auto &row : rows) {
        QTemporaryDir root;
        for (const auto &[relative, bytes] : row.files)
            writeFile(root.path(), relative, bytes);
        EXPECT_EQ(field(decodedReport(root.path()), row.key), row.expected) << row.name;
    }
}

TEST(QvSystemInfoReport, UnreadableFieldsAreLeftEmpty)
{
    QTemporaryDir root;
    copyTree(fixture("macbook"), root.path());
    const QString dmi = root.path() + QStringLiteral("/sys/class/dmi/id/");

    // As on a real machine: serials readable by root only.
    ASSERT_EQ(::chmod(QFile::encodeName(dmi + "product_serial").constData(), 0), 0);
    // Something that is not a file: a folder, and a pipe nobody writes to
    // (opening it would block).
    ASSERT_TRUE(QFile::remove(dmi + "product_uuid"));
    ASSERT_TRUE(QDir().mkdir(dmi + "product_uuid"));
    ASSERT_TRUE(QFile::remove(root.path() + "/proc/sys/kernel/hostname"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(root.path() + "/proc/sys/kernel/hostname").constData(), 0600), 0);

    const QVariantList report = decodedReport(root.path());
    if (::geteuid() != 0) {
        EXPECT_EQ(field(report, "serial_number"), "");
    }
    EXPECT_EQ(field(report, "platform_UUID"), "");
    EXPECT_EQ(field(report, "local_host_name"), "");
    EXPECT_EQ(field(report, "machine_model"), "MacBookPro11,1");
    EXPECT_EQ(field(report, "physical_memory"), "16 GB");

    QvSystemInfoUtility utility([&] { return QString::fromUtf8(QvSystemInfoReport(root.path()).reportXml()); });
    EXPECT_TRUE(utility.hardwareUUID().isNull());
    EXPECT_TRUE(utility.computerName().isNull());
    EXPECT_EQ(utility.modelIdentifier(), "MacBookPro11,1");
}

TEST(QvSystemInfoReport, GarbageFilesNeverBreakTheReport)
{
    const QStringList files {
        "sys/class/dmi/id/product_name", "sys/class/dmi/id/product_family", "sys/class/dmi/id/product_serial",
        "sys/class/dmi/id/product_uuid", "sys/devices/system/cpu/cpu0/cpufreq/base_frequency",
        "proc/cpuinfo", "proc/meminfo", "proc/mounts", "proc/sys/kernel/hostname", "etc/os-release",
    };
    QRandomGenerator random(20240605);
    for (int round = 0; round < 20; ++round) {
        QTemporaryDir root;
        for (const QString &relative : files) {
            QByteArray bytes(int(random.bounded(1, 400)), Qt::Uninitialized);
            for (char &c : bytes)
                c = char(random.bounded(256));
            // Keep some structure now and then, so the parsers get past the first byte.
            if (round % 2)
                bytes = "processor : 0\nmodel name : " + bytes + "\nMemTotal: " + bytes + "\n/ / " + bytes;
            writeFile(root.path(), relative, bytes);
        }
        const QByteArray xml = QvSystemInfoReport(root.path()).reportXml();
        ASSERT_FALSE(xml.isEmpty()) << "round " << round;
        EXPECT_TRUE(qv::PropertyList::decode(xml).isValid()) << "round " << round;
    }

    // Markup, control characters, NULs and invalid UTF-8 come through as text.
    QTemporaryDir root;
    writeFile(root.path(), "sys/class/dmi/id/product_name", QByteArray("<b>&amp;\x01x\0y\xff]]>\n", 17));
    writeFile(root.path(), "proc/cpuinfo", QByteArray(5 * 1024 * 1024, 'x'));  // past the read limit
    QvSystemInfoUtility utility([&] { return QString::fromUtf8(QvSystemInfoReport(root.path()).reportXml()); });
    EXPECT_EQ(utility.modelIdentifier(), QString::fromUtf8("<b>&amp; x y\xEF\xBF\xBD]]>"));
    EXPECT_TRUE(utility.processorName().isNull());
}

TEST(QvSystemInfoReport, RootFromTheEnvironment)
{
    qputenv("QV_SYSTEM_INFO_ROOT", QFile::encodeName(fixture("macbook")));
    QvSystemInfoUtility utility;
    EXPECT_EQ(utility.modelIdentifier(), "MacBookPro11,1");
    EXPECT_EQ(utility.serialNumber(), "C02N1234FD56");
    qunsetenv("QV_SYSTEM_INFO_ROOT");
    EXPECT_EQ(QvSystemInfoReport().root(), "/");
}

TEST(QvSystemInfoReport, ThisComputer)
{
    // Whatever the machine, procfs gives memory and a host name.
    QvSystemInfoUtility utility([] { return QString::fromUtf8(QvSystemInfoReport(QStringLiteral("/")).reportXml()); });
    EXPECT_FALSE(utility.physicalMemory().isEmpty());
    EXPECT_FALSE(utility.computerName().isEmpty());
}

} // namespace
