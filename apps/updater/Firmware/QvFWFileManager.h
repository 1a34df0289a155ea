#pragma once
// The downloaded firmware of the devices: the firmware folder
// (<user application support>/Quorvik/.Extras/QvFW/) with one archive copy
// per device ("<pid>.zip"), the unpacked files in "CodeFiles/" and the list
// "QvFwMgr.plist" (decimal product id -> {"ProductName", "Server version",
// "Device version"}), written atomically.
//
// A package noted by the download is checked like every package (size,
// "SHA256", Ed25519 "Signature" against the "PackageSigningKey" setting)
// before its bytes are copied and unpacked with the checked archive reader;
// a refused package is neither unpacked nor recorded, and says why. The
// pending packages are guarded by a lock: they are noted on the main thread
// and worked through on the manager's own worker thread, after which the
// delegate collects the device versions on the main thread.
#include "apps/updater/Firmware/QvFWMgrProtocol.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <mutex>

namespace qv {
class SerialQueue;
}

namespace qv::updater {

class QvFWFileManager
{
public:
    explicit QvFWFileManager(QvFWMgrProtocol *delegate);
    virtual ~QvFWFileManager();
    QvFWFileManager(const QvFWFileManager &) = delete;
    QvFWFileManager &operator=(const QvFWFileManager &) = delete;

    [[nodiscard]] static QString firmwareFolder();
    [[nodiscard]] static QString codeFolder();
    [[nodiscard]] static QString listPath();
    // The list's records; empty when there is no list.
    [[nodiscard]] static QVariantMap readList();
    [[nodiscard]] static bool writeList(const QVariantMap &list);
    // The bootloader file of the product: "<pid>.s19", else "<pid>.hex", in
    // the code folder; empty when there is neither. Other names, even those
    // holding the product id, are never taken.
    [[nodiscard]] static QString bootloaderFileForPID(quint16 productId);

    // A firmware package whose download goes to the path; record: its
    // component record, whose "FileSize", "SHA256" and "Signature" the
    // package is checked against. Replaces an earlier package of the device.
    virtual void addFWDict(quint16 productId, const QString &downloadPath, const QString &fwVersion,
                           const QString &productName, const QVariantMap &record);
    // Checks, copies, unpacks and records the pending packages on the
    // calling thread; true when there were any.
    bool moveAndUnzipDLFiles();
    // The same on the manager's worker thread, then runGetDeviceFW on the
    // main thread when there were packages.
    virtual void launchMoveUnzipInThread();
    // Extracts the archive into the code folder.
    [[nodiscard]] static bool unzipmovedFile(const QString &archivePath);
    // Puts the entries' records under their keys (without a device version).
    static void constructPlistFromDict(const QVariantMap &entries);

    [[nodiscard]] bool isProcessing() const;
    // The reasons of the packages refused so far.
    [[nodiscard]] QStringList refusals() const;
    // The products whose latest package was refused, since the last call.
    [[nodiscard]] QList<quint16> takeRefusedProducts();
    // Tests: waits until the worker has nothing left.
    void waitForWorker();

private:
    // The entry's package checked, copied and unpacked.
    bool installEntry(const QString &key, const QVariantMap &entry);

    QvFWMgrProtocol *_delegate;
    mutable std::mutex _lock;
    QVariantMap _fwInfoDict;
    QStringList _refusals;
    QList<quint16> _refusedProducts;
    bool _processing = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    // Last: it finishes its running work before the rest goes.
    std::unique_ptr<qv::SerialQueue> _worker;
};

} // namespace qv::updater
