#pragma once
// What the engine relies on of the updater: whether it runs (it holds its
// bundle identifier as a session-bus name), and the distributed
// notifications it posts to the engine.

class QvUpdaterInterface
{
public:
    static constexpr char kBundleIdentifier[] = "com.quorvikhub.QvUpdater";

    // Posted after an installation; the engine reads only the first element
    // of the array and its finished flag.
    static constexpr char kListenInstallUpdate[] = "PELLUX_LISTEN_INSTALL_UPDATE";
    static constexpr char kInstallUpdateArrayKey[] = "PELLUX_INSTALL_UPDATE_ARRAY";
    static constexpr char kIsFinishInstallingKey[] = "PELLUX_IS_FINISH_INSTALLING";
    // Posted when the updater starts offline; its contents are not read.
    static constexpr char kErrorNotification[] = "PELLUX_ERROR_NOTIFICATION";

    virtual ~QvUpdaterInterface() = default;

    // Asked on the main thread.
    [[nodiscard]] virtual bool isUpdaterRunning() = 0;
};
