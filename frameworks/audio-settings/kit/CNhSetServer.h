#pragma once
// The audio settings kit's settings server: holds the numbered settings,
// saves them to "global_settings.nsx" (XML) in its settings folder, and is
// reachable by the audio driver plug-in under a name prefix once registered.
// A prefix is held by one server at a time, across processes. The folder
// given is kept under the suite's shared support root. Thread-safe.

#include "frameworks/audio-settings/kit/NhSettingTraits.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

namespace qv {
class FileLock;
}

class CNhSetServer
{
public:
    enum Result : quint32 {
        kNhOK = 0,
        kNhUnknownSetting = 1,
        kNhInvalidValue = 2,
        kNhSaveFailed = 3,
        kNhRegisterFailed = 13,
    };

    static constexpr const char *kSettingsFileName = "global_settings.nsx";

    CNhSetServer();
    ~CNhSetServer(); // unregisters
    CNhSetServer(const CNhSetServer &) = delete;
    CNhSetServer &operator=(const CNhSetServer &) = delete;

    // Takes the prefix (letters, digits, '.', '_' and '-') and loads the
    // saved settings of the settings folder; 13 when the prefix is taken or
    // not a plain name. Registering again first lets go of the old prefix.
    [[nodiscard]] quint32 RegisterWithPrefix(const QString &prefix);
    [[nodiscard]] quint32 Unregister();
    // Used from the next registration on.
    void SetSettingsPath(const QString &folder);

    [[nodiscard]] bool isRegistered() const;
    // Where the settings file goes; empty without a usable folder.
    [[nodiscard]] QString settingsFile() const;

    // The current value; unknown numbers read 0.
    [[nodiscard]] double value(quint32 number) const;
    // Stores the value when the number is known and the value within the
    // setting's range; saves it while registered.
    [[nodiscard]] quint32 setValue(quint32 number, double value);

private:
    [[nodiscard]] QString resolvedFolder() const;
    void load();
    [[nodiscard]] bool save() const;

    mutable std::mutex _lock;
    QString _folder;
    QString _registeredFolder;
    std::unique_ptr<qv::FileLock> _prefixLock;
    QHash<quint32, double> _values;
};
