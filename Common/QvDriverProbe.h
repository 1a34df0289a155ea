#pragma once
// Whether this machine's HID driver host can serve this user: the
// configurator's driver approval check and the updater's device detection
// ask it. kextutil() answers 27 when the driver host is installed but this
// user cannot open what it needs (the kernel's uhid node, the maker's hidraw
// nodes), 4 when the driver host does not answer on its socket, 0 otherwise;
// isDriverLoaded() is that socket answering. Checks are socket connects and
// file-access tests with short time-outs, no child process. Any thread.

#include <QString>
#include <QStringList>

#include <memory>

class QvDriverProbe
{
public:
    static constexpr int kNeedsApproval = 27;
    static constexpr int kNotLoaded = 4;

    virtual ~QvDriverProbe() = default;

    virtual int kextutil() = 0;
    virtual bool isDriverLoaded() = 0;

    // This machine's probe.
    [[nodiscard]] static std::shared_ptr<QvDriverProbe> system();
};

// The system probe, its places given (tests point them at a folder).
class QvSystemDriverProbe : public QvDriverProbe
{
public:
    struct Places
    {
        QString socketPath;          // the driver host's socket
        QString driverHostProgram;   // installed when this is an executable
        QString uhidNode;            // "/dev/uhid"
        QStringList hidrawNodes;     // the maker's hidraw nodes
    };

    explicit QvSystemDriverProbe(Places places) : mPlaces(std::move(places)) {}
    [[nodiscard]] static Places defaultPlaces();

    int kextutil() override;
    bool isDriverLoaded() override;

private:
    Places mPlaces;
};
