#pragma once
// How the engine and the updater reach the store: load the QvCoreStorage
// bundle from its fixed (mapped) path, check that it is the store plug-in,
// and take the storage object from its principal class. A bundle once loaded
// stays loaded for the life of the process. A process reaches the store
// either this way or by linking qv_core_storage, never both (each would have
// its own engine and storage object). Any thread.

#include "plugins/core-storage/Classes/Interface/QvCoreDataInterfaceProtocol.h"

#include <QString>

#include <memory>

namespace qv {

class QvCoreStorageLoader
{
public:
    static constexpr const char *kBundleFixedPath = "/Library/Application Support/Quorvik/Shared/QvCoreStorage.bundle";
    static constexpr const char *kLibraryInBundle = "Contents/Linux/QvCoreStorage.so";
    static constexpr const char *kBundleIdentifier = "com.quorvikhub.QvCoreStorage";

    // The bundle of this machine: the one at the mapped fixed path, or, when
    // nothing is there, the one installed among the suite's resources
    // (`cmake --install` puts it there); the mapped path when neither exists.
    static QString bundlePath();
    static QString installedBundlePath();
    static QString libraryPath(const QString &bundlePath);

    // The bundle's principal class; nullptr when the bundle or its library is
    // missing, or the library is not the store plug-in (`error` says why).
    static QvCoreDataInterfaceProtocol *principalClass(const QString &bundlePath, QString *error = nullptr);
    static QvCoreDataInterfaceProtocol *principalClass(QString *error = nullptr)
    {
        return principalClass(bundlePath(), error);
    }

    // The process's storage object from the bundle; none when the bundle
    // cannot be loaded or the store cannot be opened.
    static std::shared_ptr<QvCoreDataStorageProtocol> sharedQvCoreDataStorage(const QString &bundlePath,
                                                                              QString *error = nullptr);
    static std::shared_ptr<QvCoreDataStorageProtocol> sharedQvCoreDataStorage(QString *error = nullptr)
    {
        return sharedQvCoreDataStorage(bundlePath(), error);
    }
};

} // namespace qv
