#pragma once
// The flasher that writes a device's firmware through the maker's USB
// bootloader (vendor control requests through the delegate, which hands them
// to the device detector). The image is the device's bootloader file
// ("<pid>.s19" or "<pid>.hex" in the firmware code folder), loaded only for
// a device whose list record has no device version, and read whole before
// anything is sent: a file with one bad or malformed record is not flashed.
//
// S1 / Intel HEX sequence: erase every 512-byte page from the lowest record
// address up to the page that holds the last byte of the highest record,
// program the records in chunks of at most 8 bytes with a status read after
// each, start and read the image check, leave the bootloader. Product 57:
// the first-stage image ("<pid>DFUDLL.BIN") in 256-byte blocks, then the
// program and verify passes over the ":" lines' data in 128-byte pages.
// Any failed transfer or status fails the run. Progress and the end go to
// the delegate; a run adds up to 100 points.
//
// A run blocks its (background) thread for its transfers and pauses (on the
// current clock); one run at a time. The setters are for the thread that
// starts the run, before it starts.
#include "apps/updater/Firmware/QvFirmwareRecords.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <optional>

namespace qv::updater {

class QvFWUpdaterProtocol;

class QvUpdaterSheath
{
public:
    static constexpr int kIOReturnError = int(0xE00002BC);
    static constexpr quint16 kTolvaneProductID = 57;
    static constexpr int kPageSize = 512;
    static constexpr int kChunkSize = 8;
    static constexpr int kBlockSize = 256;
    static constexpr int kTolvanePageSize = 128;
    static constexpr quint16 kTolvaneFirstPage = 6;
    static constexpr int kAttempts = 5;

    explicit QvUpdaterSheath(QvFWUpdaterProtocol *delegate = nullptr);
    virtual ~QvUpdaterSheath();
    QvUpdaterSheath(const QvUpdaterSheath &) = delete;
    QvUpdaterSheath &operator=(const QvUpdaterSheath &) = delete;

    virtual void set_isConnected(bool connected) { _isConnected = connected; }
    virtual void set_productName(const QString &name) { _productName = name; }
    virtual void set_productID(quint16 productId) { _productID = productId; }
    [[nodiscard]] quint16 productID() const { return _productID; }
    [[nodiscard]] bool hasImage() const { return _records.has_value(); }
    // Why the last file was not loaded; empty when it was or there was none.
    [[nodiscard]] QString imageRefusal() const { return _refusal; }

    // Loads the device's file (when its record has no device version) and,
    // unless forced, asks the device to switch into its bootloader (the
    // delegate's answer). Forced: whether an image is loaded.
    virtual bool turnToBootloader(quint16 productId, bool isForceFlash);
    // The image itself, for a run without a list (tests, benchmarks).
    bool loadImage(const QByteArray &text);

    // 0, or kIOReturnError (or the failed transfer's status).
    virtual int startFlashingProcess();
    virtual int startFlashingProcessForTolvane();

private:
    enum class Step { Done, Failed, Ended };

    bool erasePage();
    Step programPage();
    bool flashBootloaderFileForTolvane();
    // The page passes: program (0x81, 40 points) and verify (0x87, 35 points).
    Step programPageForTolvane();
    Step verifyPageForTolvane();
    Step pagePassForTolvane(quint8 request, double share);
    int turnOffBootloader();
    bool sendChunk(quint8 request, quint16 value, quint16 index, const QByteArray &bytes, int *failures);
    bool readStatus();
    void cancel();
    void pause(int milliseconds);

    QvFWUpdaterProtocol *_delegate;
    QByteArray _mBytes;
    std::optional<QvFirmwareRecords> _records;
    QString _refusal;
    std::atomic<bool> _isConnected = false;
    quint16 _productID = 0;
    QString _productName;
};

} // namespace qv::updater
