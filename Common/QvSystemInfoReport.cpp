#include "Common/QvSystemInfoReport.h"

#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QSet>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

namespace {

constexpr qint64 kValueFileLimit = 4096;             // one DMI or sysfs value
constexpr qint64 kTableFileLimit = 4 * 1024 * 1024;  // cpuinfo, meminfo, mounts, os-release

// The file's bytes up to the limit; empty when it is not a regular file or
// cannot be read (DMI serials are readable by root only).
QByteArray readFile(const QString &path, qint64 limit)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // procfs files report size 0: read until the end.
    QByteArray bytes;
    while (bytes.size() < limit) {
        const QByteArray chunk = file.read(std::min<qint64>(65536, limit - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    return bytes;
}

// One-line text: invalid UTF-8 replaced, control characters and the
// characters XML cannot carry turned into blanks, trimmed.
QString cleanValue(QByteArrayView bytes)
{
    QString text = QString::fromUtf8(bytes);
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == 0xFFFE || u == 0xFFFF)
            c = QLatin1Char(' ');
    }
    return text.trimmed();
}

struct CpuInfo
{
    QString modelName;
    double megahertz = 0;
    qint64 cores = 0;
};

CpuInfo parseCpuInfo(const QByteArray &text)
{
    CpuInfo info;
    qint64 logical = 0;
    bool everyBlockHasCoreId = true;
    QSet<QPair<QString, QString>> cores;
    bool inBlock = false;
    QString physicalId, coreId;
    bool hasPhysicalId = false, hasCoreId = false;
    const auto closeBlock = [&] {
        if (!inBlock)
            return;
        if (hasPhysicalId && hasCoreId)
            cores.insert({physicalId, coreId});
        else
            everyBlockHasCoreId = false;
        hasPhysicalId = hasCoreId = false;
    };
    for (const QByteArrayView line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.first(colon).trimmed().toByteArray();
        const QString value = cleanValue(line.sliced(colon + 1));
        if (key == "processor") {
            closeBlock();
            inBlock = true;
            ++logical;
        } else if (key == "model name") {
            if (info.modelName.isEmpty())
                info.modelName = value;
        } else if (key == "cpu MHz") {
            if (info.megahertz <= 0)
                info.megahertz = value.toDouble();
        } else if (key == "physical id") {
            physicalId = value;
            hasPhysicalId = true;
        } else if (key == "core id") {
            coreId = value;
            hasCoreId = true;
        }
    }
    closeBlock();
    info.cores = (logical > 0 && everyBlockHasCoreId) ? cores.size() : logical;
    return info;
}

// "2.3 GHz", "3.59 GHz", "800 MHz"; empty for no sensible value.
QString speedText(double megahertz)
{
    if (!(megahertz >= 1 && megahertz < 1e7))
        return {};
    if (megahertz < 1000)
        return QString::number(qRound(megahertz)) + QStringLiteral(" MHz");
    QString number = QString::number(megahertz / 1000.0, 'f', 2);
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    return number + QStringLiteral(" GHz");
}

// A sysfs frequency in kHz as MHz; 0 when there is none.
double kilohertzFileAsMegahertz(const QString &path)
{
    bool ok = false;
    const qulonglong kilohertz = cleanValue(readFile(path, kValueFileLimit)).toULongLong(&ok);
    return ok ? double(kilohertz) / 1000.0 : 0;
}

// MemTotal rounded up to whole GB ("16 GB"), or whole MB below 1 GB.
QString memoryText(const QByteArray &meminfo)
{
    for (const QByteArrayView line : meminfo.split('\n')) {
        if (!line.startsWith("MemTotal:"))
            continue;
        const QList<QByteArray> parts = line.sliced(9).trimmed().toByteArray().split(' ');
        bool ok = false;
        const qulonglong kibibytes = parts.first().toULongLong(&ok);
        if (!ok || kibibytes == 0)
            return {};
        const double bytes = double(kibibytes) * 1024.0;
        constexpr double gibibyte = 1024.0 * 1024.0 * 1024.0;
        if (bytes >= gibibyte)
            return QString::number(std::ceil(bytes / gibibyte), 'f', 0) + QStringLiteral(" GB");
        return QString::number(std::ceil(bytes / (1024.0 * 1024.0)), 'f', 0) + QStringLiteral(" MB");
    }
    return {};
}

// A shell-style os-release value: quotes removed, backslash escapes of
// double-quoted values resolved.
QByteArray osReleaseValue(QByteArray value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        return value.sliced(1, value.size() - 2);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        QByteArray out;
        for (qsizetype i = 1; i < value.size() - 1; ++i) {
            if (value[i] == '\\' && i + 1 < value.size() - 1)
                ++i;
            out += value[i];
        }
        return out;
    }
    return value;
}

// PRETTY_NAME, else NAME and VERSION.
QString osVersionText(const QByteArray &osRelease)
{
    QByteArray prettyName, name, version;
    for (const QByteArrayView line : osRelease.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || line.startsWith('#'))
            continue;
        const QByteArrayView key = line.first(equals).trimmed();
        const QByteArray value = osReleaseValue(line.sliced(equals + 1).toByteArray());
        if (key == "PRETTY_NAME")
            prettyName = value;
        else if (key == "NAME")
            name = value;
        else if (key == "VERSION")
            version = value;
    }
    const QString pretty = cleanValue(prettyName);
    if (!pretty.isEmpty())
        return pretty;
    return (cleanValue(name) + QLatin1Char(' ') + cleanValue(version)).trimmed();
}

// Undoes the octal escapes (\040 for a blank) of a proc/mounts field.
QByteArray unescapeMountField(QByteArrayView field)
{
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && octal(field[i + 1]) && octal(field[i + 2])
            && octal(field[i + 3])) {
            out += char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
            i += 3;
            continue;
        }
        out += field[i];
    }
    return out;
}

// The device of the last mount on "/".
QString bootVolumeText(const QByteArray &mounts)
{
    QString device;
    for (const QByteArrayView line : mounts.split('\n')) {
        const QList<QByteArray> fields = line.toByteArray().split(' ');
        if (fields.size() >= 2 && unescapeMountField(fields[1]) == "/")
            device = cleanValue(unescapeMountField(fields[0]));
    }
    return device;
}

// "Full Name (login)", or the login alone when the account has no name.
QString userNameText()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry {};
    passwd *found = nullptr;
    int rc;
    while ((rc = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE
           && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (rc != 0 || !found || !entry.pw_name)
        return {};
    const QString login = cleanValue(entry.pw_name);
    const QString fullName = entry.pw_gecos ? cleanValue(QByteArrayView(entry.pw_gecos).toByteArray().split(',').first())
                                            : QString();
    if (fullName.isEmpty() || login.isEmpty())
        return login;
    return fullName + QStringLiteral(" (") + login + QLatin1Char(')');
}

QVariantMap dataType(const char *name, const QVariantList &items)
{
    return {{QStringLiteral("_dataType"), QString::fromLatin1(name)}, {QStringLiteral("_items"), items}};
}

} // namespace

QvSystemInfoReport::QvSystemInfoReport()
    : QvSystemInfoReport(qEnvironmentVariable("QV_SYSTEM_INFO_ROOT"))
{
}

QvSystemInfoReport::QvSystemInfoReport(QString root)
    : m_root(root.isEmpty() ? QStringLiteral("/") : std::move(root))
{
}

QString QvSystemInfoReport::path(const char *relative) const
{
    return QDir(m_root).filePath(QString::fromLatin1(relative));
}

QVariantList QvSystemInfoReport::report() const
{
    const auto dmi = [this](const char *name) {
        return cleanValue(readFile(path("sys/class/dmi/id/") + QString::fromLatin1(name), kValueFileLimit));
    };

    QByteArray osRelease = readFile(path("etc/os-release"), kTableFileLimit);
    if (osRelease.isEmpty())
        osRelease = readFile(path("usr/lib/os-release"), kTableFileLimit);

    const QVariantMap software {
        {QStringLiteral("_name"), QStringLiteral("os_overview")},
        {QvSystemInfoKey::osVersion, osVersionText(osRelease)},
        {QvSystemInfoKey::bootVolume, bootVolumeText(readFile(path("proc/mounts"), kTableFileLimit))},
        {QvSystemInfoKey::localHostName, cleanValue(readFile(path("proc/sys/kernel/hostname"), kValueFileLimit))},
        {QvSystemInfoKey::userName, userNameText()},
    };

    const CpuInfo cpu = parseCpuInfo(readFile(path("proc/cpuinfo"), kTableFileLimit));
    // The nominal speed where cpufreq tells it, else the current one.
    const QString cpufreq = path("sys/devices/system/cpu/cpu0/cpufreq/");
    double megahertz = kilohertzFileAsMegahertz(cpufreq + QStringLiteral("base_frequency"));
    if (megahertz <= 0)
        megahertz = kilohertzFileAsMegahertz(cpufreq + QStringLiteral("cpuinfo_max_freq"));
    if (megahertz <= 0)
        megahertz = cpu.megahertz;

    const QString productName = dmi("product_name");
    const QString productFamily = dmi("product_family");
    const QVariantMap hardware {
        {QStringLiteral("_name"), QStringLiteral("hardware_overview")},
        {QvSystemInfoKey::machineName, productFamily.isEmpty() ? productName : productFamily},
        {QvSystemInfoKey::machineModel, productName},
        {QvSystemInfoKey::cpuType, cpu.modelName},
        {QvSystemInfoKey::currentProcessorSpeed, speedText(megahertz)},
        {QvSystemInfoKey::numberProcessors, cpu.cores > 0 ? QVariant(cpu.cores) : QVariant(QString())},
        {QvSystemInfoKey::physicalMemory, memoryText(readFile(path("proc/meminfo"), kTableFileLimit))},
        {QvSystemInfoKey::serialNumber, dmi("product_serial")},
        {QvSystemInfoKey::platformUUID, dmi("product_uuid").toUpper()},
    };

    return {
        dataType("SPSoftwareDataType", {software}),
        dataType("SPHardwareDataType", {hardware}),
        dataType("SPDisplaysDataType", {}),
    };
}

QByteArray QvSystemInfoReport::reportXml() const
{
    return qv::PropertyList::toXml(report());
}
