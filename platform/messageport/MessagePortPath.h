#pragma once
// Where named local message ports live: one Unix domain socket per port name
// in the private folder "ports" under the temporary root (mode 0700).

#include <QString>

#include <sys/un.h>

namespace qv {

class MessagePortPath
{
public:
    static constexpr qsizetype kMaxNameLength = 64;

    // Port names are plain file names: letters, digits, '.', '_' and '-',
    // not starting with '.'.
    static bool isValidName(const QString &name);
    static QString folder();
    // Empty for a name that is not valid.
    static QString socketPath(const QString &name);
    // Creates the folder when missing and makes sure that it is ours, a real
    // folder and closed to everybody else.
    [[nodiscard]] static bool preparePrivateFolder(QString *error = nullptr);
    // Fills a socket address for the name; false when the name is not valid
    // or the path does not fit.
    [[nodiscard]] static bool address(const QString &name, sockaddr_un *address, QString *error = nullptr);
};

} // namespace qv
