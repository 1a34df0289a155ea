#pragma once
// The report of this computer that QvSystemInfoUtility flattens: an XML
// property list in the system profiler's shape, an array of one dictionary
// per data type ("_dataType", "_items": [item dictionaries]).
//
// Read on Linux from DMI (sys/class/dmi/id), procfs, the cpufreq folder,
// os-release and the user database:
//   SPSoftwareDataType  os_version       PRETTY_NAME of etc/os-release (else usr/lib/os-release)
//                       boot_volume      the device mounted on "/" (proc/mounts)
//                       local_host_name  proc/sys/kernel/hostname
//                       user_name        "Full Name (login)" of the running user
//   SPHardwareDataType  machine_name     DMI product_family, else product_name
//                       machine_model    DMI product_name (a Mac's model identifier)
//                       cpu_type         "model name" of proc/cpuinfo
//                       current_processor_speed  nominal speed, "2.3 GHz" or "800 MHz"
//                       number_processors (integer) physical cores
//                       physical_memory  MemTotal rounded up, "16 GB" or "512 MB"
//                       serial_number    DMI product_serial (root only)
//                       platform_UUID    DMI product_uuid in upper case (root only)
//   SPDisplaysDataType  no items: nothing here names the graphics processor
// A field that cannot be read (missing, unreadable for this user, garbage)
// is an empty string. All paths are under one root folder, "/" unless the
// environment variable QV_SYSTEM_INFO_ROOT names another, so that tests can
// use a fixture tree. Any thread; reads a few small files.

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace QvSystemInfoKey {
inline constexpr char machineName[] = "machine_name";
inline constexpr char machineModel[] = "machine_model";
inline constexpr char cpuType[] = "cpu_type";
inline constexpr char currentProcessorSpeed[] = "current_processor_speed";
inline constexpr char numberProcessors[] = "number_processors";
inline constexpr char physicalMemory[] = "physical_memory";
inline constexpr char serialNumber[] = "serial_number";
inline constexpr char platformUUID[] = "platform_UUID";
inline constexpr char osVersion[] = "os_version";
inline constexpr char bootVolume[] = "boot_volume";
inline constexpr char localHostName[] = "local_host_name";
inline constexpr char userName[] = "user_name";
inline constexpr char sppciModel[] = "sppci_model";
} // namespace QvSystemInfoKey

class QvSystemInfoReport
{
public:
    // Reads under QV_SYSTEM_INFO_ROOT when it is set, else under "/".
    QvSystemInfoReport();
    explicit QvSystemInfoReport(QString root);

    [[nodiscard]] const QString &root() const { return m_root; }

    // The report as a tree (a QVariantList of data-type dictionaries).
    [[nodiscard]] QVariantList report() const;
    // The same as an XML property list; empty only if it cannot be encoded.
    [[nodiscard]] QByteArray reportXml() const;

private:
    [[nodiscard]] QString path(const char *relative) const;

    QString m_root;
};
