#pragma once
// The updater's device detector over the HID backend: one watcher for the
// maker's vendor id keeps the list of connected products (one entry a
// product, however many interfaces it shows), writes it for the
// configurator to ".DeviceList.plist" in the private temporary folder, and
// tells its delegate what arrived and what left. The backend's calls are
// handed to the thread that made the detector (the main thread), where
// every list change, file write and delegate call happens. New products'
// serial number and (where the table uses editions) edition id are read on
// the detector's device queue before the delegate hears of them, so that
// the main thread's questions are answered from what was read; a question
// about a product not read yet goes to the device and blocks for its reads
// (QvDeviceQueries).
#include "apps/updater/MainClasses/QvDeviceConnect.h"
#include "apps/updater/MainClasses/QvDeviceQueries.h"
#include "platform/hid/HidBackend.h"
#include "platform/usb/UsbBackend.h"

#include <QVariantList>
#include <QVariantMap>

#include <atomic>
#include <map>
#include <mutex>
#include <memory>

class QObject;
class QvDriverProbe;

namespace qv {
class SerialQueue;
}

namespace qv::updater {

class QvBootDeviceProtocol;
class QvDeviceInfo;

class QvHidDeviceConnect final : public QvDeviceConnect
{
public:
    struct Access
    {
        std::shared_ptr<qv::hid::HidBackend> hid;
        // Whether the HID driver host can serve this user; none: it can.
        std::shared_ptr<QvDriverProbe> driverProbe;
        const QvDeviceInfo *deviceInfo = nullptr; // the shared one when null
        quint16 vendorID = 0;
        // Reads new products' answers on the device queue before reporting them.
        bool readAhead = true;
        // Where the maker's bootloader shows up; none: it is not watched.
        std::shared_ptr<qv::usb::UsbBackend> usb {};
    };

    // The product id under which the maker's devices show up in their bootloader.
    static constexpr quint16 kBootloaderProductID = 0x110D;
    // The pause before a bootloader that showed up is taken.
    static constexpr std::chrono::seconds kBootloaderPause {2};
    static constexpr std::chrono::milliseconds kControlTimeLimit {5000};

    // "/tmp/.DeviceList.plist" as mapped to this machine.
    [[nodiscard]] static QString deviceListPath();

    explicit QvHidDeviceConnect(Access access);
    // Ends the watcher and deletes the list file.
    ~QvHidDeviceConnect() override;
    QvHidDeviceConnect(const QvHidDeviceConnect &) = delete;
    QvHidDeviceConnect &operator=(const QvHidDeviceConnect &) = delete;

    void startListen(QvBootDeviceProtocol *delegate) override;
    [[nodiscard]] QVariantList connectedDevices() const override { return _deviceList; }

    [[nodiscard]] bool isDeviceNameConnected(const QString &name) const;
    [[nodiscard]] static bool isDeviceExist(quint16 productId, const QVariantList &devices);
    [[nodiscard]] static bool isDeviceNameExist(const QString &name, const QVariantList &devices);
    [[nodiscard]] bool isDeviceBluetoothConnected(quint16 productId) override;
    [[nodiscard]] bool isDeviceNameBluetoothConnected(const QString &name) override;

    [[nodiscard]] bool connectToDevice(quint16 productId) override { return _queries.connectToDevice(productId); }
    [[nodiscard]] quint8 getFWDeviceMode(quint16 productId) { return _queries.getFWDeviceMode(productId); }
    [[nodiscard]] QString getSerialNumber(quint16 productId) override;
    [[nodiscard]] QString getFWVersion(quint16 productId) override { return _queries.getFWVersion(productId); }
    [[nodiscard]] QString getDeviceEditionId(quint16 productId) override;
    // Tests: waits until the device queue is idle and hands its results over.
    void waitForDeviceQueue();

    // The bootloader's vendor control transfers; the general failure status
    // when no bootloader is held, so that a flashing run stops. Any thread.
    static constexpr int kIOReturnError = int(0xE00002BC);
    [[nodiscard]] int readFromDevice(quint8 request, quint16 value, quint16 index, quint16 length,
                                     quint8 *data) override;
    [[nodiscard]] int writeToDevice(quint8 request, quint16 value, quint16 index, quint16 length,
                                    quint8 *data) override;
    // A bootloader is held for flashing. Any thread.
    [[nodiscard]] bool _isDeviceConnected() const override { return _bootloaderConnected; }
    // The release number of the last bootloader seen: the product id of the
    // device whose firmware it holds. Any thread.
    [[nodiscard]] quint16 bootloaderRelease() const override { return gBcdNumber; }

    // The driver host waits for this user's approval (asked once per detector).
    [[nodiscard]] bool driverNeedsApprovalToLoad();
    [[nodiscard]] bool isDriverLoaded();

    // The product name as the list keeps it: without the maker word.
    [[nodiscard]] static QString deviceString(const QString &productName);

private:
    void devicePublishCallbackForQuorvik(const std::vector<qv::hid::HidDeviceInfo> &entries);
    void deviceRemovedCallback(quint64 entryID);
    // Adds an entry unless the product has one; writes the file either way.
    bool addDevice(quint16 productId, const QString &productName, int interfaceNum, int deviceUsage,
                   bool isBluetooth, int *index);
    void informDeviceRemovalWithDevice(const QVariantMap &device);
    void removePIDFromArray(quint16 productId);
    // Reads the new products' answers on the device queue, then reports them.
    void readAheadAndInform(const std::vector<quint16> &added);
    void inform(const std::vector<quint16> &added);
    void informClient();
    void informClientWithPID(int index);
    void informClientNoDeviceFound();
    void writeDeviceList() const;
    void devicePublishCallbackForBootloader(const qv::usb::UsbDeviceInfo &device);
    bool assignInterFaces();
    void getFWFileForBootloaderDeviceWithPID(quint16 productId);
    void informBootDeviceRemoval(quint64 deviceID);
    int controlTransfer(quint8 requestType, quint8 request, quint16 value, quint16 index, quint16 length,
                        quint8 *data);
    [[nodiscard]] const QvDeviceInfo &deviceInfo() const;

    Access _access;
    QvDeviceQueries _queries;
    QvBootDeviceProtocol *_delegate = nullptr;
    QVariantList _deviceList;
    // Every interface of a listed product: entry id to product id.
    std::map<quint64, quint16> _interfaces;
    // Answers read on the device queue, by product; gone with the product.
    std::map<quint16, QString> _serialNumbers;
    std::map<quint16, QString> _editionIds;
    std::unique_ptr<qv::SerialQueue> _deviceQueue;
    qv::hid::WatcherId _watcher = 0;
    std::atomic<bool> _bootloaderConnected = false;
    qv::usb::UsbWatcherId _bootWatcher = 0;
    // Taken by a flashing run's transfers under the lock, so that a removal
    // on the main thread cannot pull it away from a transfer.
    mutable std::mutex _bootloaderLock;
    std::shared_ptr<qv::usb::UsbDevice> _bootloader;
    quint64 _bootloaderID = 0;
    std::atomic<quint16> gBcdNumber = 0;
    bool mAppVerifiedDriverLoadability = false;
    bool mDriverNeedsApprovalToLoad = false;
    // Receives the backend's calls on the detector's thread; deleting it
    // drops those still queued.
    std::unique_ptr<QObject> _context;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace qv::updater
