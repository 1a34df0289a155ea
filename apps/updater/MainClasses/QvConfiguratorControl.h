#pragma once
// Opening and quitting the configurator for the updater: the program
// QuorvikVelmora under the install prefix, started with one of its
// "QuorvikVelmora://" addresses (a running configurator takes the address
// over and the new start ends), and the process that holds its session-bus
// name. Tests hand in their own program start and bus. Main thread.
#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <functional>

namespace qv::updater {

class QvConfiguratorControl
{
public:
    // Starts a program detached with its arguments; false when it did not start.
    using StartProgram = std::function<bool(const QString &, const QStringList &, qint64 *)>;

    static constexpr char kBusName[] = "com.quorvikhub.QuorvikVelmora";
    static constexpr char kProgram[] = "QuorvikVelmora";
    static constexpr char kLaunchURL[] = "QuorvikVelmora://OpenVelmora";

    // Over the session bus, or the given bus.
    explicit QvConfiguratorControl(StartProgram startProgram);
    QvConfiguratorControl(StartProgram startProgram, QDBusConnection bus);

    [[nodiscard]] static QString programPath();
    // "QuorvikVelmora://OpenVelmora=<pid>".
    [[nodiscard]] static QString productURL(const QString &productId);

    // Starts the configurator with the address; false when it did not start.
    bool openURL(const QString &url);
    // The configurator without a product: "QuorvikVelmora://OpenVelmora".
    bool launch() { return openURL(QLatin1String(kLaunchURL)); }
    // Whether a process holds the configurator's bus name.
    [[nodiscard]] bool isRunning() const;
    // SIGTERM to the holder of the configurator's bus name; false when none.
    bool terminate() const;
    // The same for the older configurator's name.
    bool terminateOlder() const;

private:
    bool terminateOwnerOf(const QString &name) const;

    StartProgram _startProgram;
    QDBusConnection _bus;
};

} // namespace qv::updater
