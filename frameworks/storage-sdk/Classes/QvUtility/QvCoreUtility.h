#pragma once
// Stateless helpers of the cloud client: the versions and names it puts on
// the wire, and the property-list reading of downloaded data. Any thread.

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace qv::sdk {

class QvCoreUtility
{
public:
    // The configurator's program in the suite's binaries folder.
    static constexpr char kConfiguratorProgram[] = "QuorvikVelmora";

    // The suite's version while the configurator is installed, else "0.0".
    [[nodiscard]] static QString getVelmora20Version();
    // The system version the suite reports on the wire ("10.15").
    [[nodiscard]] static QString getSystemVersion();
    // The real name and version of the running system, for free-text fields.
    [[nodiscard]] static QString getSystemName();
    // The first of the user's languages that the library is localised for,
    // else its development language.
    [[nodiscard]] static QString getSystemLanguage();
    // The property list of the data, any format; invalid for empty or
    // unreadable data.
    [[nodiscard]] static QVariant convertDataToDictionary(const QByteArray &data);
};

} // namespace qv::sdk
