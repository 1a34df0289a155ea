#pragma once
// The flasher of headsets on a Conexant audio chip (device platform 0xF002):
// the chip's RAM and EEPROM through the headset's own reports, the command
// report (output report 4: operation, size, big-endian address and up to 32
// data bytes, sent 90 bytes long) and the answer (input report 5: the data
// read). It reads the firmware version and the serial number, and writes the
// firmware image ("<pid>.s37", S3 records) into the EEPROM, reading every
// piece back. Any line that is not confirmed fails the run; a file with a
// bad record or an address beyond 16 bits is not written at all. The
// headset is found by the maker's vendor id and its product id together.
//
// A run blocks its (background) thread for its pauses and reads (on the
// current clock); the information reads block their caller. One thing at a
// time.
#include "apps/updater/QvHeadsetFirmWare.h"
#include "platform/foundation/Clock.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qv::updater {

class QvFWUpdaterProtocol;

class QvConexantFWUpdater : public QvHeadsetFirmWare
{
public:
    static constexpr quint16 kPlatform = 0xF002;
    static constexpr int kIOReturnError = int(0xE00002BC);
    static constexpr quint8 kCommandReportID = 4;
    static constexpr quint8 kAnswerReportID = 5;
    static constexpr int kCommandLength = 37;
    static constexpr int kReportLength = 90;
    static constexpr int kMaxData = 32;
    static constexpr int kAttempts = 5;
    static constexpr int kAnswerReads = 20;
    static constexpr std::chrono::milliseconds kLineTimeLimit {3000};

    enum Operation : quint8 { writeRAM = 0x40, readRAM = 0x00, writeEEPROM = 0x60, readEEPROM = 0x20 };

    // Without device access (a stand-in).
    QvConexantFWUpdater();
    QvConexantFWUpdater(Access access, QvFWUpdaterProtocol *delegate);
    ~QvConexantFWUpdater() override;

    // Whether the product is a headset of the Conexant platform.
    [[nodiscard]] virtual bool isSupportedPID(quint16 productId) const { return supportsProduct(productId); }
    // "major.minor(2 digits).patch(at least 2 digits)"; null when unread.
    [[nodiscard]] virtual QString getFormedFWString(quint16 productId);
    // 48 lower-case hex digits; null when there is none or it cannot be read.
    [[nodiscard]] virtual QString getSerialNumber(quint16 productId);

    // Stores the device and loads the image file; true when it was loaded.
    virtual bool setProductID(quint16 productId, const QString &productName, const QString &filePath,
                              bool forceFlash);
    // 0, or kIOReturnError after the cancellation report.
    virtual int startFlashingProcess();

    // The command report, id first, 90 bytes.
    [[nodiscard]] static QByteArray packetForAddress(Operation operation, quint16 address, const QByteArray &data,
                                                     quint8 size);
    [[nodiscard]] static QString formedVersion(int major, int minor, int patch);

    quint8 queryEditionId() override { return 0; }

private:
    // The data of the answer to a read; nothing when none came.
    std::optional<QByteArray> readAddress(quint16 address, quint8 size, bool eeprom);
    int writeData(const QByteArray &data, quint16 address, bool eeprom);
    bool writeAndConfirm(const QByteArray &data, quint16 address, qv::Clock::TimePoint started);
    int fail();

    QvFWUpdaterProtocol *_delegate = nullptr;
    QByteArray _mBytes;
    bool _isForceFlash = false;
    quint16 _productID = 0;
    QString _productName;
};

} // namespace qv::updater
